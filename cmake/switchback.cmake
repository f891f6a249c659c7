# Compiler settings shared by every target of the project.
add_library(switchback_options INTERFACE)
target_compile_options(switchback_options INTERFACE -Wall -Wextra -Wpedantic)
if(SWITCHBACK_WERROR)
  target_compile_options(switchback_options INTERFACE -Werror)
endif()
if(SWITCHBACK_SANITIZE)
  target_compile_options(switchback_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
  target_link_options(switchback_options INTERFACE -fsanitize=address,undefined)
endif()
if(SWITCHBACK_FUZZ)
  # Every library the fuzz targets link is instrumented for coverage and checked by the sanitizers.
  target_compile_options(switchback_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  target_link_options(switchback_options INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(switchback_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(switchback_options INTERFACE
  SWITCHBACK_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  SWITCHBACK_ASSET_DIR="${PROJECT_SOURCE_DIR}/assets")

# switchback_library(name SOURCES... [LIBS ...]) : one library per engine/game room.
function(switchback_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC switchback_options ${ARG_LIBS})
endfunction()

# switchback_test(name SOURCES... LIBS ...) : a GoogleTest program registered with ctest.
function(switchback_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(SWITCHBACK_SANITIZE)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/keep_modules_loaded.cpp)
  endif()
  target_link_libraries(${name} PRIVATE switchback_options ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "SWITCHBACK_ADS=instant;ALSOFT_DRIVERS=null")
endfunction()

# Adds every subfolder that holds a CMakeLists.txt, so a new room needs no edit here.
function(switchback_add_rooms)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# switchback_bench(name SOURCES... LIBS ...) : a Google Benchmark program (not run by ctest).
function(switchback_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE switchback_options ${ARG_LIBS} benchmark::benchmark)
endfunction()
