"""terminal.py LINES FILE COMMAND...: each COMMAND (a shell command line) run with
standard input and output on one pseudo-terminal, as a user at a terminal
runs it: the first LINES lines of FILE typed one at a time, each sent when
the output of the one before has shown, then the end of the input (^D).
Prints a line for each COMMAND: the median time in microseconds from a
line sent to its output shown, or "-" when the first line's output had not
shown after a second (the command holds its output until the input ends),
then the whole run's time in milliseconds, and the command.

Each line is told shown by its line end: the text must be one whose every
line comes out as one line (no tag over several lines for WISPANE)."""
import os
import pty
import select
import subprocess
import sys
import termios
import time

lines_wanted, path = int(sys.argv[1]), sys.argv[2]
with open(path, "rb") as f:
    lines = f.read().split(b"\n")[:lines_wanted]


def line_shown(master):
    """Reads until an LF has come (True), or a second has passed."""
    end = time.monotonic() + 1.0
    while select.select([master], [], [], max(end - time.monotonic(), 0))[0]:
        try:
            if b"\n" in os.read(master, 65536):
                return True
        except OSError:
            return False
    return False


def run(command):
    master, slave = pty.openpty()
    mode = termios.tcgetattr(slave)
    mode[1] &= ~termios.OPOST  # the bytes as the command writes them
    mode[3] &= ~termios.ECHO
    termios.tcsetattr(slave, termios.TCSANOW, mode)
    start = time.monotonic()
    child = subprocess.Popen(command, shell=True, stdin=slave, stdout=slave, stderr=subprocess.DEVNULL)
    os.close(slave)
    times = []
    shows = True
    for line in lines:
        sent = time.monotonic()
        os.write(master, line + b"\n")
        if shows and line_shown(master):
            times.append(time.monotonic() - sent)
        else:
            shows = False
    os.write(master, b"\x04")
    # What was held comes at the end.
    while select.select([master], [], [], 2)[0]:
        try:
            if not os.read(master, 65536):
                break
        except OSError:
            break
    child.wait()
    whole = time.monotonic() - start
    os.close(master)
    times.sort()
    median = "%.0f" % (times[len(times) // 2] * 1e6) if shows and times else "-"
    print("%s\t%.0f\t%s" % (median, whole * 1000, command))


for command in sys.argv[3:]:
    run(command)
