# Run by CPack after its staging install, for the Debian package only: the
# install tree as Debian policy wants it in a package. The manual pages and
# the changelog are compressed with gzip -9n; the changelog moves to the
# package's own folder in /usr/share/doc, with the copyright file in place
# of LICENSE; lintian's overrides go to /usr/share/lintian/overrides. The
# texts are packaging/copyright and packaging/lintian-overrides (where
# @DOCDIR@ stands for the installed documents' folder); the installed
# folders are those of the build's facts file, CPACK_FILTERS_FACTS.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(package "${CPACK_DEBIAN_PACKAGE_NAME}")
set(prefix "${CPACK_PACKAGING_INSTALL_PREFIX}")
if(prefix STREQUAL "")
  set(prefix /usr)
endif()
file(STRINGS "${CPACK_FILTERS_FACTS}" facts)
foreach(fact IN LISTS facts)
  if(fact MATCHES "^(docdir|mandir)=(.*)")
    set(${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  endif()
endforeach()
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${prefix}")
set(installed "${root}/${docdir}")
set(doc "${root}/share/doc/${package}")
set(overrides "${root}/share/lintian/overrides")

file(GLOB_RECURSE pages "${root}/${mandir}/*.[1-9]")
file(MAKE_DIRECTORY "${doc}" "${overrides}")
file(REMOVE "${installed}/LICENSE")
file(RENAME "${installed}/changelog" "${doc}/changelog")
execute_process(COMMAND gzip -9nf ${pages} "${doc}/changelog" COMMAND_ERROR_IS_FATAL ANY)
file(COPY_FILE "${CMAKE_CURRENT_LIST_DIR}/../packaging/copyright" "${doc}/copyright")
# lintian names a package's files by their paths without the leading '/'.
file(READ "${CMAKE_CURRENT_LIST_DIR}/../packaging/lintian-overrides" text)
string(REGEX REPLACE "^/" "" installed_docdir "${prefix}/${docdir}")
string(REPLACE "@DOCDIR@" "${installed_docdir}" text "${text}")
file(WRITE "${overrides}/${package}" "${text}")
file(CHMOD "${doc}/copyright" "${overrides}/${package}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
