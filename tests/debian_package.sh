#!/bin/sh
# Builds the packages with cpack from a finished build, then checks the
# Debian package: its file list and control fields, a dpkg install into a
# scratch root (with libc6 known there, so that Depends is satisfied as on a
# real system, and refused where it is not), conversions run from that root,
# its manual pages, its copyright file and changelog, lintian's verdict where
# lintian is installed, and removal. The .tar.gz must hold the install tree.
# A cross build's package (C_COMPILER names its machine) is checked as far
# as this machine can: it skips, saying why, where dpkg-shlibdeps lacks the
# target's libc6, and before the install, which dpkg makes only on a machine
# of the package's architecture. It skips, saying why, where the install
# folders are absolute, which a .deb cannot hold, and where dpkg's tools,
# lintian or man-db's man (which lintian runs too) are missing.
# Usage: debian_package.sh BUILD_DIR C_COMPILER
set -eu
build=$1 compiler=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
. "$(dirname "$0")/expected_tree.sh"
package_scratch
read_facts "$build"
for folder in "$bindir" "$mandir" "$docdir"; do
    case $folder in /*) echo "SKIP: the install folder $folder is absolute, which a .deb cannot hold"; exit 77 ;; esac
done
skip_without dpkg-deb dpkg-shlibdeps lintian man groff
skip_unless_man_db
umask 022

# A cross build's package (one whose programs run through FILTER_RUNNER) is
# for its target, which dpkg-architecture names from the compiler's triplet.
here=$(dpkg --print-architecture)
arch=$here
if [ -n "${FILTER_RUNNER:-}" ]; then
    arch=$(dpkg-architecture -t "$("$compiler" -dumpmachine)" -qDEB_HOST_ARCH 2>/dev/null) \
        || fail "no Debian architecture for $compiler"
fi
# dpkg-shlibdeps finds the package's Depends in dpkg's record of the
# target's C library, which only Debian's multiarch package holds.
dpkg-query -W -f='${Status}' "libc6:$arch" 2>/dev/null | grep -q 'ok installed' \
    || { echo "SKIP: no libc6:$arch installed, from which dpkg-shlibdeps takes the package's Depends"; exit 77; }

cpack --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 \
    || { cat "$tmp/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$tmp/out/$package"_*_"$arch".deb) || fail "no .deb for $arch"
tgz=$(ls "$tmp/out/$package"-*.tar.gz) || fail "no .tar.gz"

# Its files: the install tree as a Debian package holds it, owned by root.
cmake --install "$build" --prefix "$tmp/reference" >/dev/null
tree_listing "$tmp/reference" | packaged_tree deb "$package" >"$tmp/want"
deb_listing "$deb" >"$tmp/got"
diff -u "$tmp/want" "$tmp/got" || fail "package files differ from the install tree's"
dpkg-deb -c "$deb" | awk '$2 != "root/root"' >"$tmp/odd"
[ ! -s "$tmp/odd" ] || { cat "$tmp/odd" >&2; fail "package files not owned by root"; }

# Control fields.
field() { deb_field "$deb" "$1"; }
[ "$(field Package)" = "$package" ] || fail "Package: $(field Package)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = utils ] || fail "Section: $(field Section)"
[ "$(field Priority)" = optional ] || fail "Priority: $(field Priority)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
field Maintainer | grep -Eq '^[^<]+ <[^@>]+@[^>]+>$' || fail "Maintainer: $(field Maintainer)"
field Depends | grep -Eq '^libc6 \(>= [0-9.]+\)$' || fail "Depends: $(field Depends)"
field Description | head -n 1 | grep -q 'Shift-JIS' || fail "Description has no summary"
[ "$(field Description | wc -l)" -gt 1 ] || fail "Description has no long text"
dpkg-deb -I "$deb" | grep -q ' md5sums' || fail "no md5sums in the control archive"

# lintian: no error and no warning at any level, and
# none of the hardening and size tags that the build settles (immediate
# binding, .comment stripped) at the informational level either. The only
# overrides are for the sample inputs, which are in national encodings on
# purpose.
lintian --display-info --pedantic --display-experimental --fail-on error,warning "$deb" \
    >"$tmp/lintian.log" 2>&1 || { cat "$tmp/lintian.log" >&2; fail "lintian found errors or warnings"; }
if grep -E 'hardening-no-bindnow|hardening-no-relro|binary-has-unneeded-section' "$tmp/lintian.log" >&2; then
    fail "lintian: the programs lost their hardening or keep .comment"
fi
# Shown overrides count for --fail-on, hence a second run.
lintian --show-overrides "$deb" 2>/dev/null | grep '^O: ' > "$tmp/got" || true
# One for each example of the programs' folders that is not UTF-8 text.
for p in $programs; do
    for f in "$(fact "$build" "$p.folder")"/examples/*; do
        iconv -f UTF-8 -t UTF-8 "$f" >/dev/null 2>&1 ||
            echo "O: $package: national-encoding [usr/$docdir/examples/${f##*/}]"
    done
done | LC_ALL=C sort >"$tmp/want"
diff -u "$tmp/want" "$tmp/got" || fail "lintian overrides other tags than the samples' encodings"

# The manual pages inside, in English and in Japanese, are gzip files that
# man renders, with the NAME line of their command, and that name the
# package's folder of the examples, and no other.
dpkg-deb -x "$deb" "$tmp/x"
for page in $pages; do
    p=$(basename "$page") && name=${p%.*}
    gzip -t "$tmp/x/usr/$mandir/$page.gz" || fail "$page.gz is not gzip"
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$tmp/x/usr/$mandir/$page.gz" \
        >"$tmp/man.out" 2>"$tmp/man.err" || fail "man -l $page.gz failed"
    [ ! -s "$tmp/man.err" ] || { cat "$tmp/man.err" >&2; fail "man warned on $page.gz"; }
    grep -q "^ *$name - " "$tmp/man.out" || fail "$page.gz renders no NAME line of $name"
    gzip -dc "$tmp/x/usr/$mandir/$page.gz" >"$tmp/page"
    [ "$(page_folders "$tmp/page")" = "/usr/$docdir/examples" ] \
        || fail "$page.gz names the examples' folder as '$(page_folders "$tmp/page")', not /usr/$docdir/examples"
done

# The copyright file is the machine-readable one of the sources, naming the
# MIT licence; the changelog is gzip -9n (no name, no time stamp) and its
# latest entry is the package's version.
doc=$tmp/x/usr/share/doc/$package
source=$(dirname "$0")/..
cmp -s "$doc/copyright" "$source/packaging/copyright" || fail "copyright differs from packaging/copyright"
head -n 1 "$doc/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' \
    || fail "copyright is not in the machine-readable format"
grep -q '^License: Expat$' "$doc/copyright" || fail "copyright names no MIT (Expat) licence"
gzip -t "$doc/changelog.gz" || fail "changelog.gz is not gzip"
# Bytes 4 to 9 of a gzip header: the flags (FNAME is 0x08), the time stamp,
# and 0x02 for the slowest, best compression.
[ "$(od -An -tx1 -j3 -N6 "$doc/changelog.gz" | tr -d ' ')" = 000000000002 ] \
    || fail "changelog.gz is not gzip -9n (a name, a time stamp or another level)"
gzip -dc "$doc/changelog.gz" | cmp -s - "$source/packaging/changelog" || fail "changelog.gz differs from packaging/changelog"
[ "$(gzip -dc "$doc/changelog.gz" | dpkg-parsechangelog -l - -S Version)" = "$(field Version)" ] \
    || fail "the changelog's latest version is not the package's $(field Version)"

# The .tar.gz holds the install tree under one top folder.
tree_listing "$tmp/reference" | packaged_tree archive >"$tmp/want"
archive_listing "$tgz" "$(basename "$tgz" .tar.gz)" >"$tmp/got"
diff -u "$tmp/want" "$tmp/got" || fail ".tar.gz files differ from the install tree's"

if [ "$arch" != "$here" ]; then
    echo "SKIP: the rest installs the package with dpkg, which takes a package for $arch only on"
    echo "an $arch machine; the files, fields, pages and lintian's verdict were checked"
    exit 77
fi

# dpkg install into a scratch root whose database knows only libc6.
root=$tmp/root
make_dpkg_root "$root" "libc6:$arch"
scratch_dpkg "$root" -i "$deb" </dev/null >"$tmp/dpkg.log" 2>&1 \
    || { cat "$tmp/dpkg.log" >&2; fail "dpkg -i failed"; }
! grep -qi 'warning\|error' "$tmp/dpkg.log" || { cat "$tmp/dpkg.log" >&2; fail "dpkg -i complained"; }
[ "$(dpkg-query --root="$root" -W -f='${Status}' "$package")" = "install ok installed" ] \
    || fail "package not installed in the scratch root"

. "$(dirname "$0")/installed_programs.sh"
check_installed_programs "$root/usr/bin" "$build"

scratch_dpkg "$root" -r "$package" </dev/null >"$tmp/dpkg.log" 2>&1 \
    || { cat "$tmp/dpkg.log" >&2; fail "dpkg -r failed"; }
left=$(find "$root" -path "$root/var" -prune -o ! -type d -print)
[ -z "$left" ] || fail "dpkg -r left files behind: $left"

# Where libc6 is not installed, dpkg refuses to configure the package.
bare=$tmp/bare
make_dpkg_root "$bare"
if scratch_dpkg "$bare" -i "$deb" </dev/null >"$tmp/dpkg.log" 2>&1; then
    fail "dpkg -i succeeded without libc6"
fi
grep -q 'libc6' "$tmp/dpkg.log" || { cat "$tmp/dpkg.log" >&2; fail "dpkg -i failed, not for libc6"; }
echo "Debian package OK: $(basename "$deb")"
