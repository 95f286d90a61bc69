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
# -O2 rather than CMake's -O3: the same code here, and -O3 with link-time
# optimisation grows the binaries. -Os runs 10 to 25% more instructions.
set(CMAKE_C_FLAGS_RELEASE_INIT "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE_INIT "-O2 -DNDEBUG")
# Static, stripped, and code sharing its pages with the read-only data:
# two loaded segments instead of four.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -s -Wl,-z,noseparate-code")

# A test program linked as C++ would pull in the glibc build of libstdc++.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
