# Turns files into byte arrays in one generated source, looked up by file name
# (for instance "loc/en.txt"), so the game carries its texts inside the binary.
function(afterhours_embed target output)
  set(inputs ${ARGN})
  string(REPLACE ";" "," joined "${inputs}")
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DROOT=${CMAKE_SOURCE_DIR} "-DINPUTS=${joined}"
            -P ${CMAKE_SOURCE_DIR}/cmake/EmbedFiles.cmake
    DEPENDS ${inputs} ${CMAKE_SOURCE_DIR}/cmake/EmbedFiles.cmake
    COMMENT "Embedding resources")
  add_custom_target(${target} DEPENDS ${output})
endfunction()
