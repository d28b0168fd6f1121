# Test step: cmake/CheckFileScopeNames.sh refuses two files of one library that define a name at file
# scope, naming both files and the name, and lets through a constant that both take from one header;
# the objects lie where CMake puts them, in a build folder that is itself below a "*.dir" folder. An
# object it cannot map to its source, or a source it cannot read, fails the check and says so.
# Called with -DCOMPILER=<C++ compiler> -DNM=<nm> -DCHECK=<the check script> -DFOLDER=<a folder of its own>.

cmake_minimum_required(VERSION 3.20)

file(REMOVE_RECURSE ${FOLDER})
set(objects ${FOLDER}/build.dir/CMakeFiles/probe.dir/lib)
file(MAKE_DIRECTORY ${FOLDER}/lib ${objects})
file(WRITE ${FOLDER}/lib/Shared.h "#pragma once\n#include <string>\nconst std::string SHARED = \"shared\";\n")
# probe_source(<file> <what follows the shared header>)
function(probe_source name text)
  file(WRITE ${FOLDER}/lib/${name} "#include \"lib/Shared.h\"\n${text}")
  execute_process(COMMAND ${COMPILER} -std=c++17 -O0 -I${FOLDER} -c ${FOLDER}/lib/${name}
                          -o ${objects}/${name}.o
                  RESULT_VARIABLE code ERROR_VARIABLE errors)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${name} does not compile:\n${errors}")
  endif()
endfunction()

# check(<result variable> <output variable> <object>...)
function(check result output)
  execute_process(COMMAND ${CHECK} ${NM} probe ${FOLDER} . ${FOLDER}/stamp ${ARGN}
                  RESULT_VARIABLE code ERROR_VARIABLE errors)
  set(${result} ${code} PARENT_SCOPE)
  set(${output} "${errors}" PARENT_SCOPE)
endfunction()

probe_source(First.cpp "namespace {\nint Read(int a) { return a + SHARED.size(); }\n}\nint First(int a) { return Read(a); }\n")
probe_source(Second.cpp "namespace {\nint Read(double a) { return int(a) + SHARED.size(); }\n}\nint Second(double a) { return Read(a); }\n")
probe_source(Third.cpp "static int Count(int a) { return a + SHARED.size(); }\nint Third(int a) { return Count(a); }\n")
probe_source(Fourth.cpp "static int Count(int a) { return a * 2; }\nint Fourth(int a) { return Count(a); }\n")

check(code errors ${objects}/First.cpp.o ${objects}/Second.cpp.o ${objects}/Third.cpp.o ${objects}/Fourth.cpp.o)
set(expected "(anonymous namespace)::Read in lib/First.cpp, lib/Second.cpp" "Count (static) in lib/Third.cpp, lib/Fourth.cpp")
foreach(line IN LISTS expected)
  string(FIND "${errors}" "${line}" at)
  if(code EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "Expected a failure that names \"${line}\"; the check ended with ${code}:\n${errors}")
  endif()
endforeach()
if(errors MATCHES "SHARED")
  message(FATAL_ERROR "The header's constant is reported as a file's own:\n${errors}")
endif()

check(code errors ${objects}/First.cpp.o ${objects}/Third.cpp.o)
if(NOT code EQUAL 0 OR NOT EXISTS ${FOLDER}/stamp)
  message(FATAL_ERROR "Files without a common file-scope name are refused:\n${errors}")
endif()
# expect_refused(<what the message says> <object>...)
function(expect_refused said)
  file(REMOVE ${FOLDER}/stamp)
  check(code errors ${ARGN})
  string(FIND "${errors}" "${said}" at)
  if(code EQUAL 0 OR at EQUAL -1 OR EXISTS ${FOLDER}/stamp)
    message(FATAL_ERROR "Expected a failure that says \"${said}\"; the check ended with ${code}:\n${errors}")
  endif()
endfunction()

file(COPY ${objects}/First.cpp.o DESTINATION ${FOLDER}/build.dir/CMakeFiles/other.dir/lib)
expect_refused("is no object of probe" ${objects}/Third.cpp.o ${FOLDER}/build.dir/CMakeFiles/other.dir/lib/First.cpp.o)
file(RENAME ${FOLDER}/lib/First.cpp ${FOLDER}/lib/First.cpp.gone)
expect_refused("the source ${FOLDER}/lib/First.cpp of ${objects}/First.cpp.o cannot be read" ${objects}/First.cpp.o
               ${objects}/Second.cpp.o)
message(STATUS "Both namesakes are named; the header's constant and distinct names pass; what cannot be read fails")
