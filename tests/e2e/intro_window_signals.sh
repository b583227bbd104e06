# In a window with no terminal to read: SIGINT is the break request (exit 255, no credits), and
# credits written into a closed pipe or onto a full disk are a failed write (exit 101, said on
# standard error), not death by SIGPIPE.
source "$(dirname "$0")/xvfb_driver.bash"
xvfb_start
intro_start
# Once the window shows the fade-in, the intro runs, its SIGINT handler in place.
wait_until 10 intro_fading_in || fail "the intro's window stays black"
kill -INT "$INTRO_PID"
intro_wait
[ "$INTRO_EXIT_CODE" = 255 ] || fail "SIGINT: exit code $INTRO_EXIT_CODE"
[ ! -s "$XVFB_WORK_DIR/stdout" ] || fail "credits printed after a break"

mkfifo "$XVFB_WORK_DIR/pipe"
"$INTRO" </dev/null >"$XVFB_WORK_DIR/pipe" 2>/dev/null &
INTRO_PID=$!
exec 4<"$XVFB_WORK_DIR/pipe"  # open the reading end, then close it: the pipe has no reader
exec 4<&-
INTRO_WINDOW="$(window_named intro "$INTRO_PID")" || fail "no intro window"
intro_wait_playing
intro_keys space
intro_wait
[ "$INTRO_EXIT_CODE" = 101 ] || fail "closed pipe: exit code $INTRO_EXIT_CODE"

# A full disk: the same exit code, and standard error says what failed.
"$INTRO" </dev/null >/dev/full 2>"$XVFB_WORK_DIR/stderr" &
INTRO_PID=$!
INTRO_WINDOW="$(window_named intro "$INTRO_PID")" || fail "no intro window"
intro_wait_playing
intro_keys space
intro_wait
[ "$INTRO_EXIT_CODE" = 101 ] || fail "full disk: exit code $INTRO_EXIT_CODE"
grep -q 'standard output failed: No space left on device' "$XVFB_WORK_DIR/stderr" ||
  fail "full disk: standard error says $(cat "$XVFB_WORK_DIR/stderr")"
echo "ok"
