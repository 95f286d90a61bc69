# Sourced by the install, package and release tests. The tree that
# `cmake --install` makes is the reference; every other form of it (the
# CPack archive, the Debian packages, the release archives) differs from it
# only as packaged_tree writes here. A listing has one line per file or
# folder under the top: its mode as ls writes it, and its path.

# skip_without TOOL...: ends the test as skipped (status 77, for ctest)
# where a tool it needs is not installed.
skip_without() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: no $tool on this machine"; exit 77; }
    done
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
# FORM holds it.
#   archive  CPack's .tar.gz: the same tree.
#   release  the Linux release archives: the same files, and no folder, so
#            that unpacking one into a prefix leaves the folders there alone.
#   windows  the Windows zip: no folder either, the programs end in .exe,
#            and the manual pages are plain text (NAME.txt) beside the other
#            documents.
#   deb      the Debian package PACKAGE: the tree under usr/, the manual
#            pages compressed, the changelog compressed in the package's
#            own documents' folder with the copyright file in place of
#            LICENSE, and lintian's overrides.
packaged_tree() {
    docs=share/doc/japanese-text-filters
    case $1 in
    archive) cat ;;
    release) grep -v '^d' ;;
    windows)
        grep -v '^d' | sed -e 's|^\(-[^ ]* bin/.*\)$|\1.exe|' \
            -e "s|^\\([^ ]*\\) share/man/man[1-9]/\\(.*\\)\\.[1-9]\$|\\1 $docs/\\2.txt|" ;;
    deb)
        own=share/doc/$2
        {
            sed -e 's|^\([^ ]* share/man/man[1-9]/.*\.[1-9]\)$|\1.gz|' \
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

# make_dpkg_root DIR: an empty system for dpkg in DIR.
# scratch_dpkg DIR ARG...: dpkg run on the system in DIR and nowhere else:
# its database and its log are DIR's (dpkg --root alone would still log
# to this machine's /var/log/dpkg.log), and it runs as another user than
# root where it must.
make_dpkg_root() {
    mkdir -p "$1/var/lib/dpkg/info" "$1/var/lib/dpkg/updates" "$1/var/log"
    : > "$1/var/lib/dpkg/available"
    : > "$1/var/lib/dpkg/status"
}
scratch_dpkg() {
    dpkg_root=$1
    shift
    set -- --root="$dpkg_root" --admindir="$dpkg_root/var/lib/dpkg" --log="$dpkg_root/var/log/dpkg.log" "$@"
    [ "$(id -u)" -eq 0 ] || set -- --force-not-root "$@"
    dpkg "$@"
}
