# The renderers: each draws the model on one desktop and provides that
# desktop's services behind the Platform interface.  The library reaches
# none of them, and none reaches into another.
set(QUORVEL_RENDERERS platform/qt qt win32 app)

# The layer (a folder of src/) that an include names.
function(quorvel_layer_of header out)
  if(header MATCHES "^platform/qt/")
    set(layer "platform/qt")
  elseif(header MATCHES "^([a-z_0-9]+)/")
    set(layer ${CMAKE_MATCH_1})
  else()
    set(layer "the composition root")
  endif()
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

#   quorvel_renderer(<folder>)
#
# checks the includes of a renderer's folder: the library's headers, the
# Platform interface and its own, but no other renderer's.
function(quorvel_renderer folder)
  file(GLOB files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" header "${line}")
      quorvel_layer_of("${header}" layer)
      if(layer IN_LIST QUORVEL_RENDERERS AND NOT layer STREQUAL folder)
        file(RELATIVE_PATH where ${PROJECT_SOURCE_DIR} ${file})
        message(FATAL_ERROR "${where} includes \"${header}\", but the renderer ${folder} may not "
                            "reach into the renderer ${layer}")
      endif()
    endforeach()
  endforeach()
endfunction()

# The calculator library as layers: one static library per folder of src/,
# each naming the folders it depends on.  A folder's files may include its
# own headers, the Platform interface (platform/platform.h) and the headers
# of the folders it names, nothing else; configuring stops on any other
# include, so that core cannot reach a subsystem and no subsystem can reach
# around another by accident.
#
#   quorvel_layer(<folder> [DEPENDS <folder>...])
#
# makes the library quorvel_<folder> from the folder's *.cpp, linked to
# quorvel_<dep> for each DEPENDS, and adds its sources to the global
# property QUORVEL_LIB_SOURCES (the fuzz build compiles them itself).
function(quorvel_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 L "" "" "DEPENDS")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(allowed ${folder} platform ${L_DEPENDS})
  foreach(file IN LISTS sources headers)
    file(STRINGS ${file} includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" header "${line}")
      quorvel_layer_of("${header}" layer)
      if(NOT layer IN_LIST allowed)
        file(RELATIVE_PATH where ${PROJECT_SOURCE_DIR} ${file})
        message(FATAL_ERROR "${where} includes \"${header}\", but ${folder} does not depend on "
                            "${layer} (src/${folder}/CMakeLists.txt names what it may use)")
      endif()
    endforeach()
  endforeach()

  add_library(quorvel_${folder} STATIC ${sources})
  target_include_directories(quorvel_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(quorvel_${folder} PRIVATE ${QUORVEL_WARNINGS})
  foreach(dep IN LISTS L_DEPENDS)
    target_link_libraries(quorvel_${folder} PUBLIC quorvel_${dep})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY QUORVEL_LIB_SOURCES ${sources})
endfunction()
