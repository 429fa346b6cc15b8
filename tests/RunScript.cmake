# Runs one protocol script against a fresh data folder. Scripts whose name
# starts with "demo" drive the runtime demo instead of the game. A store file
# next to a script (level5_walkthrough.store beside level5_walkthrough.ahs)
# is the progress the script starts from.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
get_filename_component(stem ${SCRIPT} NAME_WE)
get_filename_component(folder ${SCRIPT} DIRECTORY)
if(EXISTS ${folder}/${stem}.store)
  configure_file(${folder}/${stem}.store ${WORK}/Ruzid.store COPYONLY)
endif()
set(extra)
if(stem MATCHES "^demo")
  set(extra --demo)
endif()
execute_process(COMMAND ${PROGRAM} --script ${SCRIPT} --data-dir ${WORK} --seed 1 ${extra}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "script failed with exit code ${rc}")
endif()
