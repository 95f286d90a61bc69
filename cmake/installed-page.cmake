# Run by cmake --install for each page (installed_page): the page `source`
# as `folder`/`name`, where the line after `.\" Named by the install` gives
# way to this install's `docdir`/examples (relative folders are under the
# prefix) and the lines from `.\" In the archives' pages only` to the next
# comment go; with FILTERS_ARCHIVE_PAGES set (tools/release, CPack's
# .tar.gz: unpacked anywhere), only those comments go.
foreach(path folder docdir)
  if(NOT IS_ABSOLUTE "${${path}}")
    set(${path} "${CMAKE_INSTALL_PREFIX}/${${path}}")
  endif()
endforeach()
file(READ "${source}" text)
set(comment "\n\\.\\\\\" ")
if("$ENV{FILTERS_ARCHIVE_PAGES}")
  string(REGEX REPLACE "${comment}(Named by the install|In the archives' pages only|\\(end)[^\n]*" "" text "${text}")
else()
  # It may break after each / and - (a Nix store folder alone takes 65
  # columns), unadjusted, then as the page adjusts (groff's b by default).
  string(REPLACE "\\" "\\e" examples "${docdir}/examples")
  string(REPLACE "\"" "\\(dq" examples "${examples}")
  string(REPLACE " " "\\ " examples "${examples}")
  string(REPLACE "-" "\\-\\:\\%" examples "${examples}")
  string(REPLACE "/" "/\\:\\%" examples "${examples}")
  string(REGEX MATCH "\n\\.ad [a-z]" adjust "${text}\n.ad b")
  string(REGEX MATCH "${comment}Named by the install[^\n]*\n[^\n]*" named "${text}")
  if(named)
    string(REPLACE "${named}" "\n.na\n.I \"\\%${examples}\"\n.br${adjust}" text "${text}")
  endif()
  string(REGEX REPLACE "${comment}In the archives' pages only[^\n]*((\n[^.\n][^\n]*)|(\n\\.[^\\\n][^\n]*))*${comment}[^\n]*"
         "" text "${text}")
endif()
message(STATUS "Installing: $ENV{DESTDIR}${folder}/${name}")
file(WRITE "$ENV{DESTDIR}${folder}/${name}" "${text}")
file(CHMOD "$ENV{DESTDIR}${folder}/${name}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${folder}/${name}")
