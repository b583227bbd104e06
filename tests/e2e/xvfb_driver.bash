# Helpers for end-to-end tests of the programs' windows on a virtual X display (Xvfb). Source it
# from a test script; it exits 77 (skipped) when Xvfb, xdotool or ImageMagick's import is missing,
# and a test that starts a program that was not built is skipped too.

for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "$tool missing: skipped"; exit 77; }
done
source "$(dirname "${BASH_SOURCE[0]}")/wait.bash"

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

# Whether the display answers a client.
display_answers() { xdpyinfo >/dev/null 2>&1; }

# Starts a true-colour display of the given size (default 1024x768) on a free number and exports
# DISPLAY.
# -noreset: by default an X server resets each time its last client leaves (for about 40 ms
# here), and the reset closes every connection whose setup it has not yet answered. Until the
# program under test has connected, every client leaves the display empty: xdpyinfo below, then
# each look for the program's window. Now and then the program's own connection was caught in
# such a reset: SDL then found no display ("no display answered") and no window opened.
xvfb_start() {
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp -noreset \
    3>"$XVFB_WORK_DIR/display" >/dev/null 2>&1 &
  XVFB_PID=$!
  wait_until 10 file_filled "$XVFB_WORK_DIR/display" ||
    { echo "Xvfb did not start: skipped"; exit 77; }
  export DISPLAY=":$(head -n 1 "$XVFB_WORK_DIR/display")"
  # The number is written before the server takes connections; wait until it does.
  wait_until 10 display_answers || fail "the display $DISPLAY does not answer"
}

# Starts a window manager (openbox), which fullscreen needs; exits 77 without one.
xvfb_window_manager() {
  command -v openbox >/dev/null || { echo "openbox missing: skipped"; exit 77; }
  openbox --sm-disable >/dev/null 2>&1 &
  WINDOW_MANAGER_PID=$!
  wait_until 10 window_manager_runs || fail "the window manager did not start"
}
window_manager_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# Prints the id of the window with a title, if there is one.
window_found() { xdotool search --name "^$1\$" 2>/dev/null | head -n 1 | grep .; }
window_found_or_ended() { window_found "$1" >/dev/null || { [ -n "$2" ] && process_ended "$2"; }; }

# Waits up to 10 s for the window with a title (a program's name) and prints its id; fails
# without one, at once when the program (PID, if given) ends first.
#   window_named TITLE [PID]
window_named() {
  wait_until 10 window_found_or_ended "$1" "${2:-}"
  window_found "$1" && return 0
  cat "$XVFB_WORK_DIR/stderr" >&2
  return 1
}

# Starts the intro with standard input and output away from any terminal; its output goes to
# $XVFB_WORK_DIR/stdout. Waits up to 10 s for its window and puts the window's id in INTRO_WINDOW.
intro_start() {
  [ -n "${INTRO:-}" ] && [ -x "$INTRO" ] || { echo "intro not built: skipped"; exit 77; }
  "$INTRO" </dev/null >"$XVFB_WORK_DIR/stdout" 2>"$XVFB_WORK_DIR/stderr" &
  INTRO_PID=$!
  INTRO_WINDOW="$(window_named intro "$INTRO_PID")" || fail "no intro window"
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

# The number of colours the intro's window shows, from a picture of it in $XVFB_WORK_DIR.
intro_colours() {
  import -window "$INTRO_WINDOW" "$XVFB_WORK_DIR/intro.png" 2>/dev/null &&
    convert "$XVFB_WORK_DIR/intro.png" -format '%k' info:
}

# Whether the intro's window shows anything but black: its fade-in has begun.
intro_fading_in() {
  import -window "$INTRO_WINDOW" "$XVFB_WORK_DIR/intro.png" 2>/dev/null &&
    [ "$(convert "$XVFB_WORK_DIR/intro.png" -format '%[fx:maxima>0]' info:)" = 1 ]
}

# Whether the intro's fades are over: its scroller has begun to draw into the band at the foot of
# the page (rows 184 to 199), which is one flat colour while the picture fades in. The window's
# picture fills it at the size it opens with (4:3).
intro_scrolling() {
  import -window "$INTRO_WINDOW" "$XVFB_WORK_DIR/intro.png" 2>/dev/null &&
    [ "$(convert "$XVFB_WORK_DIR/intro.png" -gravity South -crop 100%x7%+0+0 +repage \
           -format '%k' info:)" -gt 1 ]
}

# Waits up to 10 s for the intro in its window to be past its fades, playing: the picture, the
# stars and the scroller.
intro_wait_playing() { wait_until 10 intro_scrolling || fail "the intro's scroller did not start"; }

# Fails unless the intro still plays a while after something that must not reach it as a key (the
# window's own commands). A key it takes starts its fade-out, and 63 frames (0.9 s) later the
# window is one flat colour, then gone.
intro_expect_still_playing() {
  sleep 1.5  # on purpose: time for the fade-out a key would start to flatten the picture
  kill -0 "$INTRO_PID" 2>/dev/null || fail "$1 ended the intro"
  local colours
  colours="$(intro_colours)" || fail "no picture of the intro's window"
  [ "$colours" -ge 64 ] || fail "$1 reached the intro: the window shows $colours colours"
}

# Waits up to 10 s for the intro to end and puts its exit code in INTRO_EXIT_CODE.
intro_wait() {
  wait_until 10 process_ended "$INTRO_PID" || fail "the intro did not end"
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
  wait_until 10 process_ended "$GENERATOR_PID" || fail "the generator did not end"
  GENERATOR_EXIT_CODE=0
  wait "$GENERATOR_PID" || GENERATOR_EXIT_CODE=$?
  GENERATOR_PID=""
}

# Whether the program in the window said on standard error that it saved a screenshot as NAME
# (after the file was written and closed); for wait_until.
screenshot_saved() { grep -q "screenshot saved as $1\$" "$XVFB_WORK_DIR/stderr"; }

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

# Whether the generator's screen shows a pattern (grep -E) now. A picture taken while the window
# redraws after a resize is not yet exact: that is a "not yet", and why is kept in screen.err.
generator_screen_has() {
  import -window "$GENERATOR_WINDOW" "$XVFB_WORK_DIR/window.png" || return 1
  python3 "$(dirname "${BASH_SOURCE[0]}")/window_text.py" "$TEXT_FONT_SHEET" \
    "$XVFB_WORK_DIR/window.png" >"$XVFB_WORK_DIR/screen.txt" 2>"$XVFB_WORK_DIR/screen.err" ||
    return 1
  grep -qE -- "$1" "$XVFB_WORK_DIR/screen.txt"
}

# Waits up to 20 s for a pattern (grep -E) on the generator's screen. With a name, keeps the
# picture of that screen as NAME.png in $SCENE_SCREENSHOT_DIR, when that is set.
generator_wait_for() {
  local pattern="$1" name="${2:-}"
  if wait_until 20 generator_screen_has "$pattern"; then
    if [ -n "$name" ] && [ -n "${SCENE_SCREENSHOT_DIR:-}" ]; then
      cp "$XVFB_WORK_DIR/window.png" "$SCENE_SCREENSHOT_DIR/$name.png"
    fi
    return 0
  fi
  if [ -s "$XVFB_WORK_DIR/screen.err" ]; then
    fail "the window's cells are not drawn exactly: $(cat "$XVFB_WORK_DIR/screen.err")"
  fi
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
window_has_size() { [ "$(window_size "$1")" = "$2" ]; }
window_wait_size() { wait_until 5 window_has_size "$1" "$2"; }

# Saves a screenshot of the whole display.
screenshot() { import -window root "$1"; }

fail() { echo "FAIL: $*"; exit 1; }
