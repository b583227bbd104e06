# In a window with no terminal to read: SIGINT is the break request (exit 255, no credits), and
# credits written into a closed pipe are a failed write (exit 101), not death by SIGPIPE.
source "$(dirname "$0")/xvfb_driver.bash"
xvfb_start
intro_start
sleep 2
kill -INT "$INTRO_PID"
intro_wait
[ "$INTRO_EXIT_CODE" = 255 ] || fail "SIGINT: exit code $INTRO_EXIT_CODE"
[ ! -s "$XVFB_WORK_DIR/stdout" ] || fail "credits printed after a break"

mkfifo "$XVFB_WORK_DIR/pipe"
"$INTRO" </dev/null >"$XVFB_WORK_DIR/pipe" 2>/dev/null &
INTRO_PID=$!
exec 4<"$XVFB_WORK_DIR/pipe"  # open the reading end, then close it: the pipe has no reader
exec 4<&-
for _ in $(seq 100); do
  INTRO_WINDOW="$(xdotool search --name '^intro$' 2>/dev/null | head -n 1)"
  [ -n "$INTRO_WINDOW" ] && break
  sleep 0.1
done
[ -n "$INTRO_WINDOW" ] || fail "no intro window"
sleep 1
intro_keys space
intro_wait
[ "$INTRO_EXIT_CODE" = 101 ] || fail "closed pipe: exit code $INTRO_EXIT_CODE"
echo "ok"
