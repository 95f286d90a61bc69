# Cross-builds the programs and their tests for s390x Linux, a big-endian
# machine, against glibc: g++-s390x-linux-gnu, and libgtest-dev:s390x from
# Debian's multiarch for the tests (found in the compiler's own library
# folders), which run under qemu-s390x (qemu-user, found by
# cmake/test-needs.cmake).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)

set(CMAKE_C_COMPILER s390x-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER s390x-linux-gnu-g++)
