# The engine library: every subsystem folder plus the platform layer.
# Each folder's sources are collected by pattern so that adding a class is adding its file pair.
set(QUENBOR_ENGINE_DIRS core platform storage app graphics gui controls game/match3 game/aquarium game/shell)
set(QUENBOR_ENGINE_SOURCES "")
foreach(dir IN LISTS QUENBOR_ENGINE_DIRS)
  file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  list(APPEND QUENBOR_ENGINE_SOURCES ${dir_sources})
endforeach()

add_library(quenbor_engine STATIC ${QUENBOR_ENGINE_SOURCES})
target_include_directories(quenbor_engine PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_definitions(quenbor_engine PUBLIC LUABIND_USE_CXX11 BOOST_BIND_GLOBAL_PLACEHOLDERS)
if(QUENBOR_POOL_TO_HEAP)
  target_compile_definitions(quenbor_engine PUBLIC QUENBOR_POOL_TO_HEAP=1)
endif()
target_link_libraries(quenbor_engine PUBLIC
  PkgConfig::SDL2 PkgConfig::SDL2_MIXER PkgConfig::LUA OpenGL::GL
  ${LUABIND_LIBRARY} ${TINYXML_LIBRARY} PNG::PNG JPEG::JPEG ZLIB::ZLIB Boost::headers Threads::Threads)

# The game executable, once its entry point exists.
if(EXISTS ${CMAKE_SOURCE_DIR}/app/main/Main.cpp)
  add_executable(quenbor ${CMAKE_SOURCE_DIR}/app/main/Main.cpp)
  target_link_libraries(quenbor PRIVATE quenbor_engine)
endif()
