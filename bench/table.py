"""Prints bench/run's results as Markdown tables.

Arguments: the mode (programs, long or outline), the work folder and the
names of the programs. The work folder holds
machine.txt, what the run was measured on, and for each program:
- programs: NAME.txt (output on a pipe), NAME-device.txt (on /dev/null) and
  NAME-sizes.txt (inputs of 3 KiB, 64 KiB and 64 MiB), a line for each
  command: median wall time (µs), its ratio to the group's first command,
  instructions, system calls, size of the program, the command;
- long: NAME-file.txt (output to a file), NAME-pipe.txt (to a pipe,
  pinned), NAME-pipe-unpinned.txt and NAME-null.txt (to /dev/null), a line
  for each command: median wall time (µs), its ratio to the group's first
  command, largest resident set (KiB) and system calls (in NAME-pipe.txt
  only), the command; NAME-terminal.txt, bench/terminal.py's lines; and
  NAME-memory.txt, the companion's largest resident set (KiB) on 64 KiB,
  64 MiB and 1 GiB, a line each;
- outline: NAME-outline-1.txt and NAME-outline-2.txt, as NAME.txt, the
  program and then its copy with the byte path out of line.
"""
import os
import sys

mode, work, *PROGRAMS = sys.argv[1:]

# The commands that are not a program or a peer, by the file they run.
BASELINES = {
    "floor": "system-call floor",
    "floor-companion": "system-call floor, the companion's requests",
    "return0-musl": "static musl `return 0`",
    "return0-glibc": "static glibc `return 0`",
}


def group(name):
    """The rows of NAME.txt: (wall, ratio, instructions, system calls, size, program, arguments, input)."""
    rows = []
    with open(os.path.join(work, name + ".txt")) as f:
        for line in f:
            wall, ratio, instructions, syscalls, size, command = line.rstrip("\n").split("\t")
            words, _, input_file = command.rpartition(" < ")
            program, _, arguments = words.partition(" ")
            rows.append((float(wall), float(ratio), int(instructions), int(syscalls), int(size),
                         os.path.basename(program), arguments, os.path.basename(input_file)))
    return rows


def label(program, arguments, input_file):
    if program in BASELINES:
        return BASELINES[program]
    text = "`" + " ".join(w for w in (program, arguments) if w) + "`"
    if input_file == "empty":
        text += ", empty input"
    return text


def kib(size):
    return "%.1f KiB" % (size / 1024)


def thousands(n):
    return "{:,}".format(n)


def long_group(name):
    """The rows of NAME.txt in long mode: (wall, ratio, resident KiB, system calls, label); the two
    counts are "" in the group to a file."""
    rows = []
    with open(os.path.join(work, name + ".txt")) as f:
        for line in f:
            wall, ratio, resident, syscalls, command = line.rstrip("\n").split("\t")
            words, _, input_file = command.rpartition(" < ")
            program, _, arguments = words.partition(" ")
            rows.append((float(wall), float(ratio), resident, syscalls,
                         label(os.path.basename(program), arguments, input_file)))
    return rows


LONG_PATHS = [("file", "to a file"), ("pipe", "to a pipe, pinned"),
              ("pipe-unpinned", "to a pipe, unpinned"), ("null", "to /dev/null")]


def long_tables():
    print("Output to a regular file and to /dev/null, unpinned, and to a pipe, pinned to one processor")
    print("and not; error stream on a file. Wall time: the median of %s rounds, the commands of a"
          % machine["runs"])
    print("program's rows taking turns round by round; \"c / row\" is the companion's median over the")
    print("row's. System calls: strace, output on a pipe; resident set: VmHWM (bench/peak.c), the")
    print("largest of five runs.")
    print()
    print("| command | " + " | ".join("%s (ms) | c / row" % title for _, title in LONG_PATHS)
          + " | system calls | resident set |")
    print("|---|" + "---:|---:|" * len(LONG_PATHS) + "---:|---:|")
    for p in PROGRAMS:
        groups = [long_group("%s-%s" % (p, path)) for path, _ in LONG_PATHS]
        print("| **%s** |" % p + " |" * (2 * len(LONG_PATHS) + 2))
        for k, row in enumerate(groups[0]):
            cells = []
            for g in groups:
                cells.append("%.0f" % (g[k][0] / 1000))
                cells.append("%.2f" % (g[0][0] / g[k][0]) if k else "")
            pipe = groups[1][k]
            print("| %s | %s | %s | %s |" % (row[4], " | ".join(cells), thousands(int(pipe[3])),
                                              thousands(int(pipe[2])) + " KiB"))
    print()
    print("Through a pseudo-terminal, standard input and output on it: the lines of the text (at most")
    print("300) typed one at a time, each once the one before has shown (bench/terminal.py). \"-\": the")
    print("first line had not shown after a second, as the command holds its output to the end.")
    print()
    print("| command | line typed to line shown (µs, median) | whole run (ms) |")
    print("|---|---:|---:|")
    for p in PROGRAMS:
        with open(os.path.join(work, p + "-terminal.txt")) as f:
            for line in f:
                median, whole, command = line.rstrip("\n").split("\t")
                program, _, arguments = command.partition(" ")
                print("| %s | %s | %s |" % (label(os.path.basename(program), arguments, ""),
                                           median, whole))
    print()
    print("The companion's largest resident set (VmHWM) against the input's length, the largest of five")
    print("runs, output to a file:")
    print()
    print("| program | 64 KiB | 64 MiB | 1 GiB |")
    print("|---|---:|---:|---:|")
    for p in PROGRAMS:
        with open(os.path.join(work, p + "-memory.txt")) as f:
            print("| %s | %s |" % (p, " | ".join("%s KiB" % line.strip() for line in f)))


def outline_table():
    print("Output on a pipe, error stream on a file, pinned. Wall time: the median of %s runs, the"
          % machine["runs"])
    print("program and its copy with the byte path out of line taking turns run by run, twice.")
    print()
    print("| program | out of line / inline | instructions inline | instructions out of line |")
    print("|---|---:|---:|---:|")
    for p in PROGRAMS:
        passes = [group("%s-outline-%d" % (p, n)) for n in (1, 2)]
        inline, outline = passes[0]
        print("| %s | %s | %s | %s |" % (
            p, ", ".join("%.3f" % rows[1][1] for rows in passes), thousands(inline[2]), thousands(outline[2])))

with open(os.path.join(work, "machine.txt")) as f:
    machine = dict(line.rstrip("\n").split(" ", 1) for line in f)
command = "bench/run %s" % machine["runs"] if mode == "programs" else "bench/run %s %s" % (mode, machine["runs"])
print("Measured by `%s` on %s UTC:" % (command, machine["started"].replace(" UTC", "")))
print("%s, %s processors, %s, pinned to processor %s;"
      % (machine["processor"], machine["processors"], machine["system"], machine["pinned"]))
print("load average %s before and %s after." % (machine["before"].split()[0], machine["after"].split()[0]))
print()


def programs_tables():
    print("Output on a pipe, error stream on a file. Wall time: the median of %s runs, the commands of a"
          % machine["runs"])
    print("program's rows taking turns run by run; \"wall / floor\" is its median over the floor's.")
    print()
    print("| command | wall (µs) | wall / floor | program faster by | instructions | system calls | size |")
    print("|---|---:|---:|---:|---:|---:|---:|")
    for p in PROGRAMS:
        rows = group(p)
        program_wall = next(r[0] for r in rows if r[5] == p and r[7] != "empty")
        print("| **%s** | | | | | | |" % p)
        for wall, ratio, instructions, syscalls, size, program, arguments, input_file in rows:
            peer = program not in BASELINES and program not in PROGRAMS
            faster = "%.1fx" % (wall / program_wall) if peer else ""
            linked = " (dynamic)" if peer else ""
            print("| %s | %.0f | %.3f | %s | %s | %d | %s%s |" % (
                label(program, arguments, input_file), wall, ratio, faster, thousands(instructions), syscalls,
                kib(size), linked))

    print()
    print("Output on a character device (`/dev/null`): unbuffered, one write for each byte; the floor")
    print("writes each input byte, the programs each output byte (a CR before each LF).")
    print()
    print("| program | system calls | floor's system calls | instructions | floor's instructions | wall / floor |")
    print("|---|---:|---:|---:|---:|---:|")
    for p in PROGRAMS:
        floor, program = group(p + "-device")
        print("| %s | %d | %d | %s | %s | %.3f |" % (
            p, program[3], floor[3], thousands(program[2]), thousands(floor[2]), program[1]))

    print()
    print("Cost against the size of the input: the programs stop after 3000 counted bytes, which for the")
    print("two-byte codes are about twice as many bytes as the 3 KiB input holds.")
    print()
    print("| program | 64 KiB / 3 KiB | 64 MiB / 3 KiB | instructions 3 KiB / 64 KiB / 64 MiB | system calls 3 KiB / 64 KiB / 64 MiB |")
    print("|---|---:|---:|---:|---:|")
    for p in PROGRAMS:
        small, mid, big = group(p + "-sizes")
        print("| %s | %.3f | %.3f | %s | %s |" % (
            p, mid[1], big[1], " / ".join(thousands(r[2]) for r in (small, mid, big)),
            " / ".join(str(r[3]) for r in (small, mid, big))))


{"programs": programs_tables, "long": long_tables, "outline": outline_table}[mode]()
