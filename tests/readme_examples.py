#!/usr/bin/env python3
"""Runs the examples of README.md and checks their output.

Each ```console block is run as a session of bash, in a scratch folder of
its own that holds a copy of the sample inputs (EXAMPLES_DIR), with the
built programs first in PATH: its `$ ` lines are run in order, each by a
new bash, and the lines below each, up to the next `$ ` line, must be its
standard output, CR LF read as LF. Blocks of other kinds (```sh: commands
to build, install or fetch) are left alone.

Usage: readme_examples.py README BIN_DIR EXAMPLES_DIR
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

readme, bin_dir, examples_dir = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3]
env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ["PATH"], LC_ALL="C.UTF-8")
with open(readme, encoding="utf-8") as f:
    text = f.read()

checked, failures = 0, []
for block in re.findall(r"^```console\n(.*?)^```", text, re.S | re.M):
    work = tempfile.mkdtemp(prefix="readme-")
    for name in os.listdir(examples_dir):
        shutil.copy(os.path.join(examples_dir, name), work)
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
        run = subprocess.run(["bash", "-c", command], cwd=work, env=env,
                             stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
        got = run.stdout.decode("utf-8", "replace").replace("\r\n", "\n").rstrip("\n")
        got_lines = [l.rstrip() for l in got.split("\n")] if got else []
        checked += 1
        if got_lines != shown:
            failures.append(f"$ {command}\n  shows {shown}\n  gives {got_lines}")
    shutil.rmtree(work)

for message in failures:
    print("FAIL:", message, file=sys.stderr)
if checked == 0:
    print("FAIL: no example found", file=sys.stderr)
    sys.exit(1)
print(f"{checked} README examples checked")
sys.exit(1 if failures else 0)
