#!/usr/bin/env python3
"""Whole-program figures of the real intro, in a window under Xvfb and in a pseudo terminal.

For each: runs the intro for a while (default 30 s), presses a key, and prints the achieved frame
rate against 70.086 Hz, the 50th and 99th percentile of the frame interval, the CPU it used as a
share of one core, and its peak memory (maximum resident set). Window frames are timed by the
present_timer_preload library (SDL_RenderPresent or SDL_UpdateWindowSurface); terminal frames by
the arrival of each frame's write on the pseudo terminal. The terminal runs twice, announcing
24-bit colour (COLORTERM=truecolor) and not (256 colours), and the ratio of their CPU is printed.

usage: bench/intro_figures.py path/to/intro path/to/libpresent_timer_preload.so [seconds]
"""
import fcntl
import os
import pty
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import termios
import time

RETRACE_HZ = 70.086


def percentile(sorted_values, p):
    return sorted_values[min(len(sorted_values) - 1, int(p / 100 * len(sorted_values)))]


def report(name, times_us, seconds, rusage):
    """Prints the figures and returns the CPU share of one core."""
    intervals = sorted((b - a) / 1000 for a, b in zip(times_us, times_us[1:]))
    rate = (len(times_us) - 1) / ((times_us[-1] - times_us[0]) / 1e6)
    cpu = rusage.ru_utime + rusage.ru_stime
    print(f"{name}: {len(times_us)} frames, {rate:.2f} frames/s against {RETRACE_HZ} Hz; "
          f"interval p50 {percentile(intervals, 50):.2f} ms, p99 {percentile(intervals, 99):.2f} ms; "
          f"CPU {100 * cpu / seconds:.1f} % of one core; peak memory {rusage.ru_maxrss / 1024:.1f} MiB")
    return cpu / seconds


def window(binary, preload, seconds):
    work = tempfile.mkdtemp(prefix="intro-figures-")
    display_file = os.path.join(work, "display")
    with open(display_file, "w") as fd3:
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(fd3.fileno()), "-screen", "0",
                                 "1024x768x24", "-nolisten", "tcp"], pass_fds=[fd3.fileno()],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if os.path.getsize(display_file) > 0:
            break
        time.sleep(0.1)
    display = ":" + open(display_file).read().split()[0]
    times_file = os.path.join(work, "times")
    env = dict(os.environ, DISPLAY=display, LD_PRELOAD=preload, PRESENT_TIMES_FILE=times_file)
    env.pop("WAYLAND_DISPLAY", None)
    intro = subprocess.Popen([binary], env=env, stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(seconds)
    window_id = subprocess.run(["xdotool", "search", "--name", "^intro$"], env=env,
                               capture_output=True, text=True, timeout=10).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window_id, "key", "space"], env=env,
                   timeout=10, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, rusage = os.wait4(intro.pid, 0)
    xvfb.terminate()
    times = [int(line) for line in open(times_file)]
    if len(times) < 2:
        sys.exit(f"window: only {len(times)} presents recorded (exit {os.waitstatus_to_exitcode(status)})")
    shutil.rmtree(work)
    print(f"window: {len(times)} presents over {(times[-1] - times[0]) / 1e6:.1f} s")
    # The steady part only: from 3 s (after the fade-in) to the key.
    start = times[0] + 3_000_000
    steady = [t for t in times if start <= t <= times[0] + seconds * 1_000_000]
    report(f"window (exit {os.waitstatus_to_exitcode(status)})", steady, seconds, rusage)


def terminal(binary, seconds, true_colour, columns=160, rows=50):
    pid, fd = pty.fork()
    if pid == 0:
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "COLORTERM")}
        env.update(TERM="xterm-256color", LANG="C.UTF-8")
        if true_colour:
            env.update(COLORTERM="truecolor")
        os.execve(binary, [binary], env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
    start = time.monotonic()
    arrivals = []
    last = None
    while time.monotonic() - start < seconds:
        if select.select([fd], [], [], 0.05)[0]:
            os.read(fd, 1 << 20)
            now = time.monotonic()
            if last is None or now - last > 0.004:  # a new frame's write
                arrivals.append(int(now * 1e6))
            last = now
    os.write(fd, b" ")
    while True:
        done, status, rusage = os.wait4(pid, os.WNOHANG)
        if done == pid:
            break
        if select.select([fd], [], [], 0.1)[0]:
            try:
                os.read(fd, 1 << 20)
            except OSError:
                pass
    steady = [t for t in arrivals if t >= arrivals[0] + 3_000_000]
    colours = "24-bit" if true_colour else "256 colours"
    return report(f"terminal {columns} x {rows}, {colours}", steady, seconds, rusage)


def main():
    binary, preload = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 30.0
    window(binary, preload, seconds)
    true_colour = terminal(binary, seconds, True)
    palette = terminal(binary, seconds, False)
    print(f"terminal CPU, 256 colours against 24-bit: {palette / true_colour:.2f} x")


if __name__ == "__main__":
    main()
