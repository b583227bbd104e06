# Helpers for end-to-end tests of the intro's window on a virtual X display (Xvfb). Source it from
# a test script; it exits 77 (skipped) when Xvfb, xdotool or ImageMagick's import is missing, or
# the intro was not built.

for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "$tool missing: skipped"; exit 77; }
done
[ -n "${INTRO:-}" ] && [ -x "$INTRO" ] || { echo "intro not built: skipped"; exit 77; }

# In a sanitizer build, the X, GL and D-Bus libraries that SDL loads leave allocations behind at
# exit that are theirs, not the intro's; leak reports would only fail the run on them.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

XVFB_WORK_DIR="$(mktemp -d /tmp/scene-xvfb-XXXXXX)"
XVFB_PID=""
INTRO_PID=""

xvfb_cleanup() {
  [ -n "$INTRO_PID" ] && kill "$INTRO_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  rm -rf "$XVFB_WORK_DIR"
}
trap xvfb_cleanup EXIT

# Starts a 1024 x 768 true-colour display on a free number and exports DISPLAY.
xvfb_start() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$XVFB_WORK_DIR/display" \
    >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$XVFB_WORK_DIR/display" ] && break
    sleep 0.1
  done
  [ -s "$XVFB_WORK_DIR/display" ] || { echo "Xvfb did not start: skipped"; exit 77; }
  export DISPLAY=":$(head -n 1 "$XVFB_WORK_DIR/display")"
}

# Starts the intro with standard input and output away from any terminal; its output goes to
# $XVFB_WORK_DIR/stdout. Waits up to 10 s for its window and puts the window's id in INTRO_WINDOW.
intro_start() {
  "$INTRO" </dev/null >"$XVFB_WORK_DIR/stdout" 2>"$XVFB_WORK_DIR/stderr" &
  INTRO_PID=$!
  intro_wait_for_window && return 0
  echo "FAIL: no intro window"
  cat "$XVFB_WORK_DIR/stderr"
  exit 1
}

# Waits up to 10 s for an intro window and puts its id in INTRO_WINDOW; fails (1) without one.
intro_wait_for_window() {
  for _ in $(seq 100); do
    INTRO_WINDOW="$(xdotool search --name '^intro$' 2>/dev/null | head -n 1)"
    [ -n "$INTRO_WINDOW" ] && return 0
    sleep 0.1
  done
  return 1
}

# Starts the intro on this display from a shell in tmux (tmux_driver.bash) and waits for its
# window.
intro_start_from_terminal() {
  e2e_start_shell
  e2e_run "DISPLAY=$DISPLAY '$INTRO'"
  intro_wait_for_window || fail "no intro window"
}

# Types keys (xdotool key names) into the intro's window.
intro_keys() { xdotool windowfocus --sync "$INTRO_WINDOW" key "$@"; }

# Waits up to 10 s for the intro to end and puts its exit code in INTRO_EXIT_CODE.
intro_wait() {
  for _ in $(seq 100); do
    kill -0 "$INTRO_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$INTRO_PID" 2>/dev/null && fail "the intro did not end"
  INTRO_EXIT_CODE=0
  wait "$INTRO_PID" || INTRO_EXIT_CODE=$?
  INTRO_PID=""
}

# Saves a screenshot of the whole display.
screenshot() { import -window root "$1"; }

fail() { echo "FAIL: $*"; exit 1; }
