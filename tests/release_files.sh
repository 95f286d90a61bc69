#!/bin/sh
# Checks the files that tools/release made in DIST_DIR from the tree
# SOURCE_DIR: the six files and SHA256SUMS, the source archive (the files of
# the commit, with its time, or without git the tree's), the folder each
# archive holds (the install tree of BUILD_DIR as packaged: names, modes,
# owners, the sources' time), the commands in each (the programs and
# zentai, as the facts file of BUILD_DIR lists them: static, for
# the right machine, and converting), and the two Debian packages of the
# static programs: their fields, files, lintian, and an install into a scratch
# root, also over the glibc package made by cpack in BUILD_DIR.
# Usage: release_files.sh DIST_DIR SOURCE_DIR BUILD_DIR
set -eu
dist=$1 source=$2 build=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
export LC_ALL=C TZ=UTC
. "$(dirname "$0")/expected_tree.sh"
package_scratch
read_facts "$build"

# The sources: with git, the commit's files and time; without (an unpacked
# source archive), the files of the tree but those under the top folders
# that builds and releases write (build/, build-*/ and dist/), and the
# newest one's time.
if [ -e "$source/.git" ]; then
    epoch=$(git -C "$source" log -1 --format=%ct)
    git -C "$source" ls-tree -r --name-only HEAD | LC_ALL=C sort >"$tmp/sources"
    source_file() { git -C "$source" show "HEAD:$1"; }
else
    (cd "$source" && find . \( -path ./build -o -path './build-*' -o -path ./dist \) -prune -o -type f -print) \
        | sed 's|^\./||' | LC_ALL=C sort >"$tmp/sources"
    epoch=$(cd "$source" && xargs -d '\n' stat -c %Y <"$tmp/sources" | sort -n | tail -n 1)
    source_file() { cat "$source/$1"; }
fi
stem=$package-$version

# The files, and SHA256SUMS listing each of them.
cat > "$tmp/want" <<LIST
$stem-linux-aarch64.tar.gz
$stem-linux-x86_64.tar.gz
$stem-windows-x86_64.zip
$stem.tar.gz
${static_package}_${version}_amd64.deb
${static_package}_${version}_arm64.deb
LIST
cut -c67- "$dist/SHA256SUMS" > "$tmp/got"
diff -u "$tmp/want" "$tmp/got" || fail "SHA256SUMS does not list the six files above"
(cd "$dist" && sha256sum --quiet -c SHA256SUMS) || fail "sha256sum -c SHA256SUMS failed"

# The source archive: the files of the sources, in the folder $stem, owned
# by 0/0, with the sources' time; gzip -n, with no name and no time of its
# own (bytes 4 to 8 of the header).
src=$dist/$stem.tar.gz
[ "$(od -An -tx1 -j3 -N5 "$src" | tr -d ' ')" = 0000000000 ] || fail "$src: a name or a time in its gzip header"
tar -tzf "$src" | grep -v '/$' | sed "s|^$stem/||" | LC_ALL=C sort >"$tmp/got"
diff -u "$tmp/sources" "$tmp/got" || fail "$src: files other than the sources'"
tar -tvzf "$src" | awk -v s="$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M')" '$2 != "root/root" && $2 != "0/0" || $4 " " $5 != s' >"$tmp/odd"
[ ! -s "$tmp/odd" ] || { cat "$tmp/odd" >&2; fail "$src: an owner other than root or a time other than the sources'"; }
tar -xzf "$src" -C "$tmp" "$stem/CMakeLists.txt"
source_file CMakeLists.txt | cmp -s - "$tmp/$stem/CMakeLists.txt" || fail "$src: CMakeLists.txt is not the sources'"

# The reference: the install tree of BUILD_DIR, which each archive's folder
# holds as packaged_tree says, its pages in the words of an archive.
umask 022
FILTERS_ARCHIVE_PAGES=1 cmake --install "$build" --prefix "$tmp/reference" >/dev/null
tree_listing "$tmp/reference" >"$tmp/reference.list"

stamp=$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M')
for platform in linux-x86_64 linux-aarch64; do
    tgz=$dist/$stem-$platform.tar.gz
    gzip -lv "$tgz" >/dev/null || fail "$tgz is not gzip"
    packaged_tree release <"$tmp/reference.list" >"$tmp/want"
    archive_listing "$tgz" "$stem-$platform" >"$tmp/got"
    diff -u "$tmp/want" "$tmp/got" || fail "$tgz: files or modes differ from the install tree's"
    tar -tvzf "$tgz" | awk -v s="$stamp" '$2 != "0/0" || $4 " " $5 != s' > "$tmp/odd"
    [ ! -s "$tmp/odd" ] || { cat "$tmp/odd" >&2; fail "$tgz: an owner other than 0/0 or a time other than $stamp"; }
    mkdir -p "$tmp/$platform"
    tar -xzf "$tgz" -C "$tmp/$platform"
    top=$tmp/$platform/$stem-$platform
    (cd "$tmp/reference" && find . -type f ! -path './bin/*') | while read -r f; do
        cmp -s "$tmp/reference/$f" "$top/$f" || fail "$tgz: $f differs from the install tree's"
    done
    # Unpacked into a prefix whose folders exist, private and old, it
    # leaves their modes alone, and the times of those that gain no entry.
    # The manual pages' folders are those of the pages (man1, ja/man1, ...).
    home=$tmp/home-$platform old=$(date -d '2001-02-03 04:05' +%s)
    sections=$(for page in $pages; do echo "/share/man/${page%/*}"; done | sort -u)
    for d in /bin /share/doc $sections; do mkdir -p "$home$d"; done
    find "$home" -type d -exec chmod 700 {} + -exec touch -d "@$old" {} +
    tar -xzf "$tgz" -C "$home" --strip-components=1
    for d in "" /share /share/man; do
        [ "$(stat -c '%A %Y' "$home$d")" = "drwx------ $old" ] \
            || fail "$tgz: unpacked into a prefix, it changed the mode or time of ${d:-the prefix}"
    done
    for d in /bin /share/doc $sections; do
        [ "$(stat -c %A "$home$d")" = drwx------ ] || fail "$tgz: unpacked into a prefix, it changed the mode of $d"
    done
done

zip=$dist/$stem-windows-x86_64.zip
packaged_tree windows <"$tmp/reference.list" >"$tmp/want"
archive_listing "$zip" "$stem-windows-x86_64" >"$tmp/got"
diff -u "$tmp/want" "$tmp/got" || fail "$zip: files or modes differ from the install tree's"
# A zip keeps times to two seconds, and zip rounds an odd second up.
# zipinfo -T: the time as yyyymmdd.hhmmss.
zstamp=$(date -u -d "@$(((epoch + 1) / 2 * 2))" '+%Y%m%d.%H%M%S')
zipinfo -T "$zip" | awk -v s="$zstamp" 'NF == 8 && $1 ~ /^[-d]/ && $7 != s' > "$tmp/odd"
[ ! -s "$tmp/odd" ] || { cat "$tmp/odd" >&2; fail "$zip: a time other than $zstamp"; }
unzip -q "$zip" -d "$tmp/windows"
windows=$tmp/windows/$stem-windows-x86_64
for p in $commands; do
    exe=$windows/bin/$p.exe
    # A PE32+ image for x86-64 (machine 0x8664) of the console subsystem (3).
    pe=$(od -An -tu4 -j60 -N4 "$exe" | tr -d ' ')
    [ "$(od -An -c -j"$pe" -N4 "$exe" | tr -d ' ')" = 'PE\0\0' ] || fail "$p.exe is not a PE image"
    [ "$(od -An -tx2 -j$((pe + 4)) -N2 "$exe" | tr -d ' ')" = 8664 ] || fail "$p.exe is not for x86-64"
    [ "$(od -An -tu2 -j$((pe + 24 + 68)) -N2 "$exe" | tr -d ' ')" = 3 ] || fail "$p.exe is not a console program"
done
# Each manual page as plain UTF-8 text (NAME.ja.txt for a Japanese one):
# the page's NAME line, with no formatting left in it.
for page in $pages; do
    p=$(basename "$page") && p=${p%.*}
    case $page in ja/*) txt=$p.ja.txt ;; *) txt=$p.txt ;; esac
    grep -q "^ *$p - " "$windows/$docdir/$txt" || fail "$txt holds no NAME line of $p"
    ! grep -q "$(printf '[\b\033]')" "$windows/$docdir/$txt" || fail "$txt holds terminal formatting"
    iconv -f UTF-8 -t UTF-8 "$windows/$docdir/$txt" >/dev/null 2>&1 || fail "$txt is not UTF-8"
done

# The Linux commands: static, for their machine, at most 32 KiB, and
# converting (the AArch64 ones under qemu-aarch64, through scripts named as
# the commands).
. "$(dirname "$0")/installed_programs.sh"
check_static() {  # folder, machine as readelf names it
    sh "$(dirname "$0")/static_programs.sh" "$build" "$1" "$2" || fail "$1: not the static programs"
}
check_static "$tmp/linux-x86_64/$stem-linux-x86_64/bin" 'Advanced Micro Devices X86-64'
check_installed_programs "$tmp/linux-x86_64/$stem-linux-x86_64/bin" "$build"
aarch64_bin=$tmp/linux-aarch64/$stem-linux-aarch64/bin
check_static "$aarch64_bin" AArch64
mkdir "$tmp/qemu"
for p in $commands; do
    printf '#!/bin/sh\nexec qemu-aarch64 %s/%s "$@"\n' "$aarch64_bin" "$p" > "$tmp/qemu/$p"
    chmod +x "$tmp/qemu/$p"
done
check_installed_programs "$tmp/qemu" "$build"

# The packages of the static programs.
for arch in amd64 arm64; do
    deb=$dist/${static_package}_${version}_$arch.deb
    field() { deb_field "$deb" "$1"; }
    [ "$(field Package)" = "$static_package" ] || fail "$deb: Package: $(field Package)"
    [ "$(field Architecture)" = "$arch" ] || fail "$deb: Architecture: $(field Architecture)"
    [ "$(field Version)" = "$version" ] || fail "$deb: Version: $(field Version)"
    [ "$(field Conflicts)" = "$package" ] || fail "$deb: Conflicts: $(field Conflicts)"
    [ "$(field Replaces)" = "$package" ] || fail "$deb: Replaces: $(field Replaces)"
    [ -z "$(field Depends)" ] || fail "$deb: Depends: $(field Depends), for static programs"
    packaged_tree deb "$static_package" <"$tmp/reference.list" >"$tmp/want"
    deb_listing "$deb" >"$tmp/got"
    diff -u "$tmp/want" "$tmp/got" || fail "$deb: files or modes differ from the install tree's"
    # The same commands as the archive for this machine.
    case $arch in amd64) platform=linux-x86_64 ;; arm64) platform=linux-aarch64 ;; esac
    dpkg-deb -x "$deb" "$tmp/deb-$arch"
    for p in $commands; do
        cmp -s "$tmp/deb-$arch/usr/bin/$p" "$tmp/$platform/$stem-$platform/bin/$p" \
            || fail "$deb: $p differs from the one in $stem-$platform.tar.gz"
    done
    # Its pages name its folder of the examples alone.
    for page in $pages; do
        gzip -dc "$tmp/deb-$arch/usr/$mandir/$page.gz" >"$tmp/page"
        [ "$(page_folders "$tmp/page")" = "/usr/$docdir/examples" ] \
            || fail "$deb: $page names the examples' folder as '$(page_folders "$tmp/page")'"
    done
    dpkg-deb -c "$deb" | awk -v s="$stamp" '$4 " " $5 != s' > "$tmp/odd"
    [ ! -s "$tmp/odd" ] || { cat "$tmp/odd" >&2; fail "$deb: a time other than $stamp"; }
    lintian --display-info --pedantic --display-experimental \
        --fail-on error,warning,info,pedantic,experimental "$deb" >"$tmp/lintian" 2>&1 \
        || { cat "$tmp/lintian" >&2; fail "lintian: $deb"; }
done

# Installed on its own, then over the glibc package, which it replaces.
# (The arm64 one is for another machine than this.)
static=$dist/${static_package}_${version}_amd64.deb
root=$tmp/root
make_dpkg_root "$root"
scratch_dpkg "$root" -i "$static" </dev/null >"$tmp/dpkg.log" 2>&1 \
    || { cat "$tmp/dpkg.log" >&2; fail "dpkg -i of the static package failed on an empty system"; }
check_installed_programs "$root/usr/bin" "$build"
scratch_dpkg "$root" -r "$static_package" </dev/null >"$tmp/dpkg.log" 2>&1 \
    || { cat "$tmp/dpkg.log" >&2; fail "dpkg -r $static_package failed"; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/glibc" >"$tmp/cpack.log" 2>&1 \
    || { cat "$tmp/cpack.log" >&2; fail "cpack of the glibc package failed"; }
arch=$(dpkg --print-architecture)
glibc=$(echo "$tmp/glibc/$package"_*_"$arch".deb)
dpkg_root_knows "$root" "libc6:$arch"
scratch_dpkg "$root" -i "$glibc" </dev/null \
    >"$tmp/dpkg.log" 2>&1 || { cat "$tmp/dpkg.log" >&2; fail "dpkg -i of the glibc package failed"; }
scratch_dpkg "$root" -i "$static" </dev/null >"$tmp/dpkg.log" 2>&1 \
    || { cat "$tmp/dpkg.log" >&2; fail "dpkg -i of the static package over the glibc one failed"; }
[ "$(dpkg-query --root="$root" -W -f='${db:Status-Status}' "$package" 2>/dev/null)" != installed ] \
    || fail "the glibc package is still installed beside the static one"
check_static "$root/usr/bin" 'Advanced Micro Devices X86-64'
check_installed_programs "$root/usr/bin" "$build"
echo "release files OK: $(cut -c67- "$dist/SHA256SUMS" | tr '\n' ' ')"
