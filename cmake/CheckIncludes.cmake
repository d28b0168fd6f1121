# Build step: fails when a source includes a third-party header that its folder may not use.
# Headers in the compiler's default paths (GL, libpng, libjpeg, ...) are reachable from every
# folder, so the include roots alone cannot keep them out; this check does.
# Called with -DFOLDER=<folder> -DALLOWED=<groups separated by commas> -DFILE_LIST=<file naming the
# sources, one a line> -DSTAMP=<file to touch when all is well>.

cmake_minimum_required(VERSION 3.20)

set(group_SDL "SDL[_0-9A-Za-z]*\\.h")
set(group_GL "GL/|EGL/|KHR/")
set(group_PNG "png\\.h|pngconf\\.h")
set(group_JPEG "jpeglib\\.h|jerror\\.h|jconfig\\.h")
set(group_LUA "lua\\.h|lua\\.hpp|lauxlib\\.h|lualib\\.h|luabind/")
set(group_BOOST "boost/")
set(group_TINYXML "tinyxml\\.h")
set(group_PUGIXML "pugixml\\.hpp")
set(group_ZLIB "zlib\\.h")
set(groups SDL GL PNG JPEG LUA BOOST TINYXML PUGIXML ZLIB)

string(REPLACE "," ";" ALLOWED "${ALLOWED}")
file(STRINGS ${FILE_LIST} sources)
set(errors "")
foreach(source IN LISTS sources)
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS lines)
    foreach(group IN LISTS groups)
      if(group IN_LIST ALLOWED)
        continue()
      endif()
      if(line MATCHES "include[ \t]*[<\"](${group_${group}})")
        string(APPEND errors "${source}: ${line}\n  ${FOLDER}/ may not use ${group}\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(errors)
  message(FATAL_ERROR "Includes outside the folder's layer:\n${errors}")
endif()
file(TOUCH ${STAMP})
