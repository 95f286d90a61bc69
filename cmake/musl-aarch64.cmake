# Static AArch64 executables against musl, cross-built on an x86-64 Debian
# machine: gcc-aarch64-linux-gnu and g++-aarch64-linux-gnu, given the specs
# file of musl-dev:arm64 (Debian multiarch) and none of libstdc++'s headers.
# The programs link as C, so nothing of libstdc++ can come in. The flags are
# those of the x86-64 release build (cmake/musl-flags.cmake).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(MUSL_SPECS /usr/lib/aarch64-linux-musl/musl-gcc.specs)
if(NOT EXISTS "${MUSL_SPECS}")
  message(FATAL_ERROR "no ${MUSL_SPECS}: install musl-dev:arm64 (tools/install-deps)")
endif()

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(MUSL_TOOLS_PREFIX aarch64-linux-gnu-)

set(MUSL_C_SPECS_OPTION "-specs ${MUSL_SPECS}")
# No RELRO segment: musl makes nothing read-only after start-up in a static
# program, and the segment would pad the file to AArch64's largest page,
# several times the program's own size.
set(MUSL_LINKER_FLAGS "-Wl,-z,norelro")
include("${CMAKE_CURRENT_LIST_DIR}/musl-flags.cmake")
