# Run by CPack after its staging install, for the Debian package only: the
# tree as Debian policy wants it. The manual pages (under the build's
# CPACK_FILTERS_MANDIR) and the changelog are compressed with gzip -9n; the
# changelog moves to the package's own folder in /usr/share/doc, with
# packaging/copyright in place of LICENSE; packaging/lintian-overrides, where
# @DOCDIR@ stands for the installed documents' folder (CPACK_FILTERS_DOCDIR),
# goes to /usr/share/lintian/overrides.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(package "${CPACK_DEBIAN_PACKAGE_NAME}")
# CPack's DEB generator sets it, /usr unless the build gives another.
set(prefix "${CPACK_PACKAGING_INSTALL_PREFIX}")
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${prefix}")
set(installed "${root}/${CPACK_FILTERS_DOCDIR}")
set(doc "${root}/share/doc/${package}")
set(overrides "${root}/share/lintian/overrides")

file(GLOB_RECURSE pages "${root}/${CPACK_FILTERS_MANDIR}/*.[1-9]")
file(MAKE_DIRECTORY "${doc}" "${overrides}")
file(REMOVE "${installed}/LICENSE")
file(RENAME "${installed}/changelog" "${doc}/changelog")
execute_process(COMMAND gzip -9nf ${pages} "${doc}/changelog" COMMAND_ERROR_IS_FATAL ANY)
file(COPY_FILE "${CMAKE_CURRENT_LIST_DIR}/../packaging/copyright" "${doc}/copyright")
# lintian names a package's files by their paths without the leading '/'.
file(READ "${CMAKE_CURRENT_LIST_DIR}/../packaging/lintian-overrides" text)
string(REGEX REPLACE "^/" "" installed_docdir "${prefix}/${CPACK_FILTERS_DOCDIR}")
string(REPLACE "@DOCDIR@" "${installed_docdir}" text "${text}")
file(WRITE "${overrides}/${package}" "${text}")
file(CHMOD "${doc}/copyright" "${overrides}/${package}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
