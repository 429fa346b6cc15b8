# Script mode: packs every file under DIR into OUT, which the page fetches
# as soon as it starts loading and unpacks into the module's file system
# before the game starts: one JSON line naming each file (its path under DIR
# and its size, in the order of the bytes that follow), a newline, then the
# files' bytes one after another.
file(GLOB_RECURSE files RELATIVE ${DIR} ${DIR}/*)
list(SORT files)
set(index "")
foreach(f IN LISTS files)
  file(SIZE ${DIR}/${f} size)
  if(index)
    string(APPEND index ",")
  endif()
  string(REPLACE "\\" "\\\\" name "${f}")
  string(REPLACE "\"" "\\\"" name "${name}")
  string(APPEND index "[\"${name}\",${size}]")
  list(APPEND paths ${DIR}/${f})
endforeach()
file(WRITE ${OUT}.index "{\"files\":[${index}]}\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${OUT}.index ${paths} OUTPUT_FILE ${OUT}.part RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot pack ${DIR} into ${OUT}")
endif()
file(REMOVE ${OUT}.index)
file(RENAME ${OUT}.part ${OUT})
