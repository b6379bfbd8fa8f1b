# The JSON library of a cross build: headers only, it serves any target, but its folder is
# the build machine's /usr/include, which must not come before the target's
# own C library headers: a folder of the build tree links to just it.
find_path(QUORVEL_NLOHMANN_INCLUDE nlohmann/json.hpp NO_CMAKE_FIND_ROOT_PATH)
if(NOT QUORVEL_NLOHMANN_INCLUDE)
  message(FATAL_ERROR "nlohmann/json.hpp not found (install nlohmann-json3-dev)")
endif()
set(quorvel_cross_include ${CMAKE_BINARY_DIR}/cross-include)
file(MAKE_DIRECTORY ${quorvel_cross_include})
file(CREATE_LINK ${QUORVEL_NLOHMANN_INCLUDE}/nlohmann ${quorvel_cross_include}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${quorvel_cross_include})
