# Static AArch64 executables against musl, cross-built on an x86-64 Debian
# machine: gcc-aarch64-linux-gnu and g++-aarch64-linux-gnu, given the specs
# file of musl-dev:arm64 (Debian multiarch) and none of libstdc++'s headers.
# The programs link as C, so nothing of libstdc++ can come in. The flags are
# those of the x86-64 release build (cmake/musl.cmake).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(MUSL_AARCH64_SPECS /usr/lib/aarch64-linux-musl/musl-gcc.specs)
if(NOT EXISTS "${MUSL_AARCH64_SPECS}")
  message(FATAL_ERROR "no ${MUSL_AARCH64_SPECS}: install musl-dev:arm64 (tools/install-deps)")
endif()

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_C_COMPILER_AR aarch64-linux-gnu-gcc-ar)
set(CMAKE_CXX_COMPILER_AR aarch64-linux-gnu-gcc-ar)
set(CMAKE_C_COMPILER_RANLIB aarch64-linux-gnu-gcc-ranlib)
set(CMAKE_CXX_COMPILER_RANLIB aarch64-linux-gnu-gcc-ranlib)

set(CMAKE_C_FLAGS_INIT "-specs ${MUSL_AARCH64_SPECS} -fno-asynchronous-unwind-tables")
set(CMAKE_CXX_FLAGS_INIT
    "-specs ${MUSL_AARCH64_SPECS} -nostdinc++ -fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables")
# As cache entries, which CMake does not append its -O3 to (see musl.cmake).
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG -fno-pie" CACHE STRING "Release flags for C")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG -fno-pie" CACHE STRING "Release flags for C++")
# Static, stripped, code sharing its pages with the read-only data, and no
# RELRO segment: musl makes nothing read-only after start-up in a static
# program, and the segment would pad the file to a 64 KiB page boundary
# (66 KiB programs instead of 13).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -no-pie -s -Wl,-z,noseparate-code -Wl,-z,norelro")

# A test program linked as C++ would pull in the glibc build of libstdc++.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
