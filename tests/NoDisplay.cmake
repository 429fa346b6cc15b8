# Without a display the game must say so and exit non-zero, not crash or hang.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
                        ${PROGRAM} --windowed --data-dir ${WORK}
  RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 60)
if(rc EQUAL 0)
  message(FATAL_ERROR "exited with 0 without a display")
endif()
if(NOT err MATCHES "no display available")
  message(FATAL_ERROR "no clear message; stderr was: ${err}")
endif()
