# Run by CPack after its staging install: a Debian package carries its
# copyright file and its changelog (compressed with gzip -9n) in
# /usr/share/doc/<package>, and lintian's overrides for it in
# /usr/share/lintian/overrides/<package>. The texts are packaging/copyright,
# packaging/changelog and packaging/lintian-overrides, named by
# CPACK_FILTERS_COPYRIGHT, CPACK_FILTERS_CHANGELOG and
# CPACK_FILTERS_LINTIAN_OVERRIDES; any package made from this tree gets the
# same.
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
set(doc "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${prefix}/share/doc/${package}")
set(overrides "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${prefix}/share/lintian/overrides")

file(MAKE_DIRECTORY "${doc}" "${overrides}")
file(COPY_FILE "${CPACK_FILTERS_COPYRIGHT}" "${doc}/copyright")
file(COPY_FILE "${CPACK_FILTERS_CHANGELOG}" "${doc}/changelog")
file(COPY_FILE "${CPACK_FILTERS_LINTIAN_OVERRIDES}" "${overrides}/${package}")
file(CHMOD "${doc}/copyright" "${doc}/changelog" "${overrides}/${package}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
execute_process(COMMAND gzip -9nf "${doc}/changelog" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip failed on ${doc}/changelog")
endif()
