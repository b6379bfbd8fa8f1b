# Installing Quorvel and building its Debian package.
#
# Installed layout (under the prefix):
#   bin/quorvel                                   the program
#   share/quorvel/quorvel-help.html               the help document
#   share/applications/quorvel.desktop            the launcher
#   share/icons/hicolor/scalable/apps/quorvel.svg the icon, and PNGs at the usual sizes

set(QUORVEL_HELP_DOC ${PROJECT_SOURCE_DIR}/docs/help/quorvel-help.html)
set(QUORVEL_ICON_SVG ${PROJECT_SOURCE_DIR}/data/quorvel.svg)
set(QUORVEL_DESKTOP ${PROJECT_SOURCE_DIR}/packaging/quorvel.desktop)

# The help document sits beside the program in the build tree, as it does
# beside an unpacked portable copy.
if(EXISTS ${QUORVEL_HELP_DOC})
  add_custom_command(
    OUTPUT ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/quorvel-help.html
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QUORVEL_HELP_DOC}
            ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/quorvel-help.html
    DEPENDS ${QUORVEL_HELP_DOC})
  add_custom_target(quorvel_help_doc ALL DEPENDS ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/quorvel-help.html)
  install(FILES ${QUORVEL_HELP_DOC} DESTINATION ${CMAKE_INSTALL_DATADIR}/quorvel)
endif()

if(TARGET quorvel)
  install(TARGETS quorvel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${QUORVEL_DESKTOP} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  if(EXISTS ${QUORVEL_ICON_SVG})
    install(FILES ${QUORVEL_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    find_program(RSVG_CONVERT rsvg-convert)
    if(RSVG_CONVERT)
      set(icon_outputs "")
      foreach(size 16 22 24 32 48 64 128 256)
        set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/quorvel.png)
        add_custom_command(
          OUTPUT ${png}
          COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
          COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${QUORVEL_ICON_SVG}
          DEPENDS ${QUORVEL_ICON_SVG})
        list(APPEND icon_outputs ${png})
        install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
      endforeach()
      add_custom_target(quorvel_icons ALL DEPENDS ${icon_outputs})
    endif()
  endif()

  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
  if(DESKTOP_FILE_VALIDATE AND QUORVEL_TESTS)
    add_test(NAME desktop_entry_is_valid COMMAND ${DESKTOP_FILE_VALIDATE} ${QUORVEL_DESKTOP})
  endif()
endif()

set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VENDOR "Quorvel developers")
set(CPACK_PACKAGE_CONTACT "Quorvel developers <quorvel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Keyboard-friendly RPN desktop calculator")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, xdg-utils")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
