"""Runs a program on a pipe set up as the mode word says, for the reliability
tests, and exits with the program's status (128 + the signal's number when a
signal ended it).

    run_on_pipe.py MODE COMMAND...

  slow-reader:     standard output is a pipe of one page that is read a few
                   bytes at a time, with pauses, and copied to this
                   process's standard output;
  nonblocking-out: the same pipe, non-blocking, read only after the program
                   has ended;
  nonblocking-in:  standard input is a non-blocking pipe that holds what this
                   process's standard input holds and whose writer stays open
                   without writing.
"""
import fcntl, os, subprocess, sys, time

def exit_with(status):
    sys.exit(status if status >= 0 else 128 - status)

def small_pipe():
    r, w = os.pipe()
    try:
        fcntl.fcntl(w, fcntl.F_SETPIPE_SZ, 4096)
    except OSError:
        pass
    return r, w

mode, command = sys.argv[1], sys.argv[2:]
if mode in ("slow-reader", "nonblocking-out"):
    r, w = small_pipe()
    if mode == "nonblocking-out":
        fcntl.fcntl(w, fcntl.F_SETFL, fcntl.fcntl(w, fcntl.F_GETFL) | os.O_NONBLOCK)
    program = subprocess.Popen(command, stdout=w)
    os.close(w)
    if mode == "nonblocking-out":
        program.wait()
    while True:
        if mode == "slow-reader":
            time.sleep(0.002)
        piece = os.read(r, 97)
        if not piece:
            break
        os.write(1, piece)
    exit_with(program.wait())
elif mode == "nonblocking-in":
    r, w = os.pipe()
    os.write(w, sys.stdin.buffer.read())
    fcntl.fcntl(r, fcntl.F_SETFL, fcntl.fcntl(r, fcntl.F_GETFL) | os.O_NONBLOCK)
    program = subprocess.Popen(command, stdin=r)
    os.close(r)
    status = program.wait()
    os.close(w)
    exit_with(status)
else:
    sys.exit("run_on_pipe.py: unknown mode " + mode)
