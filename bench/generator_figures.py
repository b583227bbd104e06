#!/usr/bin/env python3
"""Whole-program figures of the real generator in a pseudo terminal of 80 x 25.

Prints: the time from start to the first full frame (the role prompt drawn), and the CPU time
and terminal bytes while it waits at the role prompt for a while (default 10 s).

usage: bench/generator_figures.py path/to/generator [seconds]
"""
import fcntl
import os
import pty
import select
import struct
import sys
import tempfile
import termios
import time


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    ticks = os.sysconf("SC_CLK_TCK")
    return (int(fields[11]) + int(fields[12])) / ticks  # utime + stime


def read_available(fd, timeout):
    data = b""
    while True:
        ready, _, _ = select.select([fd], [], [], timeout)
        if not ready:
            return data
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            return data
        if not chunk:
            return data
        data += chunk
        timeout = 0


def main():
    binary = os.path.abspath(sys.argv[1])
    idle_seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10.0
    workdir = tempfile.mkdtemp(prefix="generator-figures-")
    start = time.monotonic()
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(workdir)
        os.environ["TERM"] = "xterm-256color"
        os.environ["COLORTERM"] = "truecolor"
        os.execv(binary, [binary])
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))

    output = b""
    while b"selection" not in output and time.monotonic() - start < 10:
        output += read_available(fd, 0.05)
    first_frame = time.monotonic() - start
    first_frame_bytes = len(output)
    read_available(fd, 0.2)

    cpu_before = cpu_seconds(pid)
    idle_bytes = 0
    idle_start = time.monotonic()
    while time.monotonic() - idle_start < idle_seconds:
        idle_bytes += len(read_available(fd, 0.5))
    idle_elapsed = time.monotonic() - idle_start
    idle_cpu = cpu_seconds(pid) - cpu_before

    os.write(fd, b"\x03")
    read_available(fd, 0.5)
    _, status = os.waitpid(pid, 0)

    print(f"time to first full frame: {first_frame * 1000:.1f} ms ({first_frame_bytes} bytes)")
    print(f"waiting at the role prompt for {idle_elapsed:.1f} s: CPU {idle_cpu * 1000:.1f} ms "
          f"({100 * idle_cpu / idle_elapsed:.3f} % of one core), {idle_bytes} bytes written")
    print(f"exit status after Ctrl+C: {os.waitstatus_to_exitcode(status)}")


if __name__ == "__main__":
    main()
