# Sourced by the install, package and release tests. The tree that
# `cmake --install` makes is the reference; every other form of it (the
# CPack archive, the Debian packages, the release archives) differs from it
# only as packaged_tree writes here. A listing has one line per file or
# folder under the top: its mode as ls writes it, and its path.

. "$(dirname "$0")/facts.sh"

# read_facts BUILD_DIR: what the build settled of its install and packages,
# from its facts file, in the variables package, static_package, version,
# bindir, mandir, docdir, and the lists programs, commands (all of bin),
# pages (each manual page under mandir, man1/TREVOLK.1, ja/man1/TREVOLK.1)
# and install_license (ON or OFF: whether LICENSE is installed).
read_facts() {
    for key in package static_package version bindir mandir docdir programs commands pages install_license; do
        value=$(fact "$1" "$key") || exit 1
        eval "$key=\$value"
    done
}

# package_scratch: the scratch folder $tmp, removed at exit, which is also
# TMPDIR for the tools run from here on (lintian leaves files there), and
# the system folders on PATH, where dpkg's tools stand.
package_scratch() {
    tmp=$(mktemp -d)
    trap 'rm -rf "$tmp"' EXIT
    TMPDIR=$tmp
    PATH=$PATH:/usr/local/sbin:/usr/sbin:/sbin
    export TMPDIR PATH
}

# skip_without TOOL...: ends the test as skipped (status 77, for ctest)
# where a tool it needs is not installed.
skip_without() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: no $tool on this machine"; exit 77; }
    done
}

# skip_unless_man_db: ends the test as skipped where `man` is not man-db's
# (mandoc's, say), whose options (-L, -w, --warnings) the tests use.
skip_unless_man_db() {
    man --version 2>/dev/null | grep -q '^man [0-9]' || { echo "SKIP: man is not man-db's"; exit 77; }
}

# page_folders PAGE: each folder of the examples (a path ending in
# /examples) that the manual page PAGE names, once, its escapes undone.
page_folders() {
    sed -e 's/\\[:%&]//g' -e 's/\\-/-/g' "$1" | grep -o '[^ "]*/examples\b' | LC_ALL=C sort -u
}

# tree_listing DIR: the listing of the tree under DIR, sorted by path.
tree_listing() {
    (cd "$1" && find . -mindepth 1 -printf '%M %P\n') | LC_ALL=C sort -k2
}

# deb_listing DEB: the listing of the files in the Debian package DEB.
deb_listing() {
    dpkg-deb -c "$1" | awk '{ sub(/^\.\//, "", $6); sub(/\/$/, "", $6); if ($6 != "") print $1, $6 }' \
        | LC_ALL=C sort -k2
}

# packaged_tree FORM [PACKAGE]: the reference listing on standard input, as
# FORM holds it, for the folders that read_facts gave.
#   archive  CPack's .tar.gz: the same tree.
#   release  the Linux release archives: the same files, and no folder, so
#            that unpacking one into a prefix leaves the folders there alone.
#   windows  the Windows zip: no folder either, the programs end in .exe,
#            and the manual pages are plain text beside the other documents,
#            NAME.txt, and NAME.ja.txt for a Japanese one (under ja/).
#   deb      the Debian package PACKAGE: the tree under usr/, the manual
#            pages compressed, the changelog compressed in the package's
#            own documents' folder with the copyright file in place of
#            LICENSE, and lintian's overrides.
packaged_tree() {
    docs=$docdir
    case $1 in
    archive) cat ;;
    release) grep -v '^d' ;;
    windows)
        grep -v '^d' | sed -e 's|^\(-[^ ]* bin/.*\)$|\1.exe|' \
            -e "s|^\\([^ ]*\\) $mandir/man[1-9]/\\(.*\\)\\.[1-9]\$|\\1 $docs/\\2.txt|" \
            -e "s|^\\([^ ]*\\) $mandir/ja/man[1-9]/\\(.*\\)\\.[1-9]\$|\\1 $docs/\\2.ja.txt|" ;;
    deb)
        own=share/doc/$2
        {
            sed -e "s|^\\([^ ]* $mandir/.*\\.[1-9]\\)\$|\\1.gz|" \
                -e "\\| $docs/LICENSE\$|d; \\| $docs/changelog\$|d"
            echo "drwxr-xr-x $own"
            echo "-rw-r--r-- $own/changelog.gz"
            echo "-rw-r--r-- $own/copyright"
            echo "drwxr-xr-x share/lintian"
            echo "drwxr-xr-x share/lintian/overrides"
            echo "-rw-r--r-- share/lintian/overrides/$2"
        } | sed 's| | usr/|'
        echo "drwxr-xr-x usr" ;;
    esac | LC_ALL=C sort -u -k2
}

# archive_listing FILE TOP: the listing of the .tar.gz or .zip FILE, whose
# entries all stand in the folder TOP (any other is listed as "outside").
archive_listing() {
    case $1 in
    *.zip) zipinfo "$1" | awk 'NF == 9 && $1 ~ /^[-d]/ { print $1, $9 }' ;;
    *) tar -tvzf "$1" | awk '{ print $1, $6 }' ;;
    esac | awk -v top="$2/" '{
        path = $2
        if (index(path, top) == 1) path = substr(path, length(top) + 1); else path = "outside " path
        sub(/\/$/, "", path)
        if (path != "") print $1, path
    }' | LC_ALL=C sort -k2
}

# make_dpkg_root DIR [PACKAGE...]: a system for dpkg in DIR on which only
# the packages named are installed (dpkg_root_knows), or none.
# dpkg_root_knows DIR PACKAGE: the system in DIR records PACKAGE as
# installed, as dpkg knows it on this machine, with none of its files: the
# libc6 that a package's Depends asks for.
# scratch_dpkg DIR ARG...: dpkg run on the system in DIR and nowhere else:
# its database and its log are DIR's (dpkg --root alone would still log
# to this machine's /var/log/dpkg.log), and it runs as another user than
# root where it must.
make_dpkg_root() {
    mkdir -p "$1/var/lib/dpkg/info" "$1/var/lib/dpkg/updates" "$1/var/log"
    : > "$1/var/lib/dpkg/available"
    : > "$1/var/lib/dpkg/status"
    new_root=$1
    shift
    for known in "$@"; do dpkg_root_knows "$new_root" "$known"; done
}
dpkg_root_knows() {
    # The status file's records stand apart by a blank line.
    { dpkg-query -s "$2" && echo; } >>"$1/var/lib/dpkg/status"
    : > "$1/var/lib/dpkg/info/$2.list"
}
scratch_dpkg() {
    dpkg_root=$1
    shift
    set -- --root="$dpkg_root" --admindir="$dpkg_root/var/lib/dpkg" --log="$dpkg_root/var/log/dpkg.log" "$@"
    [ "$(id -u)" -eq 0 ] || set -- --force-not-root "$@"
    dpkg "$@"
}

# deb_field DEB FIELD: the control field FIELD of the package DEB.
deb_field() { dpkg-deb -f "$1" "$2"; }
