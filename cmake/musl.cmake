# Static executables against musl (Debian's musl-tools) with no C++ runtime.
# C goes through the musl-gcc wrapper; C++ through g++ given the specs file
# that the wrapper names, and none of libstdc++'s headers. The programs link
# as C, so nothing of libstdc++ can come in.
find_program(MUSL_GCC musl-gcc REQUIRED)
file(STRINGS "${MUSL_GCC}" musl_wrapper REGEX "-specs")
string(REGEX MATCH "-specs \"?([^\" ]+)" musl_specs_option "${musl_wrapper}")
set(MUSL_SPECS "${CMAKE_MATCH_1}")
if(NOT EXISTS "${MUSL_SPECS}")
  message(FATAL_ERROR "no musl specs file named in ${MUSL_GCC}")
endif()

set(CMAKE_C_COMPILER "${MUSL_GCC}")
set(CMAKE_CXX_COMPILER g++)

# CMake does not find the archiver that link-time optimisation needs from the
# wrapper's name.
find_program(MUSL_GCC_AR NAMES x86_64-linux-gnu-gcc-ar gcc-ar REQUIRED)
find_program(MUSL_GCC_RANLIB NAMES x86_64-linux-gnu-gcc-ranlib gcc-ranlib REQUIRED)
set(CMAKE_C_COMPILER_AR "${MUSL_GCC_AR}")
set(CMAKE_CXX_COMPILER_AR "${MUSL_GCC_AR}")
set(CMAKE_C_COMPILER_RANLIB "${MUSL_GCC_RANLIB}")
set(CMAKE_CXX_COMPILER_RANLIB "${MUSL_GCC_RANLIB}")

# No unwind tables: nothing unwinds the stack of these programs.
set(CMAKE_C_FLAGS_INIT "-fno-asynchronous-unwind-tables")
set(CMAKE_CXX_FLAGS_INIT
    "-specs ${MUSL_SPECS} -nostdinc++ -fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables")
# -O2 rather than CMake's -O3, which it would append to any _INIT flags:
# hence the cache entries. Measured with callgrind on 3000-byte inputs, -O3
# runs as many instructions (0.5% fewer for WISPANE, 1% more for the
# converters) and makes TREVOLK 4 KiB larger; -Os runs 10 to 25% more.
# Position-dependent code (-fno-pie, -no-pie) saves a few hundred
# instructions a run and nothing in a static program needs it.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG -fno-pie" CACHE STRING "Release flags for C")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG -fno-pie" CACHE STRING "Release flags for C++")
# Static, stripped, and code sharing its pages with the read-only data:
# two loaded segments instead of four.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -no-pie -s -Wl,-z,noseparate-code")

# A test program linked as C++ would pull in the glibc build of libstdc++.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
