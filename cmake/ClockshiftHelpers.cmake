# Shared build helpers: warnings for our own targets, test registration and the fixtures of
# tests that need an X display or a Wine prefix.

# Our targets build without warnings under -Wall -Wextra -Wpedantic (MSVC: /W4).
function(clockshift_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  endif()
endfunction()

# clockshift_precompile(<target> <header>...)
# Precompiles the given headers for the C++ sources of <target>: they then cost one compile per
# target instead of one per source. Only for headers from outside the tree (GoogleTest, Qt), so
# that a change of our own headers never rebuilds one.
function(clockshift_precompile target)
  list(TRANSFORM ARGN REPLACE "^(.+)$" "$<$<COMPILE_LANGUAGE:CXX>:\\1>" OUTPUT_VARIABLE headers)
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

set(CLOCKSHIFT_GTEST_PRECOMPILED <gmock/gmock.h> <gtest/gtest.h>)

# GoogleTest and the main shared by all test executables. A cross build compiles GoogleTest from
# the Debian sources, since the host's libraries are of no use to the target. The main's
# precompiled GoogleTest headers serve every test executable (clockshift_test).
function(clockshift_gtest)
  if(TARGET clockshift_test_main)
    return()
  endif()
  if(CMAKE_CROSSCOMPILING)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
    # Without debug information, whatever the tree's build type: nobody steps into GoogleTest,
    # and with it linking GoogleTest took most of each test executable's link. MinGW's ld also
    # links the smaller code of -O2 faster than -Og saves in compiling it; for arm64, -Og
    # compiles GoogleTest in about half the time, and the tests under qemu take as long.
    if(MINGW)
      set(level -O2)
    else()
      set(level -Og)
    endif()
    target_compile_options(gtest PRIVATE ${level} -g0)
    target_compile_options(gmock PRIVATE ${level} -g0)
  else()
    find_package(GTest REQUIRED)
    set_target_properties(GTest::gtest GTest::gmock PROPERTIES IMPORTED_GLOBAL TRUE)
  endif()
  add_library(clockshift_test_main STATIC ${PROJECT_SOURCE_DIR}/tests/test_main.cpp)
  target_link_libraries(clockshift_test_main PUBLIC clockshift_rtl GTest::gtest GTest::gmock)
  # The same warning flags as the executables that reuse its precompiled headers: -Wpedantic
  # changes what GCC predefines, and a header precompiled without it is silently of no use.
  clockshift_warnings(clockshift_test_main)
  clockshift_precompile(clockshift_test_main ${CLOCKSHIFT_GTEST_PRECOMPILED})
endfunction()

# clockshift_test(<name> SOURCES ... [LIBS ...] [ENVIRONMENT ...] [LABELS ...] [RESOURCE_LOCK lock]
#                 [MAIN library] [PREFIX prefix] [NO_PCH])
# One GoogleTest executable whose cases ctest lists one by one. In the Windows cross build it is
# one test instead, <prefix><name>, all its cases in one run in the build's Wine prefix (the
# fixture wine_prefix of tests/CMakeLists.txt): a Wine process costs more than most cases, and
# listing the cases would start every executable under Wine before each run of ctest as well.
# GoogleTest names the failed cases at the end of its output, which ctest shows on a failure.
# RESOURCE_LOCK: tests holding the same lock never run at the same time (the windows of tests
# under Wine share one desktop, its focus and its clipboard).
# MAIN: the library with main() in place of clockshift_test_main; PREFIX: put before each case's
# name (the Windows cross build: before <name>), for cases that another executable runs as well.
# NO_PCH: no precompiled headers, for a test whose flags differ from clockshift_test_main's, so
# that its headers cannot serve it (Qt compiles with -fPIC, which a precompiled header must share;
# other optimisation). Such a test compiles in one or two batches, for which headers of its own
# cost more to make than they save.
function(clockshift_test name)
  cmake_parse_arguments(T "NO_PCH" "RESOURCE_LOCK;MAIN;PREFIX" "SOURCES;LIBS;ENVIRONMENT;LABELS"
                        ${ARGN})
  if(CMAKE_CROSSCOMPILING AND WIN32)
    set(T_FIXTURES_REQUIRED wine_prefix)
  endif()
  # Only the properties given: an empty value would vanish from the list and pair the names
  # after it wrongly.
  set(properties "")
  foreach(property IN ITEMS ENVIRONMENT LABELS RESOURCE_LOCK FIXTURES_REQUIRED)
    if(T_${property})
      list(APPEND properties ${property} "${T_${property}}")
    endif()
  endforeach()
  if(properties)
    set(properties PROPERTIES ${properties})
  endif()
  clockshift_gtest()
  if(NOT T_MAIN)
    set(T_MAIN clockshift_test_main)
  endif()
  set(prefix "")
  if(T_PREFIX)
    set(prefix TEST_PREFIX ${T_PREFIX})
  endif()
  include(GoogleTest)
  add_executable(${name} ${T_SOURCES})
  clockshift_warnings(${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} ${T_MAIN})
  if(NOT T_NO_PCH)
    target_precompile_headers(${name} REUSE_FROM clockshift_test_main)
  endif()
  if(CMAKE_CROSSCOMPILING AND WIN32)
    # add_test runs a target through CMAKE_CROSSCOMPILING_EMULATOR, as the discovery would.
    add_test(NAME ${T_PREFIX}${name} COMMAND ${name})
    if(properties)
      set_tests_properties(${T_PREFIX}${name} ${properties})
    endif()
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 ${prefix}
                         ${properties})
  endif()
endfunction()

# clockshift_portable_twin(<target> [LIBS ...])
# <target>_portable: the sources of the static library <target> built once more the way a
# compiler without GCC's and Clang's extensions (MSVC) builds them: with the portable 128-bit
# integer (rtl/uint128.h) and the portable checked arithmetic (rtl/checked.h) forced, linked to
# LIBS in place of its own libraries.
function(clockshift_portable_twin target)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(relative ${target} SOURCES)
  set(sources "")
  foreach(source IN LISTS relative)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir})
    list(APPEND sources ${source})
  endforeach()
  set(twin ${target}_portable)
  add_library(${twin} STATIC EXCLUDE_FROM_ALL ${sources})
  target_include_directories(${twin} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_definitions(${twin}
    PUBLIC CLOCKSHIFT_PORTABLE_UINT128 CLOCKSHIFT_PORTABLE_CHECKED
           $<TARGET_PROPERTY:${target},INTERFACE_COMPILE_DEFINITIONS>)
  target_link_libraries(${twin} PUBLIC ${T_LIBS})
  clockshift_warnings(${twin})
endfunction()

# clockshift_display_test(<name> COMMAND ... [TIMEOUT seconds] [LABELS ...])
# A test run on an Xvfb display of its own (scripts/lib/xvfb.sh, DISPLAY set), started for it and
# ended after it, so that such tests run side by side.
function(clockshift_display_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "COMMAND;LABELS" ${ARGN})
  find_program(CLOCKSHIFT_XVFB Xvfb REQUIRED)
  add_test(NAME ${name} COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/lib/xvfb.sh ${T_COMMAND})
  set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  if(T_TIMEOUT)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
  endif()
endfunction()

# clockshift_unity_batches()
# With CLOCKSHIFT_UNITY, compiles the C++ sources of every target of the project in batches of
# eight: each batch reads the shared headers (GoogleTest's, Qt's) once, which roughly halves the
# compile of a tree with tests. CMake's own unity build writes the absolute paths of the sources
# into its batch files; those of every clone differ, and ccache would find none of another
# clone's compiles. These batches name their sources relative to themselves, which is the same in
# every clone, since the presets put the tree at build/<preset>. Call it once, after every target
# exists.
function(clockshift_unity_batches)
  if(NOT CLOCKSHIFT_UNITY)
    return()
  endif()
  set(directories ${PROJECT_SOURCE_DIR})
  while(directories)
    list(POP_FRONT directories directory)
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
      cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${subdirectory} ours)
      if(ours)
        list(APPEND directories ${subdirectory})
      endif()
    endforeach()
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
        clockshift_unity_batch_target(${target})
      endif()
    endforeach()
  endwhile()
endfunction()

# The batches of one target, in place of its C++ sources; none for a target whose property
# CLOCKSHIFT_UNITY is OFF.
function(clockshift_unity_batch_target target)
  get_property(unity TARGET ${target} PROPERTY CLOCKSHIFT_UNITY)
  if(unity STREQUAL "OFF")
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(batch_dir ${binary_dir}/${target}.unity)
  set(kept "")
  set(cxx "")
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} OUTPUT_VARIABLE path)
    # A source with flags of its own compiles alone, as in CMake's unity build.
    set(own "")
    foreach(property IN ITEMS COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
      get_source_file_property(value ${path} TARGET_DIRECTORY ${target} ${property})
      if(value)
        set(own ${property})
      endif()
    endforeach()
    if(source MATCHES "\\.(cpp|cc|cxx)$" AND NOT own)
      list(APPEND cxx ${path})
    else()
      list(APPEND kept ${source})
    endif()
  endforeach()
  list(LENGTH cxx count)
  if(count LESS 2)
    return()
  endif()
  # Batch i holds sources 8i to 8i + 7.
  set(batches "")
  math(EXPR last "(${count} - 1) / 8")
  foreach(index RANGE ${last})
    math(EXPR first "${index} * 8")
    list(SUBLIST cxx ${first} 8 members)
    set(text "")
    foreach(source IN LISTS members)
      file(RELATIVE_PATH relative ${batch_dir} ${source})
      string(APPEND text "#include \"${relative}\"\n")
    endforeach()
    set(batch ${batch_dir}/batch_${index}.cxx)
    # Written only when its text changes, so that a new configure rebuilds nothing.
    file(CONFIGURE OUTPUT ${batch} CONTENT "${text}")
    list(APPEND batches ${batch})
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${kept} ${batches})
endfunction()

# clockshift_header_check(<target> LIBS ...)
# An object library that compiles, one by one, each header of src/ and tests/ for this platform
# that is not the first include of a source of the same name: mostly those that have no source.
# Each of the others compiles alone with its source where the sources compile without batches.
# So each header holds its own includes; compiling every header alone would cost as much as
# compiling the sources alone. LIBS: what gives the headers' include folders. Windows's headers
# (those in a win32 folder, or including <windows.h> unconditionally) only where Windows is the
# platform, Linux's (linux, qt) only on Linux.
function(clockshift_header_check target)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
       ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/tests/*.h)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target})
  set(units "")
  foreach(header IN LISTS headers)
    set(path ${PROJECT_SOURCE_DIR}/${header})
    # Windows's own: it includes <windows.h> before any condition.
    file(STRINGS ${path} lines REGEX "^#(if|include <windows\\.h>)" LIMIT_COUNT 1)
    if(header MATCHES "/win32/" OR lines STREQUAL "#include <windows.h>")
      set(platform win32)
    elseif(header MATCHES "/(linux|qt)/")
      set(platform linux)
    else()
      set(platform ${CLOCKSHIFT_OS})
    endif()
    if(NOT platform STREQUAL CLOCKSHIFT_OS)
      continue()
    endif()
    string(REGEX REPLACE "^(src|tests)/" "" included ${header})
    string(REGEX REPLACE "\\.h$" ".cpp" source ${path})
    if(EXISTS ${source})
      file(STRINGS ${source} first REGEX "^#include " LIMIT_COUNT 1)
      if(first STREQUAL "#include \"${included}\"")
        continue()
      endif()
    endif()
    string(MAKE_C_IDENTIFIER ${included} name)
    set(unit ${dir}/${name}.cpp)
    file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${included}\"\n")
    list(APPEND units ${unit})
  endforeach()
  add_library(${target} OBJECT ${units})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src
                                               ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${T_LIBS})
  # Neither in batches nor with precompiled headers, either of which would give a header what
  # it lacks.
  set_target_properties(${target} PROPERTIES CLOCKSHIFT_UNITY OFF DISABLE_PRECOMPILE_HEADERS ON)
  clockshift_warnings(${target})
endfunction()
