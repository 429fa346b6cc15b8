# Script mode: writes the service worker SITE/sw.js from TEMPLATE with the
# build's files and their SHA-256 sums in it, and the version taken from
# them, so that each build's worker differs from the last one's; and
# SITE/files.json, the same list for anyone who reads it.
# FILES are the page's files (index.html is kept as the folder's address).
string(REPLACE "," ";" FILES "${FILES}")
file(GLOB sounds RELATIVE ${SITE} ${SITE}/sound/*)
list(SORT sounds)
set(all ${FILES} afterhours.js afterhours.wasm afterhours.data afterhours-later.data ${sounds})
set(hashes "")
set(sums "")
set(names "")
foreach(f IN LISTS all)
  file(SHA256 ${SITE}/${f} h)
  string(APPEND hashes "${h}")
  set(key "${f}")
  if(f STREQUAL "index.html")
    set(key "./")
  endif()
  if(names)
    string(APPEND names ",")
    string(APPEND sums ",\n  ")
  endif()
  string(APPEND names "\"${key}\"")
  string(APPEND sums "\"${key}\": \"${h}\"")
endforeach()
# The worker's own code is part of the build too.
file(SHA256 ${TEMPLATE} h)
string(SHA256 version "${hashes}${h}")
string(SUBSTRING "${version}" 0 16 VERSION)
set(FILES "{\n  ${sums}\n}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
file(WRITE ${SITE}/files.json "{\"version\":\"${VERSION}\",\"files\":[${names}]}\n")
