# Helpers for end-to-end tests of the programs' windows on a virtual X display (Xvfb). Source it
# from a test script; it exits 77 (skipped) when Xvfb, xdotool or ImageMagick's import is missing,
# and a test that starts a program that was not built is skipped too.

for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "$tool missing: skipped"; exit 77; }
done

# In a sanitizer build, the X, GL and D-Bus libraries that SDL loads leave allocations behind at
# exit that are theirs, not the intro's; leak reports would only fail the run on them.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

XVFB_WORK_DIR="$(mktemp -d /tmp/scene-xvfb-XXXXXX)"
XVFB_PID=""
INTRO_PID=""
GENERATOR_PID=""
WINDOW_MANAGER_PID=""

xvfb_cleanup() {
  [ -n "$INTRO_PID" ] && kill "$INTRO_PID" 2>/dev/null
  [ -n "$GENERATOR_PID" ] && kill "$GENERATOR_PID" 2>/dev/null
  [ -n "$WINDOW_MANAGER_PID" ] && kill "$WINDOW_MANAGER_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  rm -rf "$XVFB_WORK_DIR"
}
trap xvfb_cleanup EXIT

# Starts a true-colour display of the given size (default 1024x768) on a free number and exports
# DISPLAY.
xvfb_start() {
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp 3>"$XVFB_WORK_DIR/display" \
    >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$XVFB_WORK_DIR/display" ] && break
    sleep 0.1
  done
  [ -s "$XVFB_WORK_DIR/display" ] || { echo "Xvfb did not start: skipped"; exit 77; }
  export DISPLAY=":$(head -n 1 "$XVFB_WORK_DIR/display")"
  # The number is written before the server takes connections; wait until it does.
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
}

# Starts a window manager (openbox), which fullscreen needs; exits 77 without one.
xvfb_window_manager() {
  command -v openbox >/dev/null || { echo "openbox missing: skipped"; exit 77; }
  openbox --sm-disable >/dev/null 2>&1 &
  WINDOW_MANAGER_PID=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  fail "the window manager did not start"
}

# Waits up to 10 s for the window of a program and prints its id; fails without one.
window_named() {
  local window
  for _ in $(seq 100); do
    window="$(xdotool search --name "^$1\$" 2>/dev/null | head -n 1)"
    [ -n "$window" ] && { echo "$window"; return 0; }
    sleep 0.1
  done
  cat "$XVFB_WORK_DIR/stderr" >&2
  return 1
}

# Starts the intro with standard input and output away from any terminal; its output goes to
# $XVFB_WORK_DIR/stdout. Waits up to 10 s for its window and puts the window's id in INTRO_WINDOW.
intro_start() {
  [ -n "${INTRO:-}" ] && [ -x "$INTRO" ] || { echo "intro not built: skipped"; exit 77; }
  # SDL now and then fails to open its first window on a display that has just started; the
  # intro then ends at once (no terminal to fall back to), and is started once more.
  for _ in 1 2; do
    "$INTRO" </dev/null >"$XVFB_WORK_DIR/stdout" 2>"$XVFB_WORK_DIR/stderr" &
    INTRO_PID=$!
    INTRO_WINDOW="$(window_named intro)" && return 0
    kill "$INTRO_PID" 2>/dev/null
    wait "$INTRO_PID" 2>/dev/null
  done
  fail "no intro window"
}

# Starts the intro on this display from a shell in tmux (tmux_driver.bash) and waits for its
# window.
intro_start_from_terminal() {
  e2e_start_shell
  e2e_run "DISPLAY=$DISPLAY '$INTRO'"
  INTRO_WINDOW="$(window_named intro)" || fail "no intro window"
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

# Starts the generator with the given options, standard input and output away from any terminal,
# in $GENERATOR_FILES (where it writes its files); its output goes to $XVFB_WORK_DIR/stdout and
# stderr. Waits up to 10 s for its window and puts the window's id in GENERATOR_WINDOW. Reading
# the window's text needs the glyph sheet the build writes ($TEXT_FONT_SHEET) and python3.
GENERATOR_FILES="$XVFB_WORK_DIR/files"
generator_start() {
  [ -n "${GENERATOR:-}" ] && [ -x "$GENERATOR" ] || { echo "generator not built: skipped"; exit 77; }
  [ -s "${TEXT_FONT_SHEET:-}" ] || { echo "no glyph sheet: skipped"; exit 77; }
  command -v python3 >/dev/null || { echo "python3 missing: skipped"; exit 77; }
  mkdir -p "$GENERATOR_FILES"
  (cd "$GENERATOR_FILES" && exec "$GENERATOR" "$@" </dev/null >"$XVFB_WORK_DIR/stdout" \
    2>"$XVFB_WORK_DIR/stderr") &
  GENERATOR_PID=$!
  GENERATOR_WINDOW="$(window_named generator)" || fail "no generator window"
}

# Takes the generator from its start to the menu: the role (Coder), the confirmation, the title.
generator_to_menu() {
  generator_wait_for 'Your selection \(1 - 6\) \?' || fail "no role prompt"
  generator_type "2"
  generator_wait_for 'Press any key to load the program\.' || fail "no confirmation"
  generator_keys space
  generator_wait_for 'Press a key to Continue' || fail "no title"
  generator_keys space
  generator_wait_for 'UP, .* DOWN, .* SELECT' || fail "no menu"
}

# Presses keys (xdotool key names, and Enter as tmux names it) in the generator's window, and
# types text there.
generator_keys() {
  local keys=() key
  for key in "$@"; do [ "$key" = Enter ] && keys+=(Return) || keys+=("$key"); done
  xdotool windowfocus --sync "$GENERATOR_WINDOW" key --delay 30 "${keys[@]}"
}
generator_type() { xdotool windowfocus --sync "$GENERATOR_WINDOW" type --delay 20 "$1"; }

# Waits up to 10 s for the generator to end and puts its exit code in GENERATOR_EXIT_CODE.
generator_wait() {
  for _ in $(seq 100); do
    kill -0 "$GENERATOR_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$GENERATOR_PID" 2>/dev/null && fail "the generator did not end"
  GENERATOR_EXIT_CODE=0
  wait "$GENERATOR_PID" || GENERATOR_EXIT_CODE=$?
  GENERATOR_PID=""
}

# The window's size: "width height".
window_size() {
  xwininfo -id "$1" | sed -n 's/.*Width: \([0-9]*\).*/\1/p; s/.*Height: \([0-9]*\).*/\1/p' |
    paste -sd ' '
}

# Reads the text screen the generator's window shows into $XVFB_WORK_DIR/screen.txt (25 lines)
# through the font, from $XVFB_WORK_DIR/window.png, a picture of the window. Fails, naming the
# cell, where a cell is not drawn exactly in two colours from its glyph.
generator_screen() {
  import -window "$GENERATOR_WINDOW" "$XVFB_WORK_DIR/window.png" ||
    fail "no picture of the window"
  python3 "$(dirname "${BASH_SOURCE[0]}")/window_text.py" "$TEXT_FONT_SHEET" \
    "$XVFB_WORK_DIR/window.png" >"$XVFB_WORK_DIR/screen.txt" ||
    fail "the window's cells are not drawn exactly"
}

# Waits up to 20 s for a pattern (grep -E) on the generator's screen. With a name, keeps the
# picture of that screen as NAME.png in $SCENE_SCREENSHOT_DIR, when that is set.
generator_wait_for() {
  local pattern="$1" name="${2:-}"
  for _ in $(seq 40); do
    generator_screen
    if grep -qE -- "$pattern" "$XVFB_WORK_DIR/screen.txt"; then
      if [ -n "$name" ] && [ -n "${SCENE_SCREENSHOT_DIR:-}" ]; then
        cp "$XVFB_WORK_DIR/window.png" "$SCENE_SCREENSHOT_DIR/$name.png"
      fi
      return 0
    fi
    sleep 0.25
  done
  echo "timed out waiting for: $pattern"
  echo "---- screen ----"
  cat "$XVFB_WORK_DIR/screen.txt"
  return 1
}

# What a PNG file's header says: "width height bit-depth colour-type" (3 is indexed colour).
png_header() {
  od -An -tu1 -j16 -N10 "$1" |
    awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4,
                 $5 * 16777216 + $6 * 65536 + $7 * 256 + $8, $9, $10 }'
}

# Waits up to 5 s for a window to take a size ("width height").
window_wait_size() {
  for _ in $(seq 50); do
    [ "$(window_size "$1")" = "$2" ] && return 0
    sleep 0.1
  done
  return 1
}

# Saves a screenshot of the whole display.
screenshot() { import -window root "$1"; }

fail() { echo "FAIL: $*"; exit 1; }
