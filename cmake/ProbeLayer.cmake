# Test step: a library's include roots reach its own headers and none of the folders above it.
# Called with -DCOMPILER=<C++ compiler> -DINCLUDES=<include directories separated by |>
# -DOWN=<a header of the library's own folder> -DABOVE=<one header per folder above, separated by |>
# -DPROBE_FILE=<the source file to write, one per library>.
# Each probe is a one-line source that includes one header, run through the preprocessor alone: the
# own header must be found (so that the roots are the library's), every header above must not.

cmake_minimum_required(VERSION 3.20)

string(REPLACE "|" ";" INCLUDES "${INCLUDES}")
string(REPLACE "|" ";" ABOVE "${ABOVE}")
set(flags "")
foreach(directory IN LISTS INCLUDES)
  list(APPEND flags "-I${directory}")
endforeach()

# probe(<header> <result variable> <output variable>)
function(probe header result output)
  file(WRITE ${PROBE_FILE} "#include \"${header}\"\n")
  execute_process(COMMAND ${COMPILER} -std=c++17 ${flags} -E ${PROBE_FILE}
                  OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE code)
  set(${result} ${code} PARENT_SCOPE)
  set(${output} "${errors}" PARENT_SCOPE)
endfunction()

probe(${OWN} code errors)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "The library's own header ${OWN} is not reached through its include roots:\n${errors}")
endif()
set(failures "")
foreach(header IN LISTS ABOVE)
  probe(${header} code errors)
  if(code EQUAL 0)
    string(APPEND failures "  ${header} is reached\n")
  # GCC's words, then clang's.
  elseif(NOT errors MATCHES "${header}: No such file or directory" AND NOT errors MATCHES "'${header}' file not found")
    string(APPEND failures "  ${header} failed for another reason:\n${errors}\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "Includes of the folders above reach past the library's layer:\n${failures}")
endif()
string(REPLACE ";" ", " above "${ABOVE}")
message(STATUS "${OWN} is reached; ${above} not")
