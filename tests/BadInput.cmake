# Runs the game with one piece of bad input: it must exit with CODE and say
# what is wrong on its error output (matching SAYS), never crash or hang.
# ARGS is the command line, spaces apart; @work@ stands for the case's own
# folder, @empty@ for an empty argument. ON_DISPLAY, when set, is a wrapper
# that runs the game on a virtual display of its own (for the windowed game).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/folder ${WORK}/data)
file(WRITE ${WORK}/file "not a folder\n")
file(WRITE ${WORK}/wait-forever.ahs "wait 100\nwait 100000000000\nquit\n")
file(WRITE ${WORK}/shot.ahs "shot ${WORK}/shot.png\nquit\n")

# The game's assets with the fonts left out, with fonts that are not fonts
# and with empty font files.
file(GLOB entries LIST_DIRECTORIES true ${ASSETS}/*)
foreach(copy assets-without-fonts assets-broken-fonts assets-empty-fonts)
  file(MAKE_DIRECTORY ${WORK}/${copy})
  foreach(entry IN LISTS entries)
    get_filename_component(leaf ${entry} NAME)
    if(NOT leaf STREQUAL "fonts")
      file(CREATE_LINK ${entry} ${WORK}/${copy}/${leaf} SYMBOLIC)
    endif()
  endforeach()
endforeach()
file(GLOB fonts ${ASSETS}/fonts/*)
foreach(font IN LISTS fonts)
  get_filename_component(leaf ${font} NAME)
  file(WRITE ${WORK}/assets-broken-fonts/fonts/${leaf} "not a font\n")
  file(WRITE ${WORK}/assets-empty-fonts/fonts/${leaf} "")
endforeach()

set(wrap)
if(ON_DISPLAY)
  set(wrap ${ON_DISPLAY})
endif()
string(REPLACE "@work@" "${WORK}" args "${ARGS}")
separate_arguments(args UNIX_COMMAND "${args}")
# A list drops empty elements, so the empty argument is put back by hand.
list(FIND args "@empty@" at)
set(before ${args})
set(after)
if(at GREATER -1)
  list(SUBLIST args 0 ${at} before)
  math(EXPR next "${at} + 1")
  list(LENGTH args length)
  if(next LESS length)
    list(SUBLIST args ${next} -1 after)
  endif()
endif()
if(at GREATER -1)
  execute_process(COMMAND ${wrap} ${PROGRAM} ${before} "" ${after}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
else()
  execute_process(COMMAND ${wrap} ${PROGRAM} ${before}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
endif()
if(NOT rc STREQUAL "${CODE}")
  message(FATAL_ERROR "exit '${rc}', wanted ${CODE}\nstderr: ${err}\nstdout: ${out}")
endif()
if(NOT err MATCHES "${SAYS}")
  message(FATAL_ERROR "no message matching '${SAYS}'; stderr was: ${err}")
endif()
