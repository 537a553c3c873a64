# The native build of the .deb: Debian's hardening flags (dpkg-buildflags with hardening=+all), as
# a Debian package of the program would be built. The program runs as root on systems without
# the time service.
function(clockshift_debian_buildflags out)
  set(flags "")
  foreach(kind IN LISTS ARGN)
    # From the source folder, so that -ffile-prefix-map maps the sources to ".".
    execute_process(
      COMMAND env DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get ${kind}
      WORKING_DIRECTORY ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/..
      OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(APPEND flags " ${value}")
  endforeach()
  string(STRIP "${flags}" flags)
  set(${out} "${flags}" PARENT_SCOPE)
endfunction()

clockshift_debian_buildflags(CMAKE_C_FLAGS_INIT CPPFLAGS CFLAGS)
clockshift_debian_buildflags(CMAKE_CXX_FLAGS_INIT CPPFLAGS CXXFLAGS)
clockshift_debian_buildflags(CMAKE_EXE_LINKER_FLAGS_INIT LDFLAGS)
