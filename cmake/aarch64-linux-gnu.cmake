# Cross build for 64-bit ARM Linux, the CPU of the phones the game is made for, with
# Debian's cross compiler and the arm64 multiarch -dev packages (scripts/bootstrap --arm64).
# What it builds runs under qemu-user: CTest, test discovery and the build's own tools go
# through CMAKE_CROSSCOMPILING_EMULATOR (see cmake/CrossRun.cmake).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config of the arm64 packages")

# Libraries and headers of the arm64 packages live beside the host's (multiarch); programs
# run at build time are the host's.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# The programs link the arm64 multiarch libraries (/lib/aarch64-linux-gnu, libc6:arm64), so
# they must run with that package's own loader (/lib/ld-linux-aarch64.so.1): the prefix is
# the root. The cross toolchain's sysroot (/usr/aarch64-linux-gnu) holds another build of
# the C library; its loader beside the multiarch libc.so.6 deadlocks in the first
# pthread_create (their private lock layouts differ), which hung every test that starts a
# thread, SDL or a child program.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)
