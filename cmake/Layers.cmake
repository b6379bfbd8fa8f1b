# The calculator library as layers: one static library per folder of src/,
# each naming the folders it depends on, and a rule for every folder of
# src/, tools/, fuzz/ and tests/ that says whose headers its files may
# include.  cmake/check-includes.cmake holds every file to its rule before
# anything is compiled, on every build in which a file changed, so that
# core cannot reach a subsystem, no subsystem can reach around another,
# the library reaches no renderer and no renderer reaches another.
#
#   quorvel_layer(<folder> [DEPENDS <folder>...])
#
# makes the library quorvel_<folder> from the folder's *.cpp, linked to
# quorvel_<dep> for each DEPENDS, and adds its sources to the global
# property QUORVEL_LIB_SOURCES (the fuzz build compiles them itself).  The
# folder's files may include its own headers, the Platform interface
# (platform/platform.h) and the headers of the folders it names; so may
# the files of tests/<folder>, the layer's own tests.
function(quorvel_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 L "" "" "DEPENDS")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(allowed src/platform)
  foreach(dep IN LISTS L_DEPENDS)
    list(APPEND allowed src/${dep})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY QUORVEL_LAYER_FOLDERS src/${folder})
  quorvel_include_rule(src/${folder} ${allowed})
  # The layer's own tests (tests/<folder>, built by tests/CMakeLists.txt
  # into a program that links the layer and nothing above it) reach what
  # the layer reaches, and the layers' shared test support.  Given here, not
  # beside the tests, so that a build without the tests checks them too.
  quorvel_include_rule(tests/${folder} src/${folder} ${allowed} tests/layer_support)

  add_library(quorvel_${folder} STATIC ${sources})
  target_include_directories(quorvel_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(quorvel_${folder} PRIVATE ${QUORVEL_STRICT_WARNINGS} ${QUORVEL_LIBRARY_CODE})
  foreach(dep IN LISTS L_DEPENDS)
    target_link_libraries(quorvel_${folder} PUBLIC quorvel_${dep})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY QUORVEL_LIB_SOURCES ${sources})
endfunction()

#   quorvel_include_rule(<folder> [<what it may include>...])
#
# The files directly in <folder> (a path from the top of the source tree)
# may include the files of their own folder and of each folder or single
# file named.  LIBRARY names every layer and the Platform interface, ROOT
# the composition root (src/calculator.h), RENDERER what a renderer may
# reach.  Toolkit headers are refused unless named: QT for Qt's, WINDOWS
# for the Windows API's.  A folder under src/, tools/, fuzz/ or tests/
# that holds C++ files and has no rule fails the check.
function(quorvel_include_rule folder)
  list(JOIN ARGN "," allowed)
  set_property(GLOBAL APPEND PROPERTY QUORVEL_INCLUDE_RULES "${folder}=${allowed}")
endfunction()

# A renderer draws the model and sends the user's acts as events: it reads
# the core (the model, the events), the Platform interface it implements
# and the composition root that makes a calculator, never another layer.
set_property(GLOBAL PROPERTY QUORVEL_RENDERER_REACH src/core src/platform src)

quorvel_include_rule(src LIBRARY)
quorvel_include_rule(src/platform)
quorvel_include_rule(src/qt RENDERER QT WINDOWS)
quorvel_include_rule(src/win32 RENDERER WINDOWS)
quorvel_include_rule(src/app ROOT src/qt QT)
quorvel_include_rule(tools LIBRARY ROOT)
quorvel_include_rule(fuzz LIBRARY ROOT tools)
# The settings file's text is fuzzed against Qt's own reader, so this one
# folder reaches the Qt layer's INI code and Qt itself.
quorvel_include_rule(fuzz/qt LIBRARY ROOT tools fuzz src/qt QT)
quorvel_include_rule(tests LIBRARY ROOT tools fuzz)
# What every layer's tests share: a bare calculator on a platform stub,
# from the core alone.
quorvel_include_rule(tests/layer_support src/core src/platform)
quorvel_include_rule(tests/gui LIBRARY ROOT tools src/qt QT)
quorvel_include_rule(tests/windows LIBRARY ROOT tools src/qt src/win32 WINDOWS)

#   quorvel_renderer(<folder>)
#
# says that src/<folder> is a renderer; configuring stops unless the table
# above holds it to the renderers' rule.
function(quorvel_renderer folder)
  get_property(rules GLOBAL PROPERTY QUORVEL_INCLUDE_RULES)
  list(FILTER rules INCLUDE REGEX "^src/${folder}=RENDERER(,|$)")
  if(NOT rules)
    message(FATAL_ERROR "src/${folder} is a renderer, but cmake/Layers.cmake does not hold it to "
                        "the renderers' include rule")
  endif()
endfunction()

# Run when the whole tree is configured: the rules go to a file the check
# reads, and every target of the project waits for the check.
function(quorvel_check_includes)
  get_property(rules GLOBAL PROPERTY QUORVEL_INCLUDE_RULES)
  get_property(layers GLOBAL PROPERTY QUORVEL_LAYER_FOLDERS)
  list(JOIN layers "," library)
  get_property(renderer GLOBAL PROPERTY QUORVEL_RENDERER_REACH)
  list(JOIN renderer "," renderer)
  set(text "")
  foreach(rule IN LISTS rules)
    string(REGEX REPLACE "(^|,|=)LIBRARY(,|$)" "\\1${library},src/platform\\2" rule "${rule}")
    string(REGEX REPLACE "(^|,|=)ROOT(,|$)" "\\1src\\2" rule "${rule}")
    string(REGEX REPLACE "(^|,|=)RENDERER(,|$)" "\\1${renderer}\\2" rule "${rule}")
    string(APPEND text "${rule}\n")
  endforeach()
  set(rules_file ${CMAKE_BINARY_DIR}/include-rules.txt)
  file(CONFIGURE OUTPUT ${rules_file} CONTENT "${text}")

  set(checked "")
  foreach(top IN ITEMS src tools fuzz tests)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${top}/*.cpp
         ${PROJECT_SOURCE_DIR}/${top}/*.h)
    list(APPEND checked ${files})
  endforeach()
  set(script ${PROJECT_SOURCE_DIR}/cmake/check-includes.cmake)
  set(stamp ${CMAKE_BINARY_DIR}/include-rules.checked)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DQUORVEL_SOURCE_DIR=${PROJECT_SOURCE_DIR} -DQUORVEL_RULES=${rules_file}
            -P ${script}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${checked} ${script} ${rules_file}
    COMMENT "Checking every include against the layers' rules"
    VERBATIM)
  add_custom_target(quorvel_includes DEPENDS ${stamp})

  set(folders ${PROJECT_SOURCE_DIR})
  while(folders)
    list(POP_FRONT folders folder)
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      get_target_property(source ${target} SOURCE_DIR)
      string(FIND "${source}/" "${PROJECT_SOURCE_DIR}/" at)
      if(at EQUAL 0 AND type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
        add_dependencies(${target} quorvel_includes)
      endif()
    endforeach()
  endwhile()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL quorvel_check_includes)
