#!/usr/bin/env python3
"""Whole-program figures of the real generator while its personal form idles (the frames' colours
cycling), in its window under Xvfb at 720 x 540 and 1440 x 1080, beside an 80 x 25 terminal
(tmux): the CPU it uses as a share of one core over the given seconds (default 10), its resident
memory then and its peak (VmRSS, VmHWM), and, in the window, the frames it shows a second
(counted by the present_timer_preload library, when given).

usage: bench/generator_window_figures.py path/to/generator [path/to/libpresent_timer_preload.so]
                                          [seconds]
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time


def cpu_seconds(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")  # utime + stime


def memory_mib(pid):
    status = dict(line.split(":", 1) for line in open(f"/proc/{pid}/status"))
    return (int(status["VmRSS"].split()[0]) / 1024, int(status["VmHWM"].split()[0]) / 1024)


def measure(pid, seconds):
    """(CPU share in %, resident MiB, peak MiB) over the seconds from now."""
    start, cpu = time.monotonic(), cpu_seconds(pid)
    time.sleep(seconds)
    share = 100 * (cpu_seconds(pid) - cpu) / (time.monotonic() - start)
    return (share,) + memory_mib(pid)


def wait_until(condition, what, timeout=20):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if condition():
            return
        time.sleep(0.2)
    sys.exit(f"timed out waiting for {what}")


def window(binary, preload, seconds, screen):
    work = tempfile.mkdtemp(prefix="generator-figures-")
    display_file = os.path.join(work, "display")
    with open(display_file, "w") as fd3:
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(fd3.fileno()), "-screen", "0",
                                 f"{screen}x24", "-nolisten", "tcp"], pass_fds=[fd3.fileno()],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_until(lambda: os.path.getsize(display_file) > 0, "Xvfb")
    env = dict(os.environ, DISPLAY=":" + open(display_file).read().split()[0])
    env.pop("WAYLAND_DISPLAY", None)
    times_file = os.path.join(work, "times")
    if preload:
        env.update(LD_PRELOAD=preload, PRESENT_TIMES_FILE=times_file)
    generator = subprocess.Popen([binary, "--window"], env=env, cwd=work,
                                 stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
    xdotool = lambda *args: subprocess.run(["xdotool", *args], env=env, capture_output=True,
                                           text=True, timeout=10).stdout
    wait_until(lambda: xdotool("search", "--name", "^generator$").strip(), "the window")
    window_id = xdotool("search", "--name", "^generator$").split()[0]
    size = xdotool("getwindowgeometry", window_id).split("Geometry: ")[1].split()[0]
    # The role, the confirmation, the title, the menu's personal form: each waits for a key, and
    # keys typed early wait in the key buffer.
    for keys in (["2"], ["space"], ["space"], ["Down", "Return"]):
        time.sleep(1.5)
        xdotool("windowfocus", "--sync", window_id, "key", *keys)
    time.sleep(2)
    start_us = time.clock_gettime_ns(time.CLOCK_MONOTONIC) // 1000
    figures = measure(generator.pid, seconds)
    end_us = time.clock_gettime_ns(time.CLOCK_MONOTONIC) // 1000
    xdotool("windowfocus", "--sync", window_id, "key", "ctrl+c")
    generator.wait(timeout=10)
    xvfb.terminate()
    rate = "-"
    if preload and os.path.exists(times_file):
        presents = [int(line) for line in open(times_file) if start_us <= int(line) <= end_us]
        rate = f"{len(presents) / seconds:.1f}"
    shutil.rmtree(work)
    return (f"window {size.replace('x', ' x ')}",) + figures + (rate,)


def terminal(binary, seconds):
    work = tempfile.mkdtemp(prefix="generator-figures-")
    socket = f"generator-figures-{os.getpid()}"
    tmux = lambda *args: subprocess.run(["tmux", "-L", socket, *args], capture_output=True,
                                        text=True).stdout
    tmux("-f", "/dev/null", "new-session", "-d", "-x", "80", "-y", "25",
         f"cd '{work}' && TERM=xterm-256color COLORTERM=truecolor exec '{binary}' --terminal")
    try:
        pid = int(tmux("display-message", "-p", "#{pane_pid}"))
        for keys, screen in ((["2"], "Your selection"), (["Space"], "Press any key to load"),
                             (["Space"], "Press a key to Continue"),
                             (["Down", "Enter"], "SELECT")):
            wait_until(lambda: screen in tmux("capture-pane", "-p"), screen)
            tmux("send-keys", *keys)
        wait_until(lambda: "Use the Arrow Keys" in tmux("capture-pane", "-p"), "the form")
        time.sleep(1)
        figures = measure(pid, seconds)
        tmux("send-keys", "C-c")
    finally:
        tmux("kill-server")
        shutil.rmtree(work)
    return ("terminal 80 x 25",) + figures + ("-",)


def main():
    binary = os.path.abspath(sys.argv[1])
    preload = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 and sys.argv[2] else ""
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 10.0
    rows = [window(binary, preload, seconds, "1024x768"),
            window(binary, preload, seconds, "1600x1200"), terminal(binary, seconds)]
    print(f"{'personal form idling, ' + str(seconds) + ' s':30} {'CPU of a core':>14} "
          f"{'resident MiB':>13} {'peak MiB':>9} {'frames/s':>9}")
    for name, cpu, resident, peak, rate in rows:
        print(f"{name:30} {cpu:13.1f}% {resident:13.1f} {peak:9.1f} {rate:>9}")


if __name__ == "__main__":
    main()
