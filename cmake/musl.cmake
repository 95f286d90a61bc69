# Static executables against musl (Debian's musl-dev) with no C++ runtime,
# for the machine MUSL_MACHINE: x86_64, unless musl-aarch64.cmake has set it.
# Its gcc and g++ are given musl's specs file, and g++ none of libstdc++'s
# headers. The programs link as C, so nothing of libstdc++ can come in.
if(NOT MUSL_MACHINE)
  set(MUSL_MACHINE x86_64)
endif()
set(MUSL_SPECS /usr/lib/${MUSL_MACHINE}-linux-musl/musl-gcc.specs)
if(NOT EXISTS "${MUSL_SPECS}")
  message(FATAL_ERROR "no ${MUSL_SPECS}: install musl-dev for ${MUSL_MACHINE} (tools/install-deps)")
endif()
# Named by their machine, so that CMake finds the gcc-ar and gcc-ranlib
# that link-time optimisation needs.
set(CMAKE_C_COMPILER ${MUSL_MACHINE}-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER ${MUSL_MACHINE}-linux-gnu-g++)

# No unwind tables: nothing unwinds the stack of these programs.
set(CMAKE_C_FLAGS_INIT "-specs ${MUSL_SPECS} -fno-asynchronous-unwind-tables")
set(CMAKE_CXX_FLAGS_INIT "${CMAKE_C_FLAGS_INIT} -nostdinc++ -fno-exceptions -fno-rtti")
# -O2, in the cache since CMake appends its own -O3 to any _INIT flags: -O3
# makes the programs larger and no faster, -Os slower. Position-dependent
# code (-fno-pie, -no-pie): a static program is loaded where it was linked.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG -fno-pie" CACHE STRING "Release flags for C")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG -fno-pie" CACHE STRING "Release flags for C++")
# Static, stripped, and code sharing its pages with the read-only data:
# two loaded segments instead of four.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -no-pie -s -Wl,-z,noseparate-code ${MUSL_LINKER_FLAGS}")

# A test program linked as C++ would pull in the glibc build of libstdc++.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
