# Static AArch64 executables against musl, cross-built on x86-64 Debian with
# gcc-aarch64-linux-gnu, g++-aarch64-linux-gnu and musl-dev:arm64 of Debian's
# multiarch; the rest is the x86-64 release build's (musl.cmake).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(MUSL_MACHINE aarch64)
# No RELRO segment: musl makes nothing read-only after start-up in a static
# program, and the segment would pad the file to AArch64's largest page,
# several times the program's own size.
set(MUSL_LINKER_FLAGS "-Wl,-z,norelro")
include("${CMAKE_CURRENT_LIST_DIR}/musl.cmake")
