# Runs one protocol script against a fresh data folder. Scripts whose name
# starts with "demo" drive the runtime demo instead of the game.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
get_filename_component(stem ${SCRIPT} NAME_WE)
set(extra)
if(stem MATCHES "^demo")
  set(extra --demo)
endif()
execute_process(COMMAND ${PROGRAM} --script ${SCRIPT} --data-dir ${WORK} --seed 1 ${extra}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "script failed with exit code ${rc}")
endif()
