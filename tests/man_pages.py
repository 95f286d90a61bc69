#!/usr/bin/env python3
"""Checks the manual pages as `man` shows them.

Each page starts with the coding line that man and groff honour, renders
with `MANWIDTH=80 man --warnings -l` and with `groff -k -Tutf8 -man -ww`
without a word on the error stream, has the sections a user looks for, fits
in 80 columns, names every other page in SEE ALSO, and every command in
EXAMPLES does what the page says: where output is shown below a command it
must be the output (standard output and error together, CR LF read as LF);
where none is shown, the command, each part of a pipeline included, must
succeed. The commands read the sample files from where the package installs
them, here the copies of EXAMPLES_DIR. A program's page quotes its banner
as it is written; the page of a command that runs the programs (the
long-text companion) names each program and lists no status 3.

Usage: man_pages.py PROGRAMS_FILE MAN_DIR BIN_DIR EXAMPLES_DIR [PAGE...]
PROGRAMS_FILE lists the programs, one a line (programs.txt of the build,
whose layout.txt beside it names the documents' folder),
whose pages are MAN_DIR/NAME.1; each PAGE is the page of another command
that the build installs, NAME.1 for the command NAME.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unicodedata

SECTIONS = ["NAME", "SYNOPSIS", "DESCRIPTION", "EXIT STATUS", "NOTES", "BUGS", "EXAMPLES",
            "SEE ALSO"]
INDENT = " " * 7
CODING_LINE = "'\\\" -*- coding: UTF-8 -*-"
# Where the package installs the sample files: set from the build's layout.
installed_examples = ""

failures = []


def fail(page, message):
    failures.append(f"{page}: {message}")


def width(line):
    return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in line)


def render(path):
    env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80")
    env.pop("MANPAGER", None)
    env.pop("PAGER", None)
    return subprocess.run(["man", "--warnings", "-l", path], env=env, stdin=subprocess.DEVNULL,
                          capture_output=True)


def sections(lines):
    """Maps each section heading to the lines under it."""
    found, current = {}, None
    for line in lines[1:-1]:
        if line and not line[0].isspace():
            current = line.strip()
            found[current] = []
        elif current is not None:
            found[current].append(line)
    return found


def examples(lines):
    """(command, shown output lines) for each `$` line of EXAMPLES."""
    result, command, output = [], None, []
    for line in lines + [""]:
        text = line[len(INDENT):] if line.startswith(INDENT) else line.strip()
        if command is not None and text.startswith("> ") and not output:
            command += "\n" + text[2:]
            continue
        if command is not None and (not text or text.startswith("$ ")):
            result.append((command, output))
            command, output = None, []
        if text.startswith("$ "):
            command = text[2:]
        elif command is not None:
            output.append(text.rstrip())
    return result


def check_source(page, path):
    """The coding line, read by groff's preconv, and a render without warnings."""
    with open(path, encoding="utf-8") as f:
        first = f.readline().rstrip("\n")
    if first != CODING_LINE:
        fail(page, f"first line is {first!r}, not {CODING_LINE!r}")
    env = dict(os.environ, LC_ALL="C")
    run = subprocess.run(["preconv", "-d", path], env=env, capture_output=True)
    if "file encoding: 'UTF-8'" not in run.stderr.decode(errors="replace"):
        fail(page, f"preconv finds no coding tag:\n{run.stderr.decode(errors='replace')}")
    run = subprocess.run(["groff", "-k", "-Tutf8", "-man", "-ww", "-z", path], env=env,
                         capture_output=True)
    if run.returncode != 0 or run.stderr:
        fail(page, f"groff -k -Tutf8 -man -ww -z:\n{run.stderr.decode(errors='replace')}")


def banner_of(program, bin_dir):
    run = subprocess.run([os.path.join(bin_dir, program)], stdin=subprocess.DEVNULL,
                         capture_output=True)
    return run.stderr.decode("ascii").removesuffix("\r\n")


def run_examples(page, items, bin_dir, work):
    env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ["PATH"], LC_ALL="C.UTF-8")
    for command, shown in items:
        # Where no output is shown, every part of a pipeline must succeed.
        shell = ["sh", "-c"] if shown else ["bash", "-o", "pipefail", "-c"]
        run = subprocess.run(shell + [command.replace(installed_examples, work)], cwd=work,
                             env=env, stdin=subprocess.DEVNULL,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
        got = run.stdout.decode("utf-8", "replace").replace("\r\n", "\n")
        got_lines = [l.rstrip() for l in got.split("\n")]
        while got_lines and not got_lines[-1]:
            got_lines.pop()
        if shown:
            if got_lines != shown:
                fail(page, f"example\n    $ {command}\n  shows {shown}\n  gives {got_lines}")
        elif run.returncode != 0:
            fail(page, f"example\n    $ {command}\n  failed with status {run.returncode}: {got_lines}")


def check_page(command, path, programs, commands, bin_dir, work):
    """Checks the page at PATH of COMMAND, a program or one that runs them."""
    page = os.path.basename(path)
    check_source(page, path)
    run = render(path)
    if run.returncode != 0 or run.stderr:
        fail(page, f"man status {run.returncode}, stderr:\n{run.stderr.decode(errors='replace')}")
        return
    lines = run.stdout.decode("utf-8").split("\n")
    while lines and not lines[-1]:
        lines.pop()
    if not lines[0].startswith(f"{command}(1)"):
        fail(page, f"header line is {lines[0]!r}")
    for number, line in enumerate(lines, 1):
        if width(line) > 80:
            fail(page, f"line {number} is {width(line)} columns wide: {line!r}")
    found = sections(lines)
    headings = [h for h in found if h in SECTIONS]
    if headings != SECTIONS:
        fail(page, f"sections {list(found)}, expected {SECTIONS} in this order")
        return
    name_line = " ".join(l.strip() for l in found["NAME"] if l.strip())
    if not name_line.startswith(f"{command} - "):
        fail(page, f"NAME reads {name_line!r}")
    if command not in " ".join(found["SYNOPSIS"]):
        fail(page, "SYNOPSIS does not name the command")
    description = "\n".join(found["DESCRIPTION"])
    status_lines = "\n".join(found["EXIT STATUS"])
    if command in programs:
        banner = banner_of(command, bin_dir)
        if f"\u201c{banner}\u201d" not in description:
            fail(page, f"DESCRIPTION does not quote the banner {banner!r} whole")
        # What the program declares of itself, beside PROGRAMS_FILE: a program
        # that answers arguments with its usage text exits 1 then.
        facts = os.path.join(os.path.dirname(sys.argv[1]), "program_facts.txt")
        with open(facts, encoding="utf-8") as f:
            usage = f"{command}.arguments=usage" in f.read().splitlines()
        statuses = ["0", "2", "3"] + (["1"] if usage else [])
    else:
        # It runs the programs by name, and has no input limit.
        for program in programs:
            if program not in description:
                fail(page, f"DESCRIPTION does not name {program}")
        if f"{INDENT}3 " in status_lines:
            fail(page, "EXIT STATUS lists 3, the input limit's status")
        statuses = ["0", "1", "2"]
    for status in statuses:
        if f"{INDENT}{status} " not in status_lines:
            fail(page, f"EXIT STATUS does not list {status}")
    if f"{command}: write error: No space left on device" not in " ".join(found["EXIT STATUS"]):
        fail(page, "EXIT STATUS does not show the write error message")
    see_also = " ".join(found["SEE ALSO"])
    for other in [c for c in commands if c != command] + ["iconv"]:
        if f"{other}(1)" not in see_also:
            fail(page, f"SEE ALSO does not name {other}(1)")
    items = examples(found["EXAMPLES"])
    if not any(shown for _, shown in items):
        fail(page, "EXAMPLES show no output")
    run_examples(page, items, bin_dir, work)


def read_layout(build_dir):
    """The names and folders of the build's install, from its layout.txt."""
    with open(os.path.join(build_dir, "layout.txt"), encoding="utf-8") as f:
        return dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)


def main():
    global installed_examples
    # The pages are read as man and groff show them: without those, nothing
    # can be checked (77: skipped).
    missing = [tool for tool in ("man", "groff") if shutil.which(tool) is None]
    if missing:
        print(f"SKIP: no {' or '.join(missing)} on this machine")
        sys.exit(77)
    with open(sys.argv[1], encoding="ascii") as f:
        programs = f.read().split()
    # The packages install under /usr.
    layout = read_layout(os.path.dirname(os.path.abspath(sys.argv[1])))
    installed_examples = f"/usr/{layout['docdir']}/examples"
    man_dir, bin_dir, examples_dir = (os.path.abspath(a) for a in sys.argv[2:5])
    with tempfile.TemporaryDirectory() as work:
        for name in os.listdir(examples_dir):
            shutil.copy(os.path.join(examples_dir, name), work)

        pages = [(p, os.path.join(man_dir, f"{p}.1")) for p in programs]
        pages += [(os.path.basename(path).removesuffix(".1"), os.path.abspath(path))
                  for path in sys.argv[5:]]
        commands = [name for name, _ in pages]
        for name, path in pages:
            check_page(name, path, programs, commands, bin_dir, work)

    for message in failures:
        print("FAIL:", message, file=sys.stderr)
    if failures:
        return 1
    print("manual pages OK:", ", ".join(f"{name}.1" for name, _ in pages))
    return 0


if __name__ == "__main__":
    sys.exit(main())
