# Runs one script through the build machine's quorvel-script (NATIVE) and
# through the target's (DRIVER, under EMULATOR, a |-separated command), each
# in a fresh folder of its own, and fails unless both print the same, say
# the same on the error output, end with the same status and leave the
# same files with the same bytes.  The target's console text must end its
# lines with CR LF, each once, as a Windows console program's does.
#
#   cmake -DEMULATOR=... -DDRIVER=... -DNATIVE=... -DSCRIPT=... \
#         -DTARGET_SCRIPT=... -DMODE=file|stdin -DWORK=... -P compare-script-run.cmake
string(REPLACE "|" ";" emulator "${EMULATOR}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/native ${WORK}/target)

set(input "")
set(native_command ${NATIVE} ${SCRIPT})
set(target_command ${emulator} ${DRIVER} ${TARGET_SCRIPT})
if(MODE STREQUAL "stdin")
  set(input INPUT_FILE ${SCRIPT})
  set(native_command ${NATIVE})
  set(target_command ${emulator} ${DRIVER})
endif()
# Each output is compared as bytes written <61><0d><0a>: file(READ) would
# drop the CRs, and execute_process would fold CR LF into LF.
function(read_bytes path out)
  file(READ ${path} hex HEX)
  string(REGEX REPLACE "(..)" "<\\1>" bytes "${hex}")
  set(${out} "${bytes}" PARENT_SCOPE)
endfunction()
foreach(side IN ITEMS native target)
  execute_process(COMMAND ${${side}_command} ${input} WORKING_DIRECTORY ${WORK}/${side}
                  OUTPUT_FILE ${WORK}/${side}.out ERROR_FILE ${WORK}/${side}.err
                  RESULT_VARIABLE ${side}_rc)
  foreach(stream IN ITEMS out err)
    read_bytes(${WORK}/${side}.${stream} ${side}_${stream})
  endforeach()
endforeach()

set(failures "")
if(NOT native_rc STREQUAL target_rc)
  string(APPEND failures "exit status: ${native_rc} here, ${target_rc} on the target\n")
endif()
# The program's folder is "." on both, and a file in it is named with the
# target's separator there (.\\vars.dat in a dump, as JSON writes it).
string(REPLACE "<2e><5c><5c>" "<2e><2f>" target_out "${target_out}")
foreach(stream IN ITEMS out err)
  string(REPLACE "<0a>" "<0d><0a>" expected "${native_${stream}}")
  if(NOT expected STREQUAL target_${stream})
    string(APPEND failures "standard ${stream}put differs from the one here with CR LF line ends: "
                           "diff ${WORK}/native.${stream} ${WORK}/target.${stream}\n")
  endif()
endforeach()
if(native_out STREQUAL "")
  string(APPEND failures "the script printed nothing: it has no dump to compare\n")
endif()

file(GLOB_RECURSE native_files RELATIVE ${WORK}/native ${WORK}/native/*)
file(GLOB_RECURSE target_files RELATIVE ${WORK}/target ${WORK}/target/*)
list(SORT native_files)
list(SORT target_files)
if(NOT native_files STREQUAL target_files)
  string(APPEND failures "files left: '${native_files}' here, '${target_files}' on the target\n")
else()
  foreach(f IN LISTS native_files)
    file(SHA256 ${WORK}/native/${f} native_sum)
    file(SHA256 ${WORK}/target/${f} target_sum)
    if(NOT native_sum STREQUAL target_sum)
      string(APPEND failures "${f} differs (${WORK}/native/${f}, ${WORK}/target/${f})\n")
    endif()
  endforeach()
endif()

if(failures)
  message(FATAL_ERROR "${SCRIPT} (${MODE}):\n${failures}")
endif()
