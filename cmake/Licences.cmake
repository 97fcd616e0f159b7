# The about screen's licence notes, made at build time from the Debian copyright files of the
# packages the game links, compiles in or ships (see tools/licences/make_licences.py).
find_package(Python3 COMPONENTS Interpreter REQUIRED)
set(_licence_notes "${CMAKE_BINARY_DIR}/generated/about_notes.cpp")
set(_licence_list "${CMAKE_SOURCE_DIR}/scripts/debian-packages.txt")
add_custom_command(
  OUTPUT "${_licence_notes}"
  COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/tools/licences/make_licences.py"
          "${_licence_list}" "${PROJECT_VERSION}" "${_licence_notes}"
  DEPENDS "${CMAKE_SOURCE_DIR}/tools/licences/make_licences.py" "${_licence_list}"
  COMMENT "Licence notes from the Debian copyright files"
  VERBATIM)
target_sources(game_scenes PRIVATE "${_licence_notes}")
