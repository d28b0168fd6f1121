# One test per library: an include of a folder above it does not compile in it (cmake/ProbeLayer.cmake).
# Each test carries the label of the library's folder.

# quenbor_probe_layers(<folder>...): the folders from the bottom up.
function(quenbor_probe_layers)
  set(folders ${ARGN})
  list(LENGTH folders count)
  math(EXPR last "${count} - 1")
  foreach(index RANGE ${last})
    list(GET folders ${index} folder)
    file(GLOB_RECURSE own_headers RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    if(NOT own_headers)
      continue()
    endif()
    list(SORT own_headers)
    list(GET own_headers 0 own)
    set(above "")
    math(EXPR next "${index} + 1")
    if(next LESS_EQUAL last)
      foreach(upper_index RANGE ${next} ${last})
        list(GET folders ${upper_index} upper)
        file(GLOB_RECURSE upper_headers RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${upper}/*.h)
        if(upper_headers)
          list(SORT upper_headers)
          list(GET upper_headers 0 header)
          list(APPEND above ${header})
        endif()
      endforeach()
    endif()
    if(NOT above)
      continue()
    endif()
    string(REPLACE ";" "|" above "${above}")
    set(test_name Layers.${folder}IncludesNothingAbove)
    add_test(NAME ${test_name}
      COMMAND ${CMAKE_COMMAND} -DCOMPILER=${CMAKE_CXX_COMPILER}
              "-DINCLUDES=$<JOIN:$<TARGET_PROPERTY:quenbor_${folder},INCLUDE_DIRECTORIES>,|>"
              -DOWN=${own} -DABOVE=${above} -DPROBE_FILE=${CMAKE_CURRENT_BINARY_DIR}/layer-probe-${folder}.cpp
              -P ${CMAKE_SOURCE_DIR}/cmake/ProbeLayer.cmake)
    set_tests_properties(${test_name} PROPERTIES LABELS ${folder})
  endforeach()
endfunction()
