# Holds every C++ file of src/, tools/, fuzz/ and tests/ to the include rule
# of its folder (cmake/Layers.cmake writes the rules to QUORVEL_RULES, one
# "folder=what,it,may,include" a line).  Every form of include is read:
# "..." and <...>, with spaces before or after the #.  An included file is
# looked for beside the including one, then under src/ and the top of the
# tree, where the build's include paths find it; a header found in none of
# them is a system's or a generated one, and only a toolkit's (Qt's,
# Windows') is held to the rule.  Fails with every broken rule listed.
#
#   cmake -DQUORVEL_SOURCE_DIR=<tree> -DQUORVEL_RULES=<file> -P check-includes.cmake
cmake_minimum_required(VERSION 3.25)

file(STRINGS ${QUORVEL_RULES} lines)
set(folders "")
foreach(line IN LISTS lines)
  string(REGEX MATCH "^([^=]*)=(.*)$" ignored "${line}")
  set(folder "${CMAKE_MATCH_1}")
  string(REPLACE "," ";" allowed "${CMAKE_MATCH_2}")
  list(APPEND folders "${folder}")
  set("may_${folder}" ${folder} ${allowed})
endforeach()

# The folder an included file belongs to, as the rules name it (the top of
# the tree is "."), or "" for a header found nowhere in the tree.
function(place_of path out)
  if(NOT EXISTS "${path}" OR IS_DIRECTORY "${path}")
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  cmake_path(NORMAL_PATH path)
  cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${QUORVEL_SOURCE_DIR} OUTPUT_VARIABLE relative)
  cmake_path(GET relative PARENT_PATH folder)
  if(folder STREQUAL "")
    set(folder ".")
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

# The toolkit a header that is not in the tree belongs to, or "".
function(toolkit_of header out)
  string(TOLOWER "${header}" lower)
  if(header MATCHES "^Q[A-Za-z0-9]*(\\.h)?$" OR header MATCHES "^Qt[A-Za-z0-9]*/")
    set(${out} QT PARENT_SCOPE)
  elseif(lower MATCHES "^(windows|windowsx|winbase|winuser|wingdi|winreg|winver|wincon|winnls|winerror|commctrl|commdlg|shellapi|shlobj|shlwapi|shobjidl|objbase|ole2|oleacc|uiautomation|dwmapi|uxtheme|versionhelpers)\\.h$")
    set(${out} WINDOWS PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

set(problems "")
set(files "")
foreach(top IN ITEMS src tools fuzz tests)
  file(GLOB_RECURSE found ${QUORVEL_SOURCE_DIR}/${top}/*.cpp ${QUORVEL_SOURCE_DIR}/${top}/*.h)
  list(APPEND files ${found})
endforeach()
list(SORT files)

foreach(file IN LISTS files)
  place_of("${file}" folder)
  if(NOT folder IN_LIST folders)
    string(APPEND problems "  ${folder}/ holds C++ files but has no include rule (cmake/Layers.cmake)\n")
    list(APPEND folders "${folder}")  # said once per folder
    set("may_${folder}" "${folder}")
    continue()
  endif()
  set(may ${may_${folder}})
  cmake_path(RELATIVE_PATH file BASE_DIRECTORY ${QUORVEL_SOURCE_DIR} OUTPUT_VARIABLE where)
  cmake_path(GET file PARENT_PATH here)

  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]*)[>\"]")
      continue()
    endif()
    set(quote "${CMAKE_MATCH_1}")
    set(header "${CMAKE_MATCH_2}")
    set(candidates ${QUORVEL_SOURCE_DIR}/src/${header} ${QUORVEL_SOURCE_DIR}/${header})
    if(quote STREQUAL "\"")
      list(PREPEND candidates ${here}/${header})
    endif()
    set(target "")
    set(target_file "")
    foreach(candidate IN LISTS candidates)
      place_of("${candidate}" target)
      if(NOT target STREQUAL "")
        set(target_file "${candidate}")
        break()
      endif()
    endforeach()
    if(target STREQUAL "")
      toolkit_of("${header}" toolkit)
      if(NOT toolkit STREQUAL "" AND NOT toolkit IN_LIST may)
        string(APPEND problems "  ${where} includes ${header}, a ${toolkit} header that ${folder}/ "
                               "may not use\n")
      endif()
      continue()
    endif()
    cmake_path(NORMAL_PATH target_file)
    cmake_path(RELATIVE_PATH target_file BASE_DIRECTORY ${QUORVEL_SOURCE_DIR} OUTPUT_VARIABLE named)
    if(NOT target IN_LIST may AND NOT named IN_LIST may)
      list(JOIN may " " reach)
      string(APPEND problems "  ${where} includes ${header} (${target}/), but ${folder}/ may "
                             "include only from: ${reach}\n")
    endif()
  endforeach()
endforeach()

if(NOT problems STREQUAL "")
  message(FATAL_ERROR "Includes across the layers (the rules are in cmake/Layers.cmake and each "
                      "library folder's CMakeLists.txt):\n${problems}")
endif()
