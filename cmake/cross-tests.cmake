# The library tests of a cross build.  The target has no GoogleTest of its
# own, so it comes from the build machine's sources;
# and each scenario script also runs through the target's quorvel-script,
# which must do what the build machine's own does.
#
# GoogleTest is built from its sources (Debian's package googletest puts
# them in /usr/src/googletest).
set(QUORVEL_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources to build for the target")
if(NOT EXISTS ${QUORVEL_GTEST_SOURCE_DIR}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${QUORVEL_GTEST_SOURCE_DIR} (install googletest)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${QUORVEL_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# The Windows program's file reading and replacing, tested on their own
# under wine: a full disk, links, read-only files.
if(WIN32)
  include(GoogleTest)
  add_executable(quorvel_windows_files_test ${PROJECT_SOURCE_DIR}/tests/windows/win_files_test.cpp)
  target_link_libraries(quorvel_windows_files_test PRIVATE quorvel_win32_services quorvel_testkit
                                                           GTest::gtest GTest::gtest_main)
  target_compile_options(quorvel_windows_files_test PRIVATE ${QUORVEL_STRICT_WARNINGS})
  gtest_discover_tests(quorvel_windows_files_test DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 60)

  # Reads quorvel.exe's windows as a screen reader does, from a process of
  # its own, against the library's model (the window scenario
  # "accessibility" runs it).
  add_executable(quorvel_accessibility_probe ${PROJECT_SOURCE_DIR}/tests/windows/accessibility_probe.cpp)
  target_link_libraries(quorvel_accessibility_probe PRIVATE quorvel_win32_services quorvel_testkit
                                                            oleacc ole32 oleaut32 uuid)
  target_compile_options(quorvel_accessibility_probe PRIVATE ${QUORVEL_STRICT_WARNINGS})
endif()

# Each scenario script through quorvel-script, read from a file named the
# target's way and from standard input, compared with what the build
# machine's quorvel-script (QUORVEL_NATIVE_SCRIPT; scripts/test-windows
# names build/bin/quorvel-script) prints and leaves in its folder.
set(QUORVEL_NATIVE_SCRIPT "" CACHE FILEPATH "The build machine's quorvel-script, to compare the target's with")
if(QUORVEL_NATIVE_SCRIPT)
  # Wine shows the build machine's root as drive Z:.
  set(quorvel_drive_prefix "")
  if(WIN32 AND CMAKE_HOST_UNIX)
    set(quorvel_drive_prefix "Z:")
  endif()
  string(REPLACE ";" "|" quorvel_emulator "${CMAKE_CROSSCOMPILING_EMULATOR}")
  file(GLOB quorvel_scenarios CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/*.qs)
  foreach(script IN LISTS quorvel_scenarios)
    get_filename_component(name ${script} NAME_WE)
    set(target_path "${quorvel_drive_prefix}${script}")
    if(WIN32)
      string(REPLACE "/" "\\" target_path "${target_path}")
    endif()
    foreach(mode IN ITEMS file stdin)
      add_test(NAME script.${mode}.${name}
               COMMAND ${CMAKE_COMMAND} "-DEMULATOR=${quorvel_emulator}"
                       -DDRIVER=$<TARGET_FILE:quorvel-script> -DNATIVE=${QUORVEL_NATIVE_SCRIPT}
                       -DSCRIPT=${script} "-DTARGET_SCRIPT=${target_path}" -DMODE=${mode}
                       -DWORK=${CMAKE_CURRENT_BINARY_DIR}/script-runs/${mode}/${name}
                       -P ${PROJECT_SOURCE_DIR}/cmake/compare-script-run.cmake)
    endforeach()
  endforeach()
else()
  message(STATUS "QUORVEL_NATIVE_SCRIPT not set: the scenario scripts run only inside quorvel_tests")
endif()

# quorvel.exe under wine on a virtual display of its own (Xvfb with a
# window manager), driven by X input, one scenario a test.  They share one
# wine prefix of their own, apart from the library tests', and take turns.
function(quorvel_window_test scenario)
  add_test(NAME window.${scenario}
           COMMAND ${CMAKE_COMMAND} -E env WINE=${QUORVEL_WINE} WINEPREFIX=${CMAKE_BINARY_DIR}/wine-window
                   ${PROJECT_SOURCE_DIR}/tests/windows/window-test ${scenario} $<TARGET_FILE:quorvel>
                   ${CMAKE_BINARY_DIR}/window-runs/${scenario} ${CMAKE_BINARY_DIR}/screenshots ${ARGN})
  set_tests_properties(window.${scenario} PROPERTIES RESOURCE_LOCK wine-window TIMEOUT 180)
endfunction()

if(WIN32 AND CMAKE_HOST_UNIX AND TARGET quorvel AND QUORVEL_WINE)
  find_program(QUORVEL_XVFB Xvfb)
  find_program(QUORVEL_XDOTOOL xdotool)
  find_program(QUORVEL_OPENBOX openbox)
  if(QUORVEL_XVFB AND QUORVEL_XDOTOOL AND QUORVEL_OPENBOX)
    foreach(scenario IN ITEMS push-operate error-box selection clipboard stack-scroll widen
                              options-registry exit-restart about)
      quorvel_window_test(${scenario})
    endforeach()
    quorvel_window_test(accessibility $<TARGET_FILE:quorvel_accessibility_probe>)
    # The packages of cmake/WindowsPackage.cmake: the installer installed,
    # used and uninstalled silently; the zip unpacked and run.
    if(TARGET quorvel_windows_packages)
      quorvel_window_test(installer ${QUORVEL_WINDOWS_SETUP})
      quorvel_window_test(portable ${QUORVEL_WINDOWS_ZIP})
    endif()
  else()
    message(STATUS "Xvfb, xdotool or openbox missing: quorvel.exe is built but not driven")
  endif()
endif()
