#!/bin/sh
# The version stands in project() of CMakeLists.txt, in the .TH line of
# every manual page, and at the head of packaging/changelog: all must be
# project()'s VERSION, so that no release ships two versions, beside the
# package's name of the build's facts file. The pages are those the build
# installs, found where cmake --install puts them with DESTDIR.
# Usage: one_version.sh BUILD_DIR SOURCE_DIR VERSION
set -eu
build=$1 source=$2 version=$3
. "$(dirname "$0")/facts.sh"
package=$(fact "$build" package)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

echo "$version" | grep -Eq '^[0-9]+\.[0-9]+\.[0-9]+$' || fail "project() gives the version '$version'"

DESTDIR=$tmp/root cmake --install "$build" >/dev/null
find "$tmp/root" -type f -name '*.[1-9]' | LC_ALL=C sort >"$tmp/pages"
[ -s "$tmp/pages" ] || fail "the install holds no manual page"
while read -r page; do
    # .TH NAME SECTION DATE "PACKAGE VERSION" "MANUAL"
    th=$(grep -m 1 '^\.TH ' "$page") || { fail "$(basename "$page") has no .TH line"; continue; }
    source_field=$(printf '%s\n' "$th" | sed -n 's/^\.TH [^ ]* [^ ]* [^ ]* "\([^"]*\)".*/\1/p')
    [ "$source_field" = "$package $version" ] \
        || fail "$(basename "$page"): .TH says '$source_field', not '$package $version'"
done <"$tmp/pages"

head=$(head -n 1 "$source/packaging/changelog")
case $head in
"$package ($version) "*) ;;
*) fail "packaging/changelog begins '$head', not the entry of $version" ;;
esac

[ "$failed" -eq 0 ] || exit 1
echo "one version, $version: project(), $(wc -l <"$tmp/pages") pages, the changelog"
