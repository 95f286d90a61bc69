#!/usr/bin/env python3
"""Runs the examples of README.md that stand alone and checks their output.

In each ```console block, a `$ ` line whose command starts with printf or
echo (a pipeline fed by the example itself) is run with the built programs
first in PATH; the lines below it, up to the next `$ ` line, must be its
standard output, CR LF read as LF. Other commands are left alone.

Usage: readme_examples.py README BIN_DIR
"""
import os
import re
import subprocess
import sys

readme, bin_dir = sys.argv[1], os.path.abspath(sys.argv[2])
env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ["PATH"], LC_ALL="C.UTF-8")
with open(readme, encoding="utf-8") as f:
    text = f.read()

checked, failures = 0, []
for block in re.findall(r"^```console\n(.*?)^```", text, re.S | re.M):
    lines = block.rstrip("\n").split("\n")
    i = 0
    while i < len(lines):
        if not lines[i].startswith("$ "):
            i += 1
            continue
        command, i = lines[i][2:], i + 1
        shown = []
        while i < len(lines) and not lines[i].startswith("$ "):
            shown.append(lines[i].rstrip())
            i += 1
        if command.split()[0] not in ("printf", "echo"):
            continue
        run = subprocess.run(["sh", "-c", command], env=env, stdin=subprocess.DEVNULL,
                             capture_output=True, timeout=60)
        got = run.stdout.decode("utf-8", "replace").replace("\r\n", "\n").rstrip("\n")
        got_lines = [l.rstrip() for l in got.split("\n")] if got else []
        checked += 1
        if got_lines != shown:
            failures.append(f"$ {command}\n  shows {shown}\n  gives {got_lines}")

for message in failures:
    print("FAIL:", message, file=sys.stderr)
if checked == 0:
    print("FAIL: no example found", file=sys.stderr)
    sys.exit(1)
print(f"{checked} README examples checked")
sys.exit(1 if failures else 0)
