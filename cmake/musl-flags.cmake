# What the two musl toolchains (musl.cmake and musl-aarch64.cmake) share,
# included by each once it has chosen its compilers. It reads MUSL_SPECS, the
# specs file of musl for C++; MUSL_C_SPECS_OPTION, "-specs FILE" where the C
# compiler needs it too; and MUSL_LINKER_FLAGS, what a machine adds to the
# link.

# No unwind tables: nothing unwinds the stack of these programs.
set(CMAKE_C_FLAGS_INIT "${MUSL_C_SPECS_OPTION} -fno-asynchronous-unwind-tables")
set(CMAKE_CXX_FLAGS_INIT
    "-specs ${MUSL_SPECS} -nostdinc++ -fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables")
# -O2 rather than CMake's -O3, which it would append to any _INIT flags:
# hence the cache entries. Measured with callgrind on 3000-byte inputs, -O3
# runs as many instructions (within 1% of -O2, either way) and makes TREVOLK
# 4 KiB larger; -Os runs 10 to 25% more.
# Position-dependent code (-fno-pie, -no-pie) saves a few hundred
# instructions a run and nothing in a static program needs it.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG -fno-pie" CACHE STRING "Release flags for C")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG -fno-pie" CACHE STRING "Release flags for C++")
# Static, stripped, and code sharing its pages with the read-only data:
# two loaded segments instead of four.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -no-pie -s -Wl,-z,noseparate-code ${MUSL_LINKER_FLAGS}")

# A test program linked as C++ would pull in the glibc build of libstdc++.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
