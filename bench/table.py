"""Prints bench/run's results as Markdown tables.

Arguments: the work folder (hyperfine's JSON files, syscalls.txt), the folder
of the release programs, and the paths of iconv, nkf and sed.

Times are medians over all runs of all rounds. hyperfine starts every command itself, without a shell;
the ones that read input run under `redirect`, an extra exec that puts the
input file on standard input. Its cost is measured in the same run (the
baselines with and without it) and taken off: "net" is the median minus it.
The ratios are net times over the net time of the static glibc `return 0`.
"""
import json
import os
import statistics
import sys

work, bin_dir, iconv, nkf, sed = sys.argv[1:6]


def medians(group):
    """(command, median in µs) over the runs of all rounds of a group."""
    times = {}
    commands = []
    for name in sorted(os.listdir(work)):
        if not (name.startswith(group + ".") and name.endswith(".json")):
            continue
        with open(os.path.join(work, name)) as f:
            for r in json.load(f)["results"]:
                if r["command"] not in times:
                    commands.append(r["command"])
                times.setdefault(r["command"], []).extend(r["times"])
    return [(c, statistics.median(times[c]) * 1e6) for c in commands]


syscalls = {}
with open(os.path.join(work, "syscalls.txt")) as f:
    for line in f:
        key, count = line.split()
        syscalls[key] = int(count)


def size(path):
    return os.path.getsize(path)


def describe(command):
    """The command as a user would type it, without redirect and paths."""
    words = command.split()
    if words[0].endswith("/redirect"):
        words = words[3:]
    words[0] = os.path.basename(words[0])
    return " ".join(words)


def kib(path):
    return "%.1f KiB" % (size(path) / 1024)


print("| command | median (µs) | net (µs) | ratio to glibc `return 0` | program faster by | system calls | size |")
print("|---|---:|---:|---:|---:|---:|---:|")
for group in ("TREVOLK", "BALDORN", "WISPANE"):
    m = medians(group)
    direct_glibc, direct_musl, redirected_glibc, redirected_musl = (t for _, t in m[:4])
    overhead = redirected_musl - direct_musl
    baseline = direct_glibc
    program_net = m[4][1] - overhead
    rows = [
        ("static glibc `return 0`", direct_glibc, direct_glibc, "return0-glibc",
         os.path.join(work, "return0-glibc")),
        ("static musl `return 0`", direct_musl, direct_musl, "return0-musl",
         os.path.join(work, "return0-musl")),
    ]
    labels = {4: group, 5: group + "-iconv", 6: group + "-nkf"}
    if group == "WISPANE":
        labels[5] = group + "-sed"
    paths = {4: os.path.join(bin_dir, group), 5: iconv if group != "WISPANE" else sed, 6: nkf}
    for i in range(4, len(m)):
        rows.append(("`" + describe(m[i][0]) + "`", m[i][1], m[i][1] - overhead, labels[i], paths[i]))
    print("| **%s** (redirect's own cost: %.0f µs) | | | | | | |" % (group, overhead))
    for label, median, net, key, path in rows:
        faster = "" if key in ("return0-glibc", "return0-musl", group) else "%.1fx" % (net / program_net)
        static = "" if key.startswith("return0") or key == group else " (dynamic)"
        print("| %s | %.0f | %.0f | %.2f | %s | %s | %s%s |" % (
            label, median, net, net / baseline, faster, syscalls.get(key, ""), kib(path), static))

print()
print("Cost against the size of the input: the programs stop after 3000 counted bytes, which for")
print("TREVOLK and BALDORN are about twice as many bytes as their 3 KiB input holds.")
print()
print("| program | 3 KiB input, net (µs) | 64 KiB, net (µs) | 64 MiB, net (µs) | 64 MiB / 3 KiB | 64 MiB / 64 KiB | system calls 3 KiB / 64 KiB / 64 MiB |")
print("|---|---:|---:|---:|---:|---:|---:|")
m = medians("large")
overhead = m[3][1] - m[1][1]
for k, group in enumerate(("TREVOLK", "BALDORN", "WISPANE")):
    small, mid, big = (m[4 + 3 * k + j][1] - overhead for j in range(3))
    print("| %s | %.0f | %.0f | %.0f | %.2f | %.2f | %d / %d / %d |" % (
        group, small, mid, big, big / small, big / mid, syscalls[group], syscalls[group + "-64KiB"],
        syscalls[group + "-64MiB"]))
