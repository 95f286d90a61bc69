#!/usr/bin/env python3
"""Runs the examples of the documents and checks their output.

Each ```console block is run as a session of bash, in a scratch folder of
its own that holds a copy of the sample inputs (EXAMPLES_DIR), with the
built programs first in PATH: its `$ ` lines are run in order, each by a
new bash, and the lines below each, up to the next `$ ` line, must be its
standard output, CR LF read as LF. A `> ` line right after a `$ ` line
continues its command, as a shell's second prompt shows it.

A block whose info string names a file after its language (```sh NAME) is
a file the text asks the reader to save: it is written as NAME into the
scratch folder of each console block of its document. Other blocks
(```sh: commands to build, install or fetch) are not run, and so may hold
no `$ ` line: an example that looks run must be run.

Usage: readme_examples.py BIN_DIR EXAMPLES_DIR DOCUMENT...
A folder given as a DOCUMENT stands for the .md files in it.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

FENCE = re.compile(r"^(\s*)```(\S*)(?:[ \t]+(\S+))?[ \t]*$")


def blocks(text):
    """(language, file name or None, lines, line number) for each fenced block."""
    found, lines, i = [], text.split("\n"), 0
    while i < len(lines):
        opening = FENCE.match(lines[i])
        i += 1
        if not opening:
            continue
        indent, language, name, start, body = opening[1], opening[2], opening[3], i, []
        while i < len(lines) and lines[i].strip() != "```":
            line = lines[i]
            body.append(line[len(indent):] if line.startswith(indent) else line.lstrip())
            i += 1
        i += 1
        found.append((language, name, body, start))
    return found


def sessions(body):
    """(command, shown output lines) for each `$ ` line of a console block."""
    result, i = [], 0
    while i < len(body):
        if not body[i].startswith("$ "):
            i += 1
            continue
        command, i = body[i][2:], i + 1
        while i < len(body) and body[i].startswith("> "):
            command += "\n" + body[i][2:]
            i += 1
        shown = []
        while i < len(body) and not body[i].startswith("$ "):
            shown.append(body[i].rstrip())
            i += 1
        while shown and not shown[-1]:
            shown.pop()
        result.append((command, shown))
    return result


def check(document, bin_dir, examples_dir, failures):
    env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ["PATH"], LC_ALL="C.UTF-8")
    with open(document, encoding="utf-8") as f:
        found = blocks(f.read())
    files = {name: body for language, name, body, _ in found if name}
    checked = 0
    for language, name, body, start in found:
        if language != "console":
            if not name and any(line.startswith("$ ") for line in body):
                failures.append(f"{document}:{start}: a `$ ` line in a ```{language} block is never run")
            continue
        with tempfile.TemporaryDirectory(prefix="examples-") as work:
            for sample in os.listdir(examples_dir):
                shutil.copy(os.path.join(examples_dir, sample), work)
            for file_name, content in files.items():
                with open(os.path.join(work, file_name), "w", encoding="utf-8") as f:
                    f.write("\n".join(content) + "\n")
            for command, shown in sessions(body):
                run = subprocess.run(["bash", "-c", command], cwd=work, env=env,
                                     stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
                got = run.stdout.decode("utf-8", "replace").replace("\r\n", "\n").rstrip("\n")
                got_lines = [l.rstrip() for l in got.split("\n")] if got else []
                checked += 1
                if got_lines != shown:
                    failures.append(f"{document}:{start}: $ {command}\n  shows {shown}\n  gives {got_lines}"
                                    f"\n  error stream: {run.stderr.decode('utf-8', 'replace')!r}")
    return checked


def main():
    bin_dir, examples_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    documents = []
    for argument in sys.argv[3:]:
        if os.path.isdir(argument):
            documents += sorted(os.path.join(argument, name) for name in os.listdir(argument)
                                if name.endswith(".md"))
        else:
            documents.append(argument)

    failures, total = [], 0
    for document in [d for d in documents if not os.path.exists(d)]:
        failures.append(f"{document}: no such document")
    for document in [d for d in documents if os.path.exists(d)]:
        count = check(document, bin_dir, examples_dir, failures)
        print(f"{document}: {count} examples checked")
        total += count
    for message in failures:
        print("FAIL:", message, file=sys.stderr)
    if total == 0:
        print("FAIL: no example found", file=sys.stderr)
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
