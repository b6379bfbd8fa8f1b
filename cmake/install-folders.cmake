# Run by `cmake --install` before it copies anything: notes which of the
# folders the install is about to fill do not exist yet (and which of the
# folders an earlier install made are still there), so that
# scripts/uninstall takes away the folders this install made and no other.
#
# Set by the install code that includes this: QUORVEL_INSTALL_DIRS, the
# destinations relative to the prefix, and QUORVEL_FOLDERS_FILE.
set(quorvel_root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(quorvel_made "")
if(EXISTS "${QUORVEL_FOLDERS_FILE}")
  file(STRINGS "${QUORVEL_FOLDERS_FILE}" quorvel_earlier)
  foreach(folder IN LISTS quorvel_earlier)
    if(IS_DIRECTORY "${folder}")
      list(APPEND quorvel_made "${folder}")
    endif()
  endforeach()
endif()
foreach(relative IN LISTS QUORVEL_INSTALL_DIRS)
  set(folder "${quorvel_root}/${relative}")
  while(NOT EXISTS "${folder}")
    list(APPEND quorvel_made "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES quorvel_made)
list(JOIN quorvel_made "\n" quorvel_text)
if(quorvel_made)
  string(APPEND quorvel_text "\n")
endif()
file(WRITE "${QUORVEL_FOLDERS_FILE}" "${quorvel_text}")
