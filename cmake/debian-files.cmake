# Run by CPack after its staging install, for the Debian package only: the
# install tree as Debian policy wants it in a package. The manual pages and
# the changelog are compressed with gzip -9n; the changelog moves to the
# package's own folder in /usr/share/doc, with the copyright file in place
# of LICENSE; lintian's overrides go to /usr/share/lintian/overrides. The
# texts are those named by CPACK_FILTERS_COPYRIGHT and
# CPACK_FILTERS_LINTIAN_OVERRIDES (where @DOCDIR@ stands for the installed
# documents' folder); CPACK_FILTERS_DOC_DIR and CPACK_FILTERS_MAN_DIR are
# the installed documents' and manual pages' folders under the prefix.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
if(CPACK_DEBIAN_PACKAGE_NAME)
  set(package "${CPACK_DEBIAN_PACKAGE_NAME}")
else()
  string(TOLOWER "${CPACK_PACKAGE_NAME}" package)
endif()
set(prefix "${CPACK_PACKAGING_INSTALL_PREFIX}")
if(prefix STREQUAL "")
  set(prefix /usr)
endif()
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${prefix}")
set(installed "${root}/${CPACK_FILTERS_DOC_DIR}")
set(doc "${root}/share/doc/${package}")
set(overrides "${root}/share/lintian/overrides")

function(gzip file)
  execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${file}")
  endif()
endfunction()

file(GLOB_RECURSE pages "${root}/${CPACK_FILTERS_MAN_DIR}/*.[1-9]")
foreach(page IN LISTS pages)
  gzip("${page}")
endforeach()

file(MAKE_DIRECTORY "${doc}" "${overrides}")
file(REMOVE "${installed}/LICENSE")
file(RENAME "${installed}/changelog" "${doc}/changelog")
gzip("${doc}/changelog")
file(COPY_FILE "${CPACK_FILTERS_COPYRIGHT}" "${doc}/copyright")
# lintian names a package's files by their paths without the leading '/'.
file(READ "${CPACK_FILTERS_LINTIAN_OVERRIDES}" text)
string(REGEX REPLACE "^/" "" docdir "${prefix}/${CPACK_FILTERS_DOC_DIR}")
string(REPLACE "@DOCDIR@" "${docdir}" text "${text}")
file(WRITE "${overrides}/${package}" "${text}")
file(CHMOD "${doc}/copyright" "${overrides}/${package}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
