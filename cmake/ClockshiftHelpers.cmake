# Shared build helpers: warnings for our own targets, optional sub-folders, test registration.

# Our targets build without warnings under -Wall -Wextra.
function(clockshift_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()

# Adds each listed sub-folder that has a CMakeLists.txt, in the given order.
function(clockshift_add_subdirs)
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# GoogleTest and the main shared by all test executables. A cross build compiles GoogleTest from
# the Debian sources, since the host's libraries are of no use to the target.
function(clockshift_gtest)
  if(TARGET clockshift_test_main)
    return()
  endif()
  if(CMAKE_CROSSCOMPILING)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  else()
    find_package(GTest REQUIRED)
    set_target_properties(GTest::gtest GTest::gmock PROPERTIES IMPORTED_GLOBAL TRUE)
  endif()
  add_library(clockshift_test_main STATIC ${PROJECT_SOURCE_DIR}/tests/test_main.cpp)
  target_link_libraries(clockshift_test_main PUBLIC clockshift_rtl GTest::gtest GTest::gmock)
endfunction()

# clockshift_test(<name> SOURCES ... [LIBS ...] [ENVIRONMENT ...] [LABELS ...] [RESOURCE_LOCK lock])
# One GoogleTest executable whose cases ctest lists one by one.
# RESOURCE_LOCK: tests holding the same lock never run at the same time (the windows of tests
# under Wine share one desktop, its focus and its clipboard).
function(clockshift_test name)
  cmake_parse_arguments(T "" "RESOURCE_LOCK" "SOURCES;LIBS;ENVIRONMENT;LABELS" ${ARGN})
  clockshift_gtest()
  include(GoogleTest)
  add_executable(${name} ${T_SOURCES})
  clockshift_warnings(${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} clockshift_test_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "${T_ENVIRONMENT}" LABELS "${T_LABELS}"
                                  RESOURCE_LOCK "${T_RESOURCE_LOCK}")
endfunction()
