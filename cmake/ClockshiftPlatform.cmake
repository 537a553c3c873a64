# The platform this build is for, chosen once by the system's name: the folder of src/platform
# (and tests/platform) that implements TSystemServices, and the folder of src/forms with the
# window backend. A system not listed stops the configure here rather than building a tree
# without a program.
#   CLOCKSHIFT_OS: win32 | linux
#   CLOCKSHIFT_FORMS_BACKEND: win32 | qt
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  set(CLOCKSHIFT_OS win32)
  set(CLOCKSHIFT_FORMS_BACKEND win32)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(CLOCKSHIFT_OS linux)
  set(CLOCKSHIFT_FORMS_BACKEND qt)
else()
  message(FATAL_ERROR "clockshift builds for Windows (Win32) and Linux (Qt 6) only, "
                      "not for ${CMAKE_SYSTEM_NAME}.")
endif()
