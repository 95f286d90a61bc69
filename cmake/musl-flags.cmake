# What the two musl toolchains (musl.cmake and musl-aarch64.cmake) share,
# included by each once it has chosen its compilers. It reads MUSL_SPECS, the
# specs file of musl for C++; MUSL_C_SPECS_OPTION, "-specs FILE" where the C
# compiler needs it too; MUSL_LINKER_FLAGS, what a machine adds to the link;
# and MUSL_TOOLS_PREFIX, that of gcc's tools for the machine.

# The archiver that link-time optimisation needs: CMake does not find it
# from the names of the compilers.
find_program(MUSL_GCC_AR NAMES ${MUSL_TOOLS_PREFIX}gcc-ar gcc-ar REQUIRED)
find_program(MUSL_GCC_RANLIB NAMES ${MUSL_TOOLS_PREFIX}gcc-ranlib gcc-ranlib REQUIRED)
foreach(language C CXX)
  set(CMAKE_${language}_COMPILER_AR "${MUSL_GCC_AR}")
  set(CMAKE_${language}_COMPILER_RANLIB "${MUSL_GCC_RANLIB}")
endforeach()

# No unwind tables: nothing unwinds the stack of these programs.
set(CMAKE_C_FLAGS_INIT "${MUSL_C_SPECS_OPTION} -fno-asynchronous-unwind-tables")
set(CMAKE_CXX_FLAGS_INIT
    "-specs ${MUSL_SPECS} -nostdinc++ -fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables")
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
