#!/usr/bin/env python3
"""The intro's pace in a slow terminal: runs the real intro in a pseudo-terminal whose reader
takes its output at a limited rate, presses a key after five seconds and prints how long the
intro then takes to end. Its two fades last 1.8 s at full pace; a terminal host that lets a slow
terminal hold the program back takes far longer.

Usage: bench/intro_terminal_pace.py path/to/intro [columns rows]
"""
import fcntl
import os
import pty
import select
import struct
import sys
import termios
import time

RATES = [8_000_000, 2_000_000, 500_000, 32_000]  # bytes per second the terminal reads
# The reader takes this much at a time and then sleeps as long as the rate says: small enough that
# the intro's end is seen within 32 ms at the slowest rate, not a 4 KiB read's 128 ms later.
READ_SIZE = 1024


def spawn(binary, columns, rows):
    """Starts the intro in a pseudo-terminal of the size, without a display; (pid, fd)."""
    pid, fd = pty.fork()
    if pid == 0:
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env.update(SDL_VIDEODRIVER="x11", COLORTERM="truecolor", TERM="xterm-256color")
        os.execve(binary, [binary], env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
    return pid, fd


def drain_until_exit(pid, fd):
    """Reads whatever the intro still writes until it has ended."""
    while os.waitpid(pid, os.WNOHANG)[0] != pid:
        if select.select([fd], [], [], 0.05)[0]:
            try:
                os.read(fd, 1 << 20)
            except OSError:
                pass
    os.close(fd)


def key_to_end_seconds(binary, columns, rows, rate):
    pid, fd = spawn(binary, columns, rows)
    start = time.monotonic()
    key_at = None
    while os.waitpid(pid, os.WNOHANG)[0] != pid:
        if key_at is None and time.monotonic() - start > 5:
            os.write(fd, b" ")
            key_at = time.monotonic()
        if select.select([fd], [], [], 0.05)[0]:
            try:
                data = os.read(fd, READ_SIZE)
            except OSError:
                break
            time.sleep(len(data) / rate)
    os.close(fd)
    return time.monotonic() - key_at


def main():
    binary = sys.argv[1]
    columns, rows = (int(sys.argv[2]), int(sys.argv[3])) if len(sys.argv) > 3 else (160, 50)
    for rate in RATES:
        seconds = key_to_end_seconds(binary, columns, rows, rate)
        print(f"{columns} x {rows} cells, terminal reading {rate // 1000} KB/s: "
              f"key to end {seconds:.2f} s (1.8 s at full pace)")


if __name__ == "__main__":
    main()
