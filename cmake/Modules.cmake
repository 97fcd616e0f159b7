# One static library per source folder: paillette_module(NAME DIR DEPS...) compiles every .cpp
# directly in DIR. The include root is src/, so code writes #include "platform/core/object.h".
function(paillette_module name dir)
  file(GLOB _sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp")
  if(_sources)
    add_library(${name} STATIC ${_sources})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# paillette_test(NAME DIR DEPS...): one test executable for the *.cpp files in tests/DIR.
function(paillette_test name dir)
  file(GLOB _sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp")
  if(NOT _sources)
    return()
  endif()
  add_executable(${name} ${_sources})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests" "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${name} PRIVATE ${ARGN} paillette_testsupport GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    PAILLETTE_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets"
    PAILLETTE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    PAILLETTE_BINARY="$<TARGET_FILE:paillette>")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT
    "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;EGL_PLATFORM=surfaceless;XDG_STATE_HOME=${CMAKE_BINARY_DIR}/test-state")
endfunction()
