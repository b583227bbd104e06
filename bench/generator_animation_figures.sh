#!/usr/bin/env bash
# Whole-program figures of the real generator's two animations, in an 80 x 25 tmux terminal with
# 24-bit colour: for 10 s (or the given seconds) of the title's band rotating and of the personal
# form idling, the CPU the generator uses as a share of one core, and the bytes per second it
# writes to the terminal, beside the least those frames could take (changed cells times the
# UTF-8 bytes of their glyphs, from the generator_animation_benchmark program).
#
# usage: bench/generator_animation_figures.sh path/to/generator [path/to/generator_animation_benchmark] [seconds]
set -euo pipefail

generator="$(realpath "$1")"
benchmark="${2:-$(dirname "$generator")/../bench/generator_animation_benchmark}"
seconds="${3:-10}"
for tool in tmux script; do
  command -v "$tool" >/dev/null || { echo "$tool is needed"; exit 1; }
done

work="$(mktemp -d /tmp/generator-figures-XXXXXX)"
socket="generator-figures-$$"
log="$work/terminal.log"  # everything the generator writes to its terminal
tmux_() { tmux -L "$socket" "$@"; }
trap 'tmux_ kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

tmux_ -f /dev/null new-session -d -x 80 -y 25 \
  "cd '$work' && TERM=xterm-256color COLORTERM=truecolor script -q -f -c '$generator' '$log'"

wait_for() {
  for _ in $(seq 100); do
    tmux_ capture-pane -p | grep -qE -- "$1" && return 0
    sleep 0.1
  done
  echo "timed out waiting for: $1"
  exit 1
}

# The generator's process: the pane runs script, which runs the generator.
generator_pid() {
  local pid
  pid="$(tmux_ display-message -p '#{pane_pid}')"
  while [ "$(cat "/proc/$pid/comm")" != generator ]; do
    pid="$(cat "/proc/$pid/task/$pid/children" | awk '{print $1}')"
    [ -n "$pid" ] || { echo "no generator process"; exit 1; }
  done
  echo "$pid"
}

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }  # utime + stime

# Prints "<CPU share in %> <bytes per second>" for the given seconds from now.
measure() {
  local pid="$1" ticks_before bytes_before start ticks_after bytes_after end
  ticks_before="$(cpu_ticks "$pid")"
  bytes_before="$(stat -c %s "$log")"
  start="$(date +%s.%N)"
  sleep "$seconds"
  ticks_after="$(cpu_ticks "$pid")"
  bytes_after="$(stat -c %s "$log")"
  end="$(date +%s.%N)"
  awk -v t=$((ticks_after - ticks_before)) -v hz="$(getconf CLK_TCK)" \
      -v b=$((bytes_after - bytes_before)) -v s="$start" -v e="$end" \
      'BEGIN { printf "%.2f %.0f\n", 100 * t / hz / (e - s), b / (e - s) }'
}

wait_for 'Your selection \(1 - 6\) \?'
pid="$(generator_pid)"
tmux_ send-keys 2
wait_for 'Press any key to load'
tmux_ send-keys Space
wait_for 'Press a key to Continue'
sleep 1
read -r title_cpu title_bytes < <(measure "$pid")
tmux_ send-keys Space
wait_for 'SELECT'
tmux_ send-keys Down Enter
wait_for 'Use the Arrow Keys'
sleep 1
read -r form_cpu form_bytes < <(measure "$pid")
tmux_ send-keys C-c

least_title="?"
least_form="?"
if [ -x "$benchmark" ]; then
  figures="$("$benchmark" --benchmark_filter='FormIdle|TitleBand' --benchmark_format=csv 2>/dev/null)"
  # Columns: name,iterations,real_time,cpu_time,time_unit,bytes_per_second,items_per_second,
  # label,error_occurred,error_message, then the counters in name order.
  header="$(grep '^name' <<<"$figures")"
  column="$(tr ',' '\n' <<<"$header" | grep -n '^"\?least_bytes"\?$' | cut -d: -f1)"
  least_form="$(grep '^"FormIdle"' <<<"$figures" | cut -d, -f"$column" | awk '{printf "%.0f", $1}')"
  least_title="$(grep '^"TitleBand"' <<<"$figures" | cut -d, -f"$column" | awk '{printf "%.0f", $1}')"
fi

printf '%-22s %14s %18s %20s\n' "over ${seconds} s" "CPU of a core" "terminal bytes/s" "least bytes/s"
printf '%-22s %13s%% %18s %20s\n' "title band rotating" "$title_cpu" "$title_bytes" "$least_title"
printf '%-22s %13s%% %18s %20s\n' "personal form idling" "$form_cpu" "$form_bytes" "$least_form"
