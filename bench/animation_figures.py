#!/usr/bin/env python3
"""Pace and cost of the real programs' animations, measured from outside, each beside its bound.

The generator runs in an 80 x 25 tmux terminal with 24-bit colour, under `script`, which logs every
byte it reads from the generator's pseudo terminal. For some seconds (default 10) of the title's
band rotating and of the personal form idling it measures:
  - the pace, from the screen as tmux shows it, sampled every few milliseconds: the band's
    rotation (passes per second), the logo's sweeps (shift steps per second) and how long a
    colour pair holds;
  - the CPU, as utime + stime from /proc (and the scheduler's run time, which is finer);
  - the wake-ups: system calls counted by strace -c in a second window of the same length,
    and the voluntary context switches from /proc in the first;
  - the terminal bytes per second, against the least those frames could take (changed cells
    times the UTF-8 bytes of their glyphs, from generator_animation_benchmark), against the
    least when each changed row of shades, box drawing or blocks is sent whole (as the text
    presenter once did, against stale pixels), and against the runs' encoding that the intro's
    bytes are held to (a cursor move and a colour change per run of same-coloured changed
    cells).
The intro runs in a pseudo terminal: the time from a key to its end when the terminal reads only
32 KB/s at 160 x 50 (intro_terminal_pace.py), and its bytes per second at 80 x 25 and 160 x 50,
against an encoding that sends each run of same-coloured changed cells with one colour change
(intro_terminal_bytes_benchmark).

usage: bench/animation_figures.py build/release [--bench build/release/bench] [--seconds 10]
  The build folder gives generator/generator and intro/intro; --bench the benchmark programs
  (to measure an older build against today's anchors). Needs tmux, script and strace.
"""
import argparse
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import intro_terminal_pace

BAND_ROWS = range(3, 11)       # 0-based screen rows of the title's band
BAND_COLUMNS = slice(1, 78)    # its rotating columns, 77 of them
LOGO_ROWS = range(1, 6)        # the form's logo
LOGO_COLUMNS = range(2, 76)
STEPS_PER_SWEEP = 80
SGR = re.compile(r"\x1b\[([0-9;]*)m")


class Tmux:
    def __init__(self, command, work):
        self.socket = f"animation-figures-{os.getpid()}"
        self.run("-f", "/dev/null", "new-session", "-d", "-x", "80", "-y", "25",
                 f"cd '{work}' && {command}")

    def run(self, *args):
        return subprocess.run(["tmux", "-L", self.socket, *args], check=True,
                              capture_output=True, text=True).stdout

    def capture(self, colours=False):
        return self.run("capture-pane", "-p", *(["-e"] if colours else []))

    def keys(self, *keys):
        self.run("send-keys", *keys)

    def wait_for(self, text, timeout=10):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if text in self.capture():
                return
            time.sleep(0.05)
        sys.exit(f"timed out waiting for: {text}")

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)

    def pane_process(self, name):
        pid = self.run("display-message", "-p", "#{pane_pid}").strip()
        while open(f"/proc/{pid}/comm").read().strip() != name:
            children = open(f"/proc/{pid}/task/{pid}/children").read().split()
            if not children:
                sys.exit(f"no {name} process")
            pid = children[0]
        return int(pid)


def cells(line):
    """A captured line with colours as (characters, foreground code of each cell), 80 wide."""
    chars, colours, pen = [], [], ""
    at = 0
    for match in SGR.finditer(line + "\x1b[m"):
        for c in line[at:match.start()]:
            chars.append(c)
            colours.append(pen)
        at = match.end()
        codes, i = match.group(1).split(";"), 0
        while i < len(codes):
            length = 1
            if codes[i] in ("38", "48"):  # 38;2;r;g;b or 38;5;n, and the same for 48
                length = 5 if codes[i + 1:i + 2] == ["2"] else 3
                if codes[i] == "38":
                    pen = ";".join(codes[i:i + length])
            elif codes[i] in ("", "0", "39"):
                pen = ""
            i += length
    chars += [" "] * (80 - len(chars))
    colours += [""] * (80 - len(colours))
    return "".join(chars), colours


def sample_screen(tmux, seconds):
    """(time, rows of characters, rows of foreground codes) as often as tmux answers."""
    samples = []
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        before = time.monotonic()
        lines = tmux.capture(colours=True).split("\n")
        at = (before + time.monotonic()) / 2
        rows = [cells(line) for line in lines[:25]]
        samples.append((at, [r[0] for r in rows], [r[1] for r in rows]))
    return samples


def slope(points):
    n = len(points)
    mean_t = sum(t for t, _ in points) / n
    mean_v = sum(v for _, v in points) / n
    return (sum((t - mean_t) * (v - mean_v) for t, v in points) /
            sum((t - mean_t) ** 2 for t, _ in points))


def band_passes_per_second(samples):
    """The band's rotation as a regression of passes over time. Most frames show a pass half
    done (they are presented inside its pauses), so each sample's rotation is the one most of its
    columns agree on, counted against the first sample's columns."""
    band = lambda rows: ["".join(rows[r][c] for r in BAND_ROWS)
                         for c in range(BAND_COLUMNS.start, BAND_COLUMNS.stop)]
    reference = band(samples[0][1])
    width = len(reference)
    where = {}
    for column, content in enumerate(reference):
        where.setdefault(content, []).append(column)
    points, total, last = [], 0, 0
    for at, rows, _ in samples:
        votes = [0] * width
        for column, content in enumerate(band(rows)):
            places = where.get(content, [])
            if len(places) <= 2:  # blank or repeated columns say little
                for place in places:
                    votes[(column - place) % width] += 1
        k = max(range(width), key=votes.__getitem__)
        total += (k - last + width // 2) % width - width // 2  # a few passes on, or one back
        last = k
        points.append((at, total))
    return slope(points)


def logo_left(rows):
    columns = [c for r in LOGO_ROWS for c in LOGO_COLUMNS if rows[r][c] != " "]
    return min(columns) if columns else None


def logo_colour(rows, colours):
    """The colour most of the logo's drawn cells have."""
    counts = {}
    for r in LOGO_ROWS:
        for c in LOGO_COLUMNS:
            if rows[r][c] != " ":
                counts[colours[r][c]] = counts.get(colours[r][c], 0) + 1
    return max(counts, key=counts.get) if counts else None


def form_pace(samples):
    """Shift steps per second from the logo's sweeps, and the seconds a colour pair holds."""
    lefts = [(at, logo_left(rows)) for at, rows, _ in samples]
    lefts = [(at, left) for at, left in lefts if left is not None]
    middle = (min(left for _, left in lefts) + max(left for _, left in lefts)) / 2
    crossings = []  # each sweep's rightward pass of the middle, interpolated between samples
    for (t0, l0), (t1, l1) in zip(lefts, lefts[1:]):
        if l0 < middle <= l1:
            crossings.append(t0 + (t1 - t0) * (middle - l0) / (l1 - l0))
    sweeps_per_second = slope(list(enumerate(crossings))) ** -1 if len(crossings) > 2 else 0
    # A colour pair's start: the first sample of a colour that then stays for a while (a sample
    # of a frame caught half drawn shows a mix for a moment).
    runs = []
    for at, rows, colours in samples:
        colour = logo_colour(rows, colours)
        if runs and runs[-1][1] == colour:
            runs[-1][2] = at
        else:
            runs.append([at, colour, at])
    lasting = [(start, colour) for start, colour, end in runs if end - start > 0.2]
    starts = [start for (start, colour), (_, before) in zip(lasting[1:], lasting)
              if colour != before]
    holds = [b - a for a, b in zip(starts, starts[1:])]
    hold = sum(holds) / len(holds) if holds else float("nan")
    return STEPS_PER_SWEEP * sweeps_per_second, hold


def cpu_ticks(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def run_nanoseconds(pid):
    return int(open(f"/proc/{pid}/schedstat").read().split()[0])


def voluntary_switches(pid):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith("voluntary_ctxt_switches"):
            return int(line.split()[1])
    return 0


SLEEPING_CALLS = {"ppoll", "poll", "select", "pselect6", "epoll_wait", "epoll_pwait",
                  "nanosleep", "clock_nanosleep"}


def system_calls(pid, seconds):
    """Calls per second by name, as strace -c -f counts them over the seconds."""
    with tempfile.NamedTemporaryFile("r", suffix=".strace") as out:
        start = time.monotonic()
        strace = subprocess.Popen(["strace", "-f", "-c", "-q", "-p", str(pid), "-o", out.name],
                                  stderr=subprocess.DEVNULL)
        time.sleep(seconds)
        strace.send_signal(signal.SIGINT)
        strace.wait()
        elapsed = time.monotonic() - start
        calls = {}
        for line in out.read().splitlines():
            fields = line.split()
            if len(fields) in (5, 6) and fields[-1] != "total" and fields[3].isdigit():
                calls[fields[-1]] = int(fields[3]) / elapsed
        return calls


def measure(pid, log, seconds, tmux):
    """The pace samples and the cost of the next seconds, then the system calls."""
    ticks, ran, switches = cpu_ticks(pid), run_nanoseconds(pid), voluntary_switches(pid)
    size, start = os.path.getsize(log), time.monotonic()
    samples = sample_screen(tmux, seconds)
    elapsed = time.monotonic() - start
    figures = {
        "samples": samples,
        "cpu": 100 * (cpu_ticks(pid) - ticks) / os.sysconf("SC_CLK_TCK") / elapsed,
        "run": 100 * (run_nanoseconds(pid) - ran) / 1e9 / elapsed,
        "switches": (voluntary_switches(pid) - switches) / elapsed,
        "bytes": (os.path.getsize(log) - size) / elapsed,
    }
    figures["calls"] = system_calls(pid, seconds)
    return figures


def benchmark_counters(benchmark, name_filter, counter):
    """A counter of the benchmarks the filter names, by benchmark name; none without the program."""
    if not os.access(benchmark, os.X_OK):
        return {}
    csv = subprocess.run([benchmark, f"--benchmark_filter={name_filter}",
                          "--benchmark_format=csv"], capture_output=True, text=True).stdout
    lines = csv[csv.index("name,"):].splitlines()
    header = [name.strip('"') for name in lines[0].split(",")]
    column = header.index(counter)
    return {row.split(",")[0].strip('"'): float(row.split(",")[column]) for row in lines[1:]}


def generator_figures(generator, seconds):
    work = tempfile.mkdtemp(prefix="animation-figures-")
    log = os.path.join(work, "terminal.log")
    tmux = Tmux(f"TERM=xterm-256color COLORTERM=truecolor script -q -f -c '{generator}' '{log}'",
                work)
    try:
        tmux.wait_for("Your selection (1 - 6) ?")
        pid = tmux.pane_process("generator")
        tmux.keys("2")
        tmux.wait_for("Press any key to load")
        tmux.keys("Space")
        tmux.wait_for("Press a key to Continue")
        time.sleep(1)
        title = measure(pid, log, seconds, tmux)
        tmux.keys("Space")
        tmux.wait_for("SELECT")
        tmux.keys("Down", "Enter")
        tmux.wait_for("Use the Arrow Keys")
        time.sleep(1)
        form = measure(pid, log, seconds, tmux)
        tmux.keys("C-c")
    finally:
        tmux.close()
        shutil.rmtree(work, ignore_errors=True)
    return title, form


def intro_bytes_per_second(intro, columns, rows, seconds):
    """Bytes per second the intro writes to a fast terminal while it runs (from 4 s on)."""
    pid, fd = intro_terminal_pace.spawn(intro, columns, rows)
    start = time.monotonic()
    count = 0
    while time.monotonic() - start < 4 + seconds:
        if select.select([fd], [], [], 0.05)[0]:
            data = os.read(fd, 1 << 20)
            if time.monotonic() - start >= 4:
                count += len(data)
    os.write(fd, b"\x03")
    intro_terminal_pace.drain_until_exit(pid, fd)
    return count / seconds


def wake_ups(calls):
    return sum(rate for name, rate in calls.items() if name in SLEEPING_CALLS)


def row(figure, now, bound, met):
    mark = "" if met is None else ("met" if met else "OVER")
    print(f"| {figure} | {now} | {bound} | {mark} |")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build")
    parser.add_argument("--bench")
    parser.add_argument("--seconds", type=float, default=10)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    bench = os.path.abspath(args.bench or os.path.join(build, "bench"))
    seconds = args.seconds
    for tool in ("tmux", "script", "strace"):
        if shutil.which(tool) is None:
            sys.exit(f"{tool} is needed (apt-get install {tool})")

    title, form = generator_figures(os.path.join(build, "generator", "generator"), seconds)
    generator_bench = os.path.join(bench, "generator_animation_benchmark")
    least = benchmark_counters(generator_bench, "FormIdle|TitleBand", "least_bytes")
    least_whole_rows = benchmark_counters(generator_bench, "FormIdle|TitleBand", "whole_row_bytes")
    generator_runs = benchmark_counters(generator_bench, "FormIdle|TitleBand", "run_bytes")
    intro = os.path.join(build, "intro", "intro")
    key_to_end = intro_terminal_pace.key_to_end_seconds(intro, 160, 50, 32_000)
    intro_bytes = {size: intro_bytes_per_second(intro, *size, seconds)
                   for size in ((80, 25), (160, 50))}
    anchors = {}
    for counter in ("run_bytes", "changed_cells"):
        for name, value in benchmark_counters(os.path.join(bench, "intro_terminal_bytes_benchmark"),
                                              "RunningIntro", counter).items():
            size = tuple(int(part.split(":")[1]) for part in name.split("/")[1:3])
            anchors.setdefault(size, {})[counter] = value

    passes = band_passes_per_second(title["samples"])
    steps, hold = form_pace(form["samples"])
    print(f"Measured over {seconds:g} s each, from outside the programs.\n")
    print("| figure | now | bound or anchor | |")
    print("|---|---|---|---|")
    row("title band pace", f"{passes:.2f} passes/s", "1000/13 = 76.92/s within 1 %",
        abs(passes / (1000 / 13) - 1) <= 0.01)
    row("form animation pace", f"{steps:.2f} steps/s; a colour pair holds {hold:.2f} s",
        "100 steps/s within 1 %; 2.4 s", abs(steps / 100 - 1) <= 0.01)
    for name, figures in (("title band", title), ("form idle", form)):
        calls = figures["calls"]
        others = max(0.0, sum(calls.values()) - wake_ups(calls) - calls.get("write", 0))
        row(f"wake-ups, {name}",
            f"{wake_ups(calls):.1f}/s (ppoll {calls.get('ppoll', 0):.1f}/s) + "
            f"{calls.get('write', 0):.1f} writes/s + {others:.1f} other calls/s; "
            f"{figures['switches']:.1f} voluntary switches/s",
            "at most 75 wake-ups/s", wake_ups(calls) <= 75)
    for name, figures in (("title band", title), ("form idle", form)):
        row(f"CPU, {name}", f"{figures['cpu']:.2f} % of a core ({figures['run']:.3f} % run time)",
            "at most 0.5 %", figures["cpu"] <= 0.5)
    for name, figures, benchmark in (("title band", title, "TitleBand"),
                                     ("form idle", form, "FormIdle")):
        anchor = least.get(benchmark)
        ratio = f", {figures['bytes'] / anchor:.2f} x the least" if anchor else ""
        whole_rows = least_whole_rows.get(benchmark)
        if whole_rows:
            ratio += (f" ({figures['bytes'] / whole_rows:.2f} x the least with edge-glyph rows"
                      f" sent whole, {whole_rows / 1000:.1f} KB/s)")
        runs = generator_runs.get(benchmark)
        if runs:
            ratio += (f"; {figures['bytes'] / runs:.2f} x the runs' encoding"
                      f" ({runs / 1000:.1f} KB/s)")
        row(f"terminal bytes, {name}", f"{figures['bytes'] / 1000:.1f} KB/s{ratio}",
            f"least {anchor / 1000:.1f} KB/s; at most 1.5 x" if anchor else "at most 1.5 x least",
            figures["bytes"] / anchor <= 1.5 if anchor else None)
    row("intro in a terminal read at 32 KB/s, 160 x 50: key to exit", f"{key_to_end:.2f} s",
        "the fade-out's 1.8 s; at most 2.0 s", key_to_end <= 2.0)
    for size, rate in intro_bytes.items():
        anchor = anchors.get(size, {})
        runs, changed = anchor.get("run_bytes"), anchor.get("changed_cells")
        per_cell = f", {rate / changed:.1f} bytes per changed cell" if changed else ""
        ratio = f", {rate / runs:.2f} x the runs' encoding" if runs else ""
        row(f"intro in a terminal, bytes, {size[0]} x {size[1]}",
            f"{rate / 1000:.1f} KB/s{per_cell}{ratio}",
            f"runs' encoding {runs / 1000:.1f} KB/s; at most 2 x" if runs else "at most 2 x",
            rate / runs <= 2 if runs else None)


if __name__ == "__main__":
    main()
