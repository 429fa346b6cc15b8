# The web build's packs: what the first screens need in the first pack, the
# rest in the later one, and the view boxes of the later pictures in the
# first pack's index, read from their <svg> tags. A picture whose view box
# is not written plainly enough to be read there must stay in the first
# pack, where the game reads its head itself; a view box read wrongly would
# misplace the picture and its touches.
#   cmake -DPACKER=.../PackAssets.cmake -DWORK=dir -P PackSplit.cmake
file(REMOVE_RECURSE ${WORK})
set(in ${WORK}/in)
set(svg "xmlns=\"http://www.w3.org/2000/svg\"")
file(WRITE ${in}/clips/a.clips "symbol a\nend\n")
file(WRITE ${in}/art/first/menu.svg "<svg ${svg} viewBox=\"0 0 9 9\"/>")
# picture, its <svg> tag's opening, and the view box the index must give (or FIRST)
set(cases
  "plain|<svg ${svg} viewBox=\"0 0 80 40\">|[0,0,80,40]"
  "commas_and_signs|<svg ${svg} viewBox=\" -5,2.5 12.25, 0.5 \">|[-5,2.5,12.25,0.5]"
  "after_a_comment|<?xml version=\"1.0\"?><!-- no <svgs here -->\n<svg\n  viewBox=\"1 2 3 4\" ${svg}>|[1,2,3,4]"
  "other_attribute_first|<svg data-viewBox=\"0 0 1 1\" viewBox=\"0 0 7 5\">|[0,0,7,5]"
  "size_only|<svg ${svg} width=\"10\" height=\"20\">|FIRST"
  "zero_width|<svg ${svg} viewBox=\"0 0 0.0 10\">|FIRST"
  "negative_height|<svg ${svg} viewBox=\"0 0 10 -3\">|FIRST"
  "three_numbers|<svg ${svg} viewBox=\"0 0 10\">|FIRST"
  "not_json_number|<svg ${svg} viewBox=\"0 0 .5 10\">|FIRST"
  "single_quotes|<svg ${svg} viewBox='0 0 4 4'>|FIRST"
  "no_svg_tag|<svgx viewBox=\"0 0 4 4\">|FIRST")
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" c "${c}")
  list(GET c 0 name)
  list(GET c 1 tag)
  file(WRITE ${in}/art/level/${name}.svg "${tag}<rect width=\"1\" height=\"1\"/></svg>\n")
endforeach()
file(WRITE ${in}/fonts/Other.ttf "not a font, only bytes")

execute_process(COMMAND ${CMAKE_COMMAND} -DDIR=${in} -DOUT=${WORK}/first.data -DLATER=${WORK}/later.data
                        "-DFIRST=^clips/,^art/first/" -P ${PACKER} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "packing failed: ${rc}")
endif()

# A pack's index, and every file's bytes where the index puts them.
function(read_pack pack out_index out_names)
  file(READ ${pack} index LIMIT 100000)
  string(FIND "${index}" "\n" cut)
  string(SUBSTRING "${index}" 0 ${cut} index)
  string(JSON n LENGTH "${index}" files)
  set(names "")
  math(EXPR at "${cut} + 1")
  if(n GREATER 0)
    math(EXPR last "${n} - 1")
    foreach(i RANGE ${last})
      string(JSON name GET "${index}" files ${i} 0)
      string(JSON size GET "${index}" files ${i} 1)
      file(READ ${pack} got OFFSET ${at} LIMIT ${size} HEX)
      file(READ ${in}/${name} want HEX)
      if(NOT got STREQUAL want)
        message(FATAL_ERROR "${pack}: the bytes of ${name} are not where its index puts them")
      endif()
      math(EXPR at "${at} + ${size}")
      list(APPEND names ${name})
    endforeach()
  endif()
  file(SIZE ${pack} total)
  if(NOT at EQUAL total)
    message(FATAL_ERROR "${pack}: ${total} bytes, its index accounts for ${at}")
  endif()
  set(${out_index} "${index}" PARENT_SCOPE)
  set(${out_names} "${names}" PARENT_SCOPE)
endfunction()
read_pack(${WORK}/first.data first_index first_names)
read_pack(${WORK}/later.data later_index later_names)

set(want_first "art/first/menu.svg" "clips/a.clips")
set(want_later "fonts/Other.ttf")
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" c "${c}")
  list(GET c 0 name)
  list(GET c 2 box)
  if(box STREQUAL "FIRST")
    list(APPEND want_first "art/level/${name}.svg")
  else()
    list(APPEND want_later "art/level/${name}.svg")
    string(JSON got ERROR_VARIABLE missing GET "${first_index}" views "art/level/${name}.svg")
    if(missing)
      message(FATAL_ERROR "no view box for ${name}: ${first_index}")
    endif()
    string(REGEX REPLACE "[][ ]" "" got "${got}")
    string(REGEX REPLACE "[][]" "" box "${box}")
    # string(JSON) gives numbers back as written, so they compare as text
    if(NOT got STREQUAL box)
      message(FATAL_ERROR "view box of ${name}: ${got}, wanted ${box}")
    endif()
  endif()
endforeach()
foreach(which first later)
  list(SORT want_${which})
  list(SORT ${which}_names)
  if(NOT "${${which}_names}" STREQUAL "${want_${which}}")
    message(FATAL_ERROR "the ${which} pack holds ${${which}_names}, wanted ${want_${which}}")
  endif()
endforeach()
string(JSON views_count LENGTH "${first_index}" views)
string(JSON later_has_views ERROR_VARIABLE none GET "${later_index}" views)
if(NOT views_count EQUAL 4 OR NOT none)
  message(FATAL_ERROR "view boxes belong in the first pack's index only, for the later pictures: ${first_index}")
endif()
