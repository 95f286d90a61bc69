# Packages made by `cpack` in the build folder: a .tar.gz of the install
# tree and a Debian package (`cpack -G DEB` for the .deb alone).
set(CPACK_PACKAGE_NAME ${FILTERS_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "Japanese text filters developers")
set(CPACK_PACKAGE_CONTACT "Japanese text filters developers <filters@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
# The long description: a line for each program, its name and the summary
# it declares (filter_program), which Debian shows as it stands, as it
# starts with a space.
get_property(program_lines GLOBAL PROPERTY FILTER_DESCRIPTION)
set(CPACK_PACKAGE_DESCRIPTION "Small filters that read standard input and write standard output:${program_lines}

Their streams are DOS text (CR LF line ends), and each run processes at most
3000 bytes of input. The command ${ZENTAI_NAME} runs the rules of any of them
over a text of any length.")
set(CPACK_GENERATOR TGZ DEB)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME ${FILTERS_PACKAGE_NAME})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends is computed from the executables by dpkg-shlibdeps (libc6).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Debian keeps manual pages and changelogs compressed, and a package's
# copyright file and lintian's overrides for it in folders of its name.
set(CPACK_FILTERS_DOCDIR ${CMAKE_INSTALL_DOCDIR})
set(CPACK_FILTERS_MANDIR ${CMAKE_INSTALL_MANDIR})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian-files.cmake)
# The .tar.gz, unpacked anywhere, has the archives' pages (installed-page.cmake).
file(WRITE ${CMAKE_BINARY_DIR}/CPackPages.cmake [=[string(COMPARE EQUAL "${CPACK_GENERATOR}" TGZ archive)
set(ENV{FILTERS_ARCHIVE_PAGES} ${archive})]=])
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackPages.cmake)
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
  string(APPEND CPACK_PACKAGE_DESCRIPTION "

This package holds the programs linked statically against musl, which need
no shared library. It takes the place of ${FILTERS_PACKAGE_NAME}, the same
programs linked against the GNU C library.")
endif()

include(CPack)
