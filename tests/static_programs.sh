#!/bin/sh
# Checks that the commands of the build in BUILD_DIR (the programs and
# zentai, as its facts file lists them) are in FOLDER as
# static ELF programs for MACHINE (as readelf names it) of at most 32 KiB
# each.
# Usage: static_programs.sh BUILD_DIR FOLDER MACHINE
set -eu
build=$1 folder=$2 machine=$3
. "$(dirname "$0")/facts.sh"
commands=$(fact "$build" commands)
for p in $commands; do
    elf=$(readelf -hlW "$folder/$p") || { echo "FAIL: $folder/$p is not ELF" >&2; exit 1; }
    problem=""
    printf '%s\n' "$elf" | grep -q "Machine: *$machine\$" || problem="is not for $machine"
    ! printf '%s\n' "$elf" | grep -Eq 'INTERP|DYNAMIC' || problem="is not static"
    [ "$(stat -c %s "$folder/$p")" -le 32768 ] || problem="has more than 32 KiB"
    [ -z "$problem" ] || { echo "FAIL: $folder/$p $problem" >&2; exit 1; }
done
