# The POSIX pieces that a Unix platform's services stand on: the local time of the process's
# zone, the separators of the user's locale and the secure start. The platform's CMakeLists
# includes this list and adds it to its clockshift_platform.
set(CLOCKSHIFT_POSIX_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/local_time.cpp ${CMAKE_CURRENT_LIST_DIR}/locale_separators.cpp
  ${CMAKE_CURRENT_LIST_DIR}/secure_start.cpp)
