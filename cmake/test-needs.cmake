# Included by the top CMakeLists.txt where the tests may be built: looks for
# what they need, GoogleTest and Python, and sets tests_missing to a text
# naming what is not there, to follow "there is no" (empty when nothing is
# missing).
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

