# One libFuzzer binary per parser; tools/fuzz builds and runs them. Each
# folder holds the target, its seed corpus (seeds/), its dictionary (*.dict)
# and the inputs that once failed (regressions/), which every run replays.
function(afterhours_fuzzer name lib)
  add_executable(fuzz_${name} ${CMAKE_SOURCE_DIR}/fuzz/${name}/fuzz_${name}.cpp)
  target_link_libraries(fuzz_${name} PRIVATE ${lib})
  target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR}/fuzz)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endfunction()

afterhours_fuzzer(languages ah_game)
afterhours_fuzzer(settings ah_game)
afterhours_fuzzer(store ah_stage)
afterhours_fuzzer(clips ah_stage)
afterhours_fuzzer(svg ah_stage)
afterhours_fuzzer(protocol ah_platform)

target_compile_definitions(fuzz_protocol PRIVATE AFTERHOURS_FUZZ_ASSETS="${AFTERHOURS_ASSET_BUILD_DIR}")
add_dependencies(fuzz_protocol copy_assets)
if(TARGET fonts)
  add_dependencies(fuzz_protocol fonts)
endif()

add_custom_target(fuzzers DEPENDS fuzz_languages fuzz_settings fuzz_store fuzz_clips fuzz_svg fuzz_protocol)
