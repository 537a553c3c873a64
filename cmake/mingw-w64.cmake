# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix threads variant); Wine runs the
# results for try_run, gtest discovery and ctest.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CLOCKSHIFT_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${CLOCKSHIFT_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CLOCKSHIFT_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${CLOCKSHIFT_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${CLOCKSHIFT_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Unicode Win32 API everywhere; -municode would also swap main for wmain, which tests don't want.
# The stack protector and the fortified calls, as Debian builds its own programs: their checks
# come from libssp, which -static links in, so the program needs no DLL that Windows lacks.
# MinGW-w64 fortifies only optimised code.
set(clockshift_mingw_flags "-DUNICODE -D_UNICODE -fstack-protector-strong -D_FORTIFY_SOURCE=2")
set(CMAKE_C_FLAGS_INIT "${clockshift_mingw_flags}")
set(CMAKE_CXX_FLAGS_INIT "${clockshift_mingw_flags}")
# -static alone keeps libwinpthread-1.dll out as well; every .exe then runs from anywhere. No
# link time in the header, so that the same sources link to the same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")

# A quiet Wine prefix of the build's own, so that tests never touch the user's ~/.wine; wine.sh
# keeps Wine's lasting processes off the output pipes of CMake and CTest.
set(CLOCKSHIFT_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
set(CMAKE_CROSSCOMPILING_EMULATOR bash ${CMAKE_CURRENT_LIST_DIR}/../scripts/lib/wine.sh
                                  ${CLOCKSHIFT_WINE_PREFIX} run)
