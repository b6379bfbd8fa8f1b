# Installing Quorvel and building its Debian package.
#
# Installed layout (under the prefix):
#   bin/quorvel                                   the program
#   share/quorvel/quorvel-help.html               the help document
#   share/applications/org.quorvel.Quorvel.desktop the launcher
#   share/metainfo/org.quorvel.Quorvel.metainfo.xml what software centres read
#   share/icons/hicolor/scalable/apps/quorvel.svg the icon, and PNGs at the usual sizes
#   share/man/man1/quorvel.1.gz                   the manual page
#   share/doc/quorvel/copyright, changelog.gz     the licence and the release history
#
# The Debian package is built by scripts/package (with Debian's hardening
# flags, in build-deb/); cpack in any other build folder makes the same
# package without them.

set(QUORVEL_APP_ID org.quorvel.Quorvel)
set(QUORVEL_HELP_DOC ${PROJECT_SOURCE_DIR}/docs/help/quorvel-help.html)
set(QUORVEL_ICON_SVG ${PROJECT_SOURCE_DIR}/data/quorvel.svg)
set(QUORVEL_DESKTOP ${PROJECT_SOURCE_DIR}/packaging/${QUORVEL_APP_ID}.desktop)
set(QUORVEL_METAINFO ${PROJECT_SOURCE_DIR}/packaging/${QUORVEL_APP_ID}.metainfo.xml)
set(QUORVEL_MANPAGE ${PROJECT_SOURCE_DIR}/docs/man/quorvel.1)
set(QUORVEL_CHANGELOG ${PROJECT_SOURCE_DIR}/packaging/changelog)
set(QUORVEL_PKG_DIR ${CMAKE_BINARY_DIR}/packaging)
set(QUORVEL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quorvel)
set(QUORVEL_ICON_SIZES 16 22 24 32 48 64 128 256)

# scripts/uninstall takes an install away again: the files from
# install_manifest.txt, which cmake writes at the end of an install, and
# the folders the install made from install_folders.txt, which the code
# below writes before anything is copied.  Both are made here, by the one
# who builds, so that an install run as root (sudo) writes into their
# files instead of leaving files of root's in the build tree.
set(QUORVEL_FOLDERS_FILE ${CMAKE_BINARY_DIR}/install_folders.txt)
foreach(record ${CMAKE_BINARY_DIR}/install_manifest.txt ${QUORVEL_FOLDERS_FILE})
  if(NOT EXISTS ${record})
    file(TOUCH ${record})
  endif()
endforeach()
set(QUORVEL_INSTALL_DIRS
    ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_DATADIR}/quorvel ${QUORVEL_DOC_DIR}
    ${CMAKE_INSTALL_MANDIR}/man1 ${CMAKE_INSTALL_DATADIR}/applications
    ${CMAKE_INSTALL_DATADIR}/metainfo ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS QUORVEL_ICON_SIZES)
  list(APPEND QUORVEL_INSTALL_DIRS ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(CODE "set(QUORVEL_INSTALL_DIRS \"${QUORVEL_INSTALL_DIRS}\")
set(QUORVEL_FOLDERS_FILE \"${QUORVEL_FOLDERS_FILE}\")
include(\"${PROJECT_SOURCE_DIR}/cmake/install-folders.cmake\")")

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
  # F1 right after building just the program finds its help.
  if(TARGET quorvel)
    add_dependencies(quorvel quorvel_help_doc)
  endif()
endif()

# The copyright file in Debian's machine-readable form, its licence text
# taken from LICENSE (whose opening title and copyright line it states
# in its own fields, the latter with the years Debian asks for).
set(QUORVEL_COPYRIGHT_YEARS 2026)
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE license_lines)
list(FILTER license_lines EXCLUDE REGEX "^(MIT License|Copyright .*)$")
set(license_text "")
foreach(line IN LISTS license_lines)
  if(line STREQUAL "")
    string(APPEND license_text " .\n")
  else()
    string(APPEND license_text " ${line}\n")
  endif()
endforeach()
string(REGEX REPLACE "^ \\.\n" "" license_text "${license_text}")
file(WRITE ${QUORVEL_PKG_DIR}/copyright
     "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
     "Upstream-Name: Quorvel\n"
     "\n"
     "Files: *\n"
     "Copyright: ${QUORVEL_COPYRIGHT_YEARS} the Quorvel authors\n"
     "License: Expat\n"
     "${license_text}")
install(FILES ${QUORVEL_PKG_DIR}/copyright DESTINATION ${QUORVEL_DOC_DIR})

# Debian keeps manual pages and changelogs compressed, without a time
# stamp in the gzip header so that the package builds the same each time.
find_program(GZIP_PROGRAM gzip)
if(GZIP_PROGRAM)
  set(gz_outputs "")
  foreach(pair "quorvel.1.gz|${QUORVEL_MANPAGE}" "changelog.gz|${QUORVEL_CHANGELOG}")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 gz_name)
    list(GET pair 1 gz_source)
    string(REGEX REPLACE "\\.gz$" "" plain_name ${gz_name})
    add_custom_command(
      OUTPUT ${QUORVEL_PKG_DIR}/${gz_name}
      COMMAND ${CMAKE_COMMAND} -E copy ${gz_source} ${QUORVEL_PKG_DIR}/${plain_name}
      COMMAND ${GZIP_PROGRAM} -9 -n -f ${QUORVEL_PKG_DIR}/${plain_name}
      DEPENDS ${gz_source}
      VERBATIM)
    list(APPEND gz_outputs ${QUORVEL_PKG_DIR}/${gz_name})
  endforeach()
  add_custom_target(quorvel_compressed_docs ALL DEPENDS ${gz_outputs})
  install(FILES ${QUORVEL_PKG_DIR}/quorvel.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${QUORVEL_PKG_DIR}/changelog.gz DESTINATION ${QUORVEL_DOC_DIR})
else()
  install(FILES ${QUORVEL_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${QUORVEL_CHANGELOG} DESTINATION ${QUORVEL_DOC_DIR})
endif()

if(TARGET quorvel)
  install(TARGETS quorvel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${QUORVEL_DESKTOP} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${QUORVEL_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  if(EXISTS ${QUORVEL_ICON_SVG})
    install(FILES ${QUORVEL_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    find_program(RSVG_CONVERT rsvg-convert)
    if(RSVG_CONVERT)
      set(icon_outputs "")
      foreach(size IN LISTS QUORVEL_ICON_SIZES)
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

  # The launcher and the software-centre entry are checked by the tools
  # the desktops and the archive check them with.
  if(QUORVEL_TESTS)
    find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
    if(DESKTOP_FILE_VALIDATE)
      add_test(NAME desktop_entry_is_valid COMMAND ${DESKTOP_FILE_VALIDATE} ${QUORVEL_DESKTOP})
    endif()
    find_program(APPSTREAMCLI appstreamcli)
    if(APPSTREAMCLI)
      add_test(NAME appstream_metainfo_is_valid
               COMMAND ${APPSTREAMCLI} validate --no-net ${QUORVEL_METAINFO})
    endif()
  endif()
endif()

set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VENDOR "Quorvel authors")
set(CPACK_PACKAGE_CONTACT "Quorvel authors <authors@quorvel.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keyboard-friendly RPN desktop calculator")
set(CPACK_PACKAGE_DESCRIPTION
    "Quorvel is a desktop calculator that works in Reverse Polish Notation.
You compose a number on the entry line, push it onto the stack with ENTER
and apply operations to the top of the stack, or to the rows you select in
the stack list.

It has arithmetic, powers and roots, logarithms, trigonometry in degrees or
radians, a FIX display mask, one level of undo that is also redo, up to 200
named variables kept between runs, and a function panel with fractions,
quadratic roots, interpolation, combinations, permutations, factorial, total
and average. Every command has a button or a menu item, and most have a key.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The designed faces (Arial and Arial Narrow) come from Liberation Sans
# and Liberation Sans Narrow; menus and dialogs use the system's
# sans-serif face, which with Liberation alone is Liberation Mono:
# DejaVu Sans gives them a proportional one.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core")
# Help opens its document with xdg-open; the calculator runs without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
