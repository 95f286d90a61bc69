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
set(MUSL_TOOLS_PREFIX x86_64-linux-gnu-)

# musl-gcc names the specs file itself for C.
set(MUSL_C_SPECS_OPTION "")
set(MUSL_LINKER_FLAGS "")
include("${CMAKE_CURRENT_LIST_DIR}/musl-flags.cmake")
