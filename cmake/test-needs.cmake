# Included by the top CMakeLists.txt outside Windows: settles BUILD_TESTING,
# CTest's switch, which packagers' tools set. ON requires what the tests
# need, OFF leaves the tests out, and unset takes them in where what they
# need is found, with one line saying so where it is not (as a plain
# variable, which leaves the cache unset). The tests need GoogleTest and
# Python, and in a cross build a way to run the target's programs here:
# CMAKE_CROSSCOMPILING_EMULATOR where it is given, or else qemu-user for the
# processor of FILTERS_TARGET_TRIPLET, with the folder of the target's C
# library that works on this machine. Each candidate runs a small program
# linked as the programs are, against the target's shared C library; the
# first that runs it becomes CMAKE_CROSSCOMPILING_EMULATOR. (A candidate is
# kept with | between its words, as a list holds no lists.) tests_missing
# names what is not there, to follow "there is no".
if(NOT (BUILD_TESTING OR "${BUILD_TESTING}" STREQUAL ""))
  return()
endif()
set(tests_missing "")
find_package(GTest QUIET)
find_package(Python3 QUIET COMPONENTS Interpreter)
if(NOT GTest_FOUND)
  list(APPEND tests_missing GoogleTest)
endif()
if(NOT Python3_Interpreter_FOUND)
  list(APPEND tests_missing Python)
endif()
list(JOIN tests_missing " and no " tests_missing)

if(tests_missing STREQUAL "" AND CMAKE_CROSSCOMPILING)
  set(probe_dir ${CMAKE_BINARY_DIR}/CMakeFiles/emulator-probe)
  file(WRITE ${probe_dir}/probe.c [=[
#include <stdio.h>
int main(void) {
    puts("runs");
    return 0;
}
]=])
  try_compile(probe_built ${probe_dir}/build SOURCES ${probe_dir}/probe.c
              COPY_FILE ${probe_dir}/probe OUTPUT_VARIABLE probe_log)

  if(CMAKE_CROSSCOMPILING_EMULATOR)
    string(REPLACE ";" "|" candidates "${CMAKE_CROSSCOMPILING_EMULATOR}")
    string(REPLACE ";" " " what "${CMAKE_CROSSCOMPILING_EMULATOR}")
  else()
    # qemu's name for the processor of the triplet's first word.
    string(REGEX REPLACE "-.*" "" cpu "${FILTERS_TARGET_TRIPLET}")
    if(cpu MATCHES "^i[3-6]86$")
      set(cpu i386)
    elseif(cpu MATCHES "^arm(v[0-9].*)?$")
      set(cpu arm)
    elseif(cpu STREQUAL "powerpc64le")
      set(cpu ppc64le)
    elseif(cpu STREQUAL "powerpc64")
      set(cpu ppc64)
    elseif(cpu STREQUAL "powerpc")
      set(cpu ppc)
    endif()
    find_program(FILTERS_QEMU qemu-${cpu})
    # The C library of the cross compiler's own folder (Debian's cross
    # packages), or the one of Debian's multiarch under /: where both are
    # installed, the first may load libraries of the second and fail.
    set(candidates "")
    if(FILTERS_QEMU)
      foreach(prefix /usr/${FILTERS_TARGET_TRIPLET} /)
        list(APPEND candidates "${FILTERS_QEMU}|-L|${prefix}")
      endforeach()
    endif()
    set(what "qemu-${cpu} (qemu-user)")
  endif()

  set(emulator "")
  if(probe_built)
    foreach(candidate IN LISTS candidates)
      string(REPLACE "|" ";" command "${candidate}")
      execute_process(COMMAND ${command} ${probe_dir}/probe OUTPUT_VARIABLE said ERROR_QUIET
                      RESULT_VARIABLE status TIMEOUT 30)
      if(status EQUAL 0 AND said STREQUAL "runs\n")
        set(emulator "${command}")
        break()
      endif()
    endforeach()
  endif()
  if(NOT probe_built)
    set(tests_missing "C compiler that links a test program for ${FILTERS_TARGET_TRIPLET}")
  elseif(emulator STREQUAL "")
    set(tests_missing "way to run ${FILTERS_TARGET_TRIPLET} programs here: ${what} ran no test program")
  else()
    set(CMAKE_CROSSCOMPILING_EMULATOR "${emulator}")
    string(REPLACE ";" " " shown "${emulator}")
    message(STATUS "The tests run ${FILTERS_TARGET_TRIPLET} programs through: ${shown}")
  endif()
endif()

if(tests_missing AND BUILD_TESTING)
  message(FATAL_ERROR "The tests are asked for, and there is no ${tests_missing}: install what is "
                      "missing with tools/install-deps, or configure without the tests (-DBUILD_TESTING=OFF).")
elseif(tests_missing)
  message(STATUS "The tests are left out, as there is no ${tests_missing} (-DBUILD_TESTING=ON to require them)")
  set(BUILD_TESTING OFF)
else()
  set(BUILD_TESTING ON)
  # A cross build's test programs hold their C and C++ libraries: under the
  # emulator they then need no more of the target's libraries than the
  # programs do, of which the folder found may hold only the C library.
  if(CMAKE_CROSSCOMPILING)
    add_link_options(-static)
  endif()
endif()
