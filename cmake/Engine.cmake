# The engine: one static library per top folder, each naming the folders it may use.
#
# A folder's headers are reached only through its own include root in the build tree, which holds
# a single link to that folder; a library sees the roots of the folders it depends on (and, through
# them, of theirs) and nothing else. So an include of a folder outside that list, or of a
# third-party header linked privately to another folder, fails to compile.

set(QUENBOR_LAYER_ROOT ${CMAKE_BINARY_DIR}/layers)
include(${CMAKE_SOURCE_DIR}/cmake/FileScopeNames.cmake)

# quenbor_library(<folder> [DEPENDS <folder>...] [PRIVATE_DEPENDS <folder>...] [THIRD_PARTY <group>...]
#                 [PRIVATE_LIBS <target>...] [PUBLIC_DEFINITIONS <def>...])
# makes the target quenbor_<folder> from every source under <folder>/ (a sub-folder like game/match3
# belongs to its top folder's library). DEPENDS names the folders below whose headers the folder's own
# headers include, so that its users see them too; PRIVATE_DEPENDS those that only its sources use.
# THIRD_PARTY names the header groups of cmake/CheckIncludes.cmake that the folder's own files may include.
#
# No library links a folder above it: where a layer calls up, the upper layer installs itself through
# an interface or a registry of the lower one, and program/ on top does the installing.
function(quenbor_library folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS;PRIVATE_DEPENDS;THIRD_PARTY;PRIVATE_LIBS;PUBLIC_DEFINITIONS" ${ARGN})
  set(target quenbor_${folder})
  set(root ${QUENBOR_LAYER_ROOT}/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  # The game's entry point is the executable's own source, not part of a library.
  list(FILTER sources EXCLUDE REGEX "/program/Main\\.cpp$")
  if(sources)
    add_library(${target} STATIC ${sources})
    set_target_properties(${target} PROPERTIES UNITY_BUILD ${QUENBOR_UNITY})
    if(QUENBOR_UNITY AND QUENBOR_BATCH_INLINING AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # GCC lets inlining grow a unit of more than large-unit-insns (10000) instructions by no more than
      # inline-unit-growth (40 %). Nearly all our files alone stay below that size, a batch of eight
      # does not, and the cap then keeps even a counted pointer's Release out of line: a batch is a large
      # unit only where its eight files would be on average, so that it inlines as they do alone.
      target_compile_options(${target} PRIVATE --param=large-unit-insns=80000)
    endif()
    quenbor_check_file_scope_names(${target} .)
    set(scope PUBLIC)
  else()
    # A folder that has no code yet still names its place in the layers.
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${root})
  # Headers reached through the include root name themselves by their place in the project.
  target_compile_options(${target} ${scope} -fmacro-prefix-map=${root}/=)
  foreach(dependency IN LISTS ARG_DEPENDS)
    target_link_libraries(${target} ${scope} quenbor_${dependency})
  endforeach()
  foreach(dependency IN LISTS ARG_PRIVATE_DEPENDS)
    target_link_libraries(${target} PRIVATE quenbor_${dependency})
  endforeach()
  if(ARG_PRIVATE_LIBS)
    if(NOT sources)
      message(FATAL_ERROR "${folder}: third-party libraries need sources that call them")
    endif()
    target_link_libraries(${target} PRIVATE ${ARG_PRIVATE_LIBS})
  endif()
  if(ARG_PUBLIC_DEFINITIONS)
    target_compile_definitions(${target} ${scope} ${ARG_PUBLIC_DEFINITIONS})
  endif()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  if(sources OR headers)
    set(stamp ${root}/includes-checked)
    string(REPLACE ";" "," allowed "${ARG_THIRD_PARTY}")
    set(file_list ${root}/files.txt)
    string(REPLACE ";" "\n" listed "${sources};${headers}")
    file(WRITE ${file_list} "${listed}\n")
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} -DALLOWED=${allowed} -DFILE_LIST=${file_list}
              -DSTAMP=${stamp} -P ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
      DEPENDS ${sources} ${headers} ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
      COMMENT "Checking the third-party includes of ${folder}/")
    add_custom_target(${target}_includes DEPENDS ${stamp})
    add_dependencies(${target} ${target}_includes)
  endif()
  if(QUENBOR_WERROR AND sources)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

set(pool_definitions "")
if(QUENBOR_POOL_TO_HEAP)
  set(pool_definitions QUENBOR_POOL_TO_HEAP=1)
endif()

# From the bottom up; the README's layout table says the same in words.
quenbor_library(platform THIRD_PARTY SDL GL PRIVATE_LIBS PkgConfig::SDL2 PkgConfig::SDL2_MIXER OpenGL::GL Threads::Threads)
quenbor_library(core DEPENDS platform PUBLIC_DEFINITIONS ${pool_definitions})
quenbor_library(storage DEPENDS core)
quenbor_library(app DEPENDS storage THIRD_PARTY PNG JPEG LUA BOOST
  PRIVATE_LIBS PNG::PNG JPEG::JPEG PkgConfig::LUA ${LUABIND_LIBRARY} Boost::headers)
quenbor_library(graphics DEPENDS app THIRD_PARTY TINYXML PRIVATE_LIBS ${TINYXML_LIBRARY})
quenbor_library(gui DEPENDS graphics)
quenbor_library(controls DEPENDS gui)
quenbor_library(game DEPENDS controls)
# The program on top: it installs what each layer calls in the layers above it (the template reader,
# the window's input receiver, the frame loop's client, the script bindings, the shutdown), so nothing
# below it names a layer above.
quenbor_library(program PRIVATE_DEPENDS platform core storage app graphics gui controls game
  THIRD_PARTY LUA BOOST PRIVATE_LIBS PkgConfig::LUA ${LUABIND_LIBRARY} Boost::headers)
# luabind's headers need these wherever they are compiled: the shell's script interface and the
# program's bindings of the layers above it.
foreach(folder app program)
  target_compile_definitions(quenbor_${folder} PRIVATE LUABIND_USE_CXX11 BOOST_BIND_GLOBAL_PLACEHOLDERS)
endforeach()
if(QUENBOR_SANITIZE)
  # Lua 5.2 aligns userdata to 8 bytes, and luabind keeps its object record, which asks for 16, in
  # one; the record holds only pointers, so the alignment check stays out of luabind's class code.
  set_source_files_properties(${CMAKE_SOURCE_DIR}/app/LuaInterface.cpp ${CMAKE_SOURCE_DIR}/program/ScriptBindings.cpp
    PROPERTIES COMPILE_OPTIONS -fno-sanitize=alignment)
endif()

# Everything at once, for the game itself, the benchmarks and the tools: the program and, since it
# links its layers privately, the layers' headers.
add_library(quenbor_engine INTERFACE)
target_link_libraries(quenbor_engine INTERFACE quenbor_program quenbor_game)

# The game executable.
add_executable(quenbor ${CMAKE_SOURCE_DIR}/program/Main.cpp)
target_link_libraries(quenbor PRIVATE quenbor_engine)
