# Packages made by `cpack` in the build folder: a .tar.gz of the install
# tree and a Debian package (`cpack -G DEB` for the .deb alone).
set(CPACK_PACKAGE_NAME ${FILTERS_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "Japanese text filters developers")
set(CPACK_PACKAGE_CONTACT "Japanese text filters developers <filters@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "filters for Japanese text: JIS and EUC-JP to Shift-JIS, HTML tags out")
# The long description names each program with the summary it declares
# (filter_program), in lines of at most 72 columns.
set(description "Small filters that read standard input and write standard output:")
list(LENGTH FILTER_PROGRAMS program_count)
math(EXPR last_but_one "${program_count} - 1")
set(index 0)
foreach(program ${FILTER_PROGRAMS})
  get_target_property(summary ${program} FILTER_SUMMARY)
  math(EXPR index "${index} + 1")
  if(index EQUAL program_count)
    set(after ".")
  elseif(index EQUAL last_but_one)
    set(after ", and")
  else()
    set(after ",")
  endif()
  string(APPEND description " ${program} ${summary}${after}")
endforeach()
string(APPEND description " Their streams are DOS text (CR LF line ends), and each run processes at most 3000 "
       "bytes of input. The companion command ${COMPANION_NAME} runs any of them over a text of any length.")
string(REPLACE " " ";" words "${description}")
set(CPACK_PACKAGE_DESCRIPTION "")
set(line "")
foreach(word ${words})
  string(LENGTH "${line} ${word}" length)
  if(line STREQUAL "")
    set(line "${word}")
  elseif(length GREATER 72)
    string(APPEND CPACK_PACKAGE_DESCRIPTION "${line}\n")
    set(line "${word}")
  else()
    string(APPEND line " ${word}")
  endif()
endforeach()
string(APPEND CPACK_PACKAGE_DESCRIPTION "${line}")
set(CPACK_GENERATOR TGZ DEB)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends is computed from the executables by dpkg-shlibdeps (libc6).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Debian keeps manual pages and changelogs compressed, and a package's
# copyright file and lintian's overrides for it in folders of its name.
set(CPACK_FILTERS_DOC_DIR ${CMAKE_INSTALL_DOCDIR})
set(CPACK_FILTERS_MAN_DIR ${CMAKE_INSTALL_MANDIR})
set(CPACK_FILTERS_COPYRIGHT ${CMAKE_CURRENT_LIST_DIR}/../packaging/copyright)
set(CPACK_FILTERS_LINTIAN_OVERRIDES ${CMAKE_CURRENT_LIST_DIR}/../packaging/lintian-overrides)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian-files.cmake)
# A cross build's package is for its target: Debian's name of the machine
# that the compiler's GNU triplet names, where Debian has one.
if(FILTERS_TARGET_TRIPLET)
  execute_process(COMMAND dpkg-architecture -t ${FILTERS_TARGET_TRIPLET} -qDEB_HOST_ARCH RESULT_VARIABLE status
                  OUTPUT_VARIABLE architecture OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(status EQUAL 0)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${architecture})
  endif()
endif()

# The release builds' programs are static: Debian names a package of static
# programs "-static", and as it installs the same files as the glibc
# package, it takes that package's place.
set(FILTERS_STATIC_PACKAGE_NAME ${FILTERS_PACKAGE_NAME}-static)
option(FILTERS_STATIC_PACKAGE "Package the programs as ${FILTERS_STATIC_PACKAGE_NAME} (static programs)" OFF)
if(FILTERS_STATIC_PACKAGE)
  set(CPACK_DEBIAN_PACKAGE_NAME ${FILTERS_STATIC_PACKAGE_NAME})
  set(CPACK_DEBIAN_PACKAGE_CONFLICTS ${FILTERS_PACKAGE_NAME})
  set(CPACK_DEBIAN_PACKAGE_REPLACES ${FILTERS_PACKAGE_NAME})
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
  string(APPEND CPACK_PACKAGE_DESCRIPTION_SUMMARY " (static)")
  string(CONFIGURE [=[

This package holds the programs linked statically against musl, which need
no shared library. It takes the place of ${FILTERS_PACKAGE_NAME}, the same
programs linked against the GNU C library.]=] static_description)
  string(APPEND CPACK_PACKAGE_DESCRIPTION "${static_description}")
endif()

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git" "/build/" "/build-[^/]*/")

include(CPack)
