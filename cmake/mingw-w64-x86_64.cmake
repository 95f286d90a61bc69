# Cross-builds native 64-bit Windows console programs with MinGW-w64
# (Debian: g++-mingw-w64-x86-64-posix). The executables are linked
# statically: they need no DLL beyond those of Windows itself.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -s")
