# Cross build for 64-bit ARM Linux with Debian's cross compiler (g++-aarch64-linux-gnu); qemu-user
# runs the results for gtest discovery and ctest, with the target's libraries from the cross
# compiler's sysroot.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CLOCKSHIFT_ARM64_TRIPLE aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${CLOCKSHIFT_ARM64_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${CLOCKSHIFT_ARM64_TRIPLE}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${CLOCKSHIFT_ARM64_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/${CLOCKSHIFT_ARM64_TRIPLE})
