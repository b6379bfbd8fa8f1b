# The two packages of a Windows build (scripts/package-windows):
#   quorvel-<version>-win64.zip   a portable copy: the program, its help
#                                 document and LICENSE.txt in a Quorvel folder;
#                                 it keeps its files beside itself
#   quorvel-<version>-setup.exe   the NSIS installer (packaging/windows/quorvel.nsi)
# both in the build folder, made by the target quorvel_windows_packages
# (part of the default build when zip and makensis are there).
find_program(QUORVEL_ZIP zip NO_CMAKE_FIND_ROOT_PATH)
find_program(QUORVEL_MAKENSIS makensis NO_CMAKE_FIND_ROOT_PATH)
find_program(QUORVEL_STRIP ${QUORVEL_MINGW_TRIPLE}-strip NO_CMAKE_FIND_ROOT_PATH)
if(NOT QUORVEL_ZIP OR NOT QUORVEL_MAKENSIS OR NOT QUORVEL_STRIP)
  message(STATUS "zip, makensis or the mingw strip missing: no Windows packages")
  return()
endif()

set(version ${PROJECT_VERSION})  # "1.02", as the program names itself
set(stage ${CMAKE_BINARY_DIR}/package/Quorvel)
set(zip ${CMAKE_BINARY_DIR}/quorvel-${version}-win64.zip)
set(setup ${CMAKE_BINARY_DIR}/quorvel-${version}-setup.exe)
set(nsi ${PROJECT_SOURCE_DIR}/packaging/windows/quorvel.nsi)
set(QUORVEL_WINDOWS_SETUP ${setup} CACHE INTERNAL "")
set(QUORVEL_WINDOWS_ZIP ${zip} CACHE INTERNAL "")

add_custom_command(
  OUTPUT ${zip} ${setup}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/package
  COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
  COMMAND ${QUORVEL_STRIP} -o ${stage}/quorvel.exe $<TARGET_FILE:quorvel>
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/docs/help/quorvel-help.html ${stage}/
  COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/LICENSE -DOUT=${stage}/LICENSE.txt -P
          ${PROJECT_SOURCE_DIR}/cmake/crlf.cmake
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/src/win32/quorvel.ico ${CMAKE_BINARY_DIR}/package/
  COMMAND ${CMAKE_COMMAND} -E rm -f ${zip}
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/package ${QUORVEL_ZIP} -q -X -r ${zip} Quorvel
  COMMAND ${QUORVEL_MAKENSIS} -V2 -DVERSION=${version} -DSTAGE=${stage} -DOUTFILE=${setup} ${nsi}
  DEPENDS quorvel ${nsi} ${PROJECT_SOURCE_DIR}/docs/help/quorvel-help.html ${PROJECT_SOURCE_DIR}/LICENSE
          ${CMAKE_BINARY_DIR}/src/win32/quorvel.ico
  VERBATIM)
add_custom_target(quorvel_windows_packages ALL DEPENDS ${zip} ${setup})
