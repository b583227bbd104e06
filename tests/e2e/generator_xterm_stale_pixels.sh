# No stale pixels in xterm with DejaVu Sans Mono 12: the generator runs in xterm on a virtual X
# display; at each moment measured it is stopped (SIGSTOP), the window is photographed, xterm is
# made to repaint everything from its own cells (the window unmapped and mapped again) and
# photographed again, and the two must not differ. Measured after 3 s of the title's band, after
# 3 s of a form's idle animation, and on the closing screen after a trip through the menu, at
# 24-bit, 256 and 8 colours. The cursor blinks on its own, so the repaint is photographed in
# both of its phases and the closer photograph counts.
for tool in xterm compare; do
  command -v "$tool" >/dev/null || { echo "$tool missing: skipped"; exit 77; }
done
fc-list | grep -qi 'DejaVu Sans Mono' || { echo "DejaVu Sans Mono missing: skipped"; exit 77; }
source "$(dirname "$0")/xvfb_driver.bash"
XTERM_PID=""
trap '[ -n "$XTERM_PID" ] && kill "$XTERM_PID" 2>/dev/null; xvfb_cleanup' EXIT
WORK="$XVFB_WORK_DIR"
xvfb_start

# What xterm has read from the generator so far, from its log ($WORK/xterm.log): the size now,
# and whether a pattern (grep -E) came after a size taken before.
log_size() { stat -c %s "$WORK/xterm.log" 2>/dev/null || echo 0; }
logged_since() { tail -c +"$(($1 + 1))" "$WORK/xterm.log" 2>/dev/null | grep -aqE -- "$2"; }
# Presses keys in xterm, then waits up to 10 s for xterm to receive a pattern (grep -E; the text of
# the screen they lead to, where colour changes do not split it).
keys_then_wait_for() {
  local pattern="$1" mark
  shift
  mark="$(log_size)"
  xdotool key "$@"
  wait_until 10 logged_since "$mark" "$pattern" || fail "no '$pattern' after the keys $*"
}

# Whether the window looks as at the last look: xterm has drawn everything it was sent. The
# picture is left in $WORK/drawn.png.
window_settled() {
  import -window "$WINDOW" "$WORK/look.png" || return 1
  local same=1
  [ -f "$WORK/drawn.png" ] &&
    [ "$(compare -metric AE "$WORK/drawn.png" "$WORK/look.png" null: 2>&1)" = 0 ] && same=0
  mv "$WORK/look.png" "$WORK/drawn.png"
  return "$same"
}

# Pixels that differ between the window as drawn and as xterm repaints it.
stale_pixels() {
  kill -STOP "$GENERATOR_PID"
  rm -f "$WORK/drawn.png"
  wait_until 5 window_settled || fail "the window did not settle with the generator stopped"
  xdotool windowunmap --sync "$WINDOW"
  xdotool windowmap --sync "$WINDOW"
  xdotool windowfocus --sync "$WINDOW"  # a window without the focus shows its cursor otherwise
  local least=""
  for shot in 1 2 3 4; do
    sleep 0.25  # on purpose: the cursor blinks, and the four shots span both of its phases
    import -window "$WINDOW" "$WORK/repainted.png"
    local differ
    differ="$(compare -metric AE "$WORK/drawn.png" "$WORK/repainted.png" null: 2>&1)"
    [ -z "$least" ] || [ "$differ" -lt "$least" ] && least="$differ"
  done
  kill -CONT "$GENERATOR_PID"
  echo "$least"
}

generator_running() { GENERATOR_PID="$(pgrep -f -n "^$GENERATOR\$")"; }

measure() {
  local term="$1" colorterm="$2"
  rm -f "$WORK/xterm.log"
  xterm -l -lf "$WORK/xterm.log" -fa 'DejaVu Sans Mono' -fs 12 -geometry 80x25+0+0 -T stale \
    -e env TERM="$term" COLORTERM="$colorterm" LANG=C.UTF-8 \
    sh -c "cd '$WORK' && exec '$GENERATOR'" &
  XTERM_PID=$!
  WINDOW="$(window_named stale "$XTERM_PID")" || fail "no xterm window"
  wait_until 10 generator_running || fail "the generator did not start"
  wait_until 10 logged_since 0 'selection' || fail "no role prompt"
  xdotool windowfocus --sync "$WINDOW"
  keys_then_wait_for 'load the program' 2
  keys_then_wait_for 'Contin' space
  sleep 3  # on purpose: 3 s of the title's band
  local title form closing
  title="$(stale_pixels)"
  keys_then_wait_for 'SELECT' space
  keys_then_wait_for 'Arrow Keys' Down Return
  sleep 3  # on purpose: 3 s of the form's idle animation
  form="$(stale_pixels)"
  keys_then_wait_for 'SELECT' Escape
  keys_then_wait_for 'abbreviation' Down Down Return
  keys_then_wait_for 'return to DOS' p h Return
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
