# No stale pixels in xterm with DejaVu Sans Mono 12: the generator runs in xterm on a virtual X
# display; at each moment measured it is stopped (SIGSTOP), the window is photographed, xterm is
# made to repaint everything from its own cells (the window unmapped and mapped again) and
# photographed again, and the two must not differ. Measured after 3 s of the title's band, after
# 3 s of a form's idle animation, and on the closing screen after a trip through the menu, at
# 24-bit, 256 and 8 colours. The cursor blinks on its own, so the repaint is photographed in
# both of its phases and the closer photograph counts.
for tool in Xvfb xterm xdotool import compare; do
  command -v "$tool" >/dev/null || { echo "$tool missing: skipped"; exit 77; }
done
fc-list | grep -qi 'DejaVu Sans Mono' || { echo "DejaVu Sans Mono missing: skipped"; exit 77; }

WORK="$(mktemp -d /tmp/scene-stale-XXXXXX)"
XVFB_PID=""
XTERM_PID=""
cleanup() {
  [ -n "$XTERM_PID" ] && kill "$XTERM_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
XVFB_PID=$!
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.1; done
[ -s "$WORK/display" ] || { echo "Xvfb did not start: skipped"; exit 77; }
export DISPLAY=":$(head -n 1 "$WORK/display")"
# The number is written before the server takes connections; wait until it does.
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# Pixels that differ between the window as drawn and as xterm repaints it.
stale_pixels() {
  kill -STOP "$GENERATOR_PID"
  sleep 0.3
  import -window "$WINDOW" "$WORK/drawn.png"
  xdotool windowunmap --sync "$WINDOW"
  xdotool windowmap --sync "$WINDOW"
  xdotool windowfocus --sync "$WINDOW"  # a window without the focus shows its cursor otherwise
  local least=""
  for shot in 1 2 3 4; do
    sleep 0.25
    import -window "$WINDOW" "$WORK/repainted.png"
    local differ
    differ="$(compare -metric AE "$WORK/drawn.png" "$WORK/repainted.png" null: 2>&1)"
    [ -z "$least" ] || [ "$differ" -lt "$least" ] && least="$differ"
  done
  kill -CONT "$GENERATOR_PID"
  sleep 0.3
  echo "$least"
}

measure() {
  local term="$1" colorterm="$2"
  xterm -fa 'DejaVu Sans Mono' -fs 12 -geometry 80x25+0+0 -T stale -e env TERM="$term" \
    COLORTERM="$colorterm" LANG=C.UTF-8 sh -c "cd '$WORK' && exec '$GENERATOR'" &
  XTERM_PID=$!
  WINDOW=""
  for _ in $(seq 100); do
    WINDOW="$(xdotool search --name '^stale$' 2>/dev/null | head -n 1)"
    [ -n "$WINDOW" ] && break
    sleep 0.1
  done
  [ -n "$WINDOW" ] || fail "no xterm window"
  GENERATOR_PID=""
  for _ in $(seq 100); do
    GENERATOR_PID="$(pgrep -f -n "^$GENERATOR\$")"
    [ -n "$GENERATOR_PID" ] && break
    sleep 0.1
  done
  [ -n "$GENERATOR_PID" ] || fail "the generator did not start"
  sleep 1
  xdotool windowfocus --sync "$WINDOW"
  xdotool key 2; sleep 0.5; xdotool key space; sleep 3.5
  local title form closing
  title="$(stale_pixels)"
  xdotool key space; sleep 3
  xdotool key Down Return; sleep 3.5
  form="$(stale_pixels)"
  xdotool key Escape; sleep 1
  xdotool key Down Down Return; sleep 1
  xdotool key p h Return; sleep 2.5
  closing="$(stale_pixels)"
  xdotool key Return
  wait "$XTERM_PID"
  XTERM_PID=""
  echo "TERM=$term COLORTERM=$colorterm: stale pixels: title band $title, form $form," \
    "closing screen $closing"
  [ "$title" = 0 ] && [ "$form" = 0 ] && [ "$closing" = 0 ] || fail "stale pixels"
}

measure xterm-256color truecolor
measure xterm-256color ""
measure xterm ""
echo "ok"
