# Sourced by the install tests: one conversion by each program installed in
# the folder $1, checked byte for byte, and the same conversion by each
# other command installed there, which runs the programs by name (the
# long-text companion: the names of $2/commands.txt that $2/programs.txt
# does not list, $2 a build folder). Each runs through $FILTER_RUNNER
# where it is set (a cross build's emulator). Needs the caller's fail().
check_installed_programs() {
    bin=$1
    companions=$(grep -vxF -f "$2/programs.txt" "$2/commands.txt" || true)
    for case in "TREVOLK|\033\$B\$\"\033(B\n|82 a0 0d 0a" \
                "BALDORN|\244\242\216\261\n|82 a0 b1 0d 0a" \
                "WISPANE|a<b>c</b>d\n|61 20 63 20 64 0d 0a"; do
        name=${case%%|*} rest=${case#*|}
        input=${rest%%|*} want=${rest#*|}
        got=$(printf "$input" | ${FILTER_RUNNER:-} "$bin/$name" 2>/dev/null | od -An -tx1 | tr -s ' \n' '  ' | sed 's/^ //; s/ $//')
        [ "$got" = "$want" ] || fail "installed $name gave '$got', expected '$want'"
        for companion in $companions; do
            got=$(printf "$input" | ${FILTER_RUNNER:-} "$bin/$companion" "$name" | od -An -tx1 | tr -s ' \n' '  ' | sed 's/^ //; s/ $//')
            [ "$got" = "$want" ] || fail "installed $companion $name gave '$got', expected '$want'"
        done
    done
}
