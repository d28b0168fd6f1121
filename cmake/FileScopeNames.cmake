# The file-by-file build (-DQUENBOR_UNITY=OFF) refuses a name defined at file scope in two files of one
# library or test program, which a unity batch would join (cmake/CheckFileScopeNames.sh reads the names
# from the objects). The target file_scope_names checks them all; it compiles the files of the test
# programs without linking them.
if(NOT QUENBOR_UNITY)
  add_custom_target(file_scope_names ALL)
endif()

# quenbor_check_file_scope_names(<target> <folder of its sources in the project, or ".">)
function(quenbor_check_file_scope_names target folder)
  if(QUENBOR_UNITY)
    return()
  endif()
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}-file-scope-names-checked)
  set(script ${CMAKE_SOURCE_DIR}/cmake/CheckFileScopeNames.sh)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${script} ${CMAKE_NM} ${target} ${CMAKE_SOURCE_DIR} ${folder} ${stamp} $<TARGET_OBJECTS:${target}>
    DEPENDS $<TARGET_OBJECTS:${target}> ${script}
    COMMENT "Checking the file-scope names of ${target}"
    COMMAND_EXPAND_LISTS)
  add_custom_target(${target}_file_scope_names DEPENDS ${stamp})
  if(NOT CMAKE_GENERATOR MATCHES "Ninja")
    # Only Ninja builds another target's objects on their own.
    add_dependencies(${target}_file_scope_names ${target})
  endif()
  add_dependencies(file_scope_names ${target}_file_scope_names)
endfunction()
