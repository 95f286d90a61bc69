# Sourced by the scripts that read what a build settled. fact BUILD_DIR KEY
# writes the value of KEY in BUILD_DIR/facts.txt, which the build writes one
# KEY=VALUE a line (docs/building.md), and fails where it has none. A list
# (programs, commands, pages) is one line of names apart by spaces.
fact() {
    sed -n "s/^$2=//p" "$1/facts.txt" | grep . \
        || { echo "no $2 in $1/facts.txt" >&2; return 1; }
}
