# Cross build for 64-bit Windows with Debian's mingw-w64 compilers:
#
#   cmake -S . -B build-windows -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
#
# The "posix" flavour of the compilers has std::thread and friends (through
# winpthreads); the runtime is linked in statically, so each .exe runs on a
# bare Windows (or under wine) without any mingw DLL beside it.  Only the
# toolkit-free part is built this way: Qt for Windows is not to be had from
# Debian, so the window, the benchmarks and the fuzzers stay out.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUORVEL_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUORVEL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUORVEL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QUORVEL_MINGW_TRIPLE}-windres)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Libraries and packages come from the target's tree only, so nothing of
# the build machine's own (Linux) libraries is linked by mistake.
set(CMAKE_FIND_ROOT_PATH /usr/${QUORVEL_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests run under wine, and gtest_discover_tests lists them the same way,
# through cmake/wine-run in a wine prefix of the build folder's own.
# scripts/test-windows makes the prefix before the first run.
find_program(QUORVEL_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(QUORVEL_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run ${CMAKE_BINARY_DIR}/wine
      ${QUORVEL_WINE})
endif()

# Defaults of the project's options for this build (a -D still wins).
set(QUORVEL_GUI OFF CACHE BOOL "Build the Qt program (needs Qt 6 Widgets)")
set(QUORVEL_BENCH OFF CACHE BOOL "Build the benchmarks")
set(QUORVEL_FUZZ OFF CACHE BOOL "Build the libFuzzer targets (needs clang)")
