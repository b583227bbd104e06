# Closing the intro's window is the break request: the intro ends at once with exit code 255 and
# prints no credits.
source "$(dirname "$0")/xvfb_driver.bash"
command -v python3 >/dev/null || { echo "python3 missing: skipped"; exit 77; }
xvfb_start
intro_start
# Closed in the middle of the fade-in: once the window shows more than black.
wait_until 10 intro_fading_in || fail "the intro's window stays black"
python3 "$(dirname "$0")/close_window.py" "$INTRO_WINDOW" || fail "could not ask the window to close"
intro_wait
[ "$INTRO_EXIT_CODE" = 255 ] || fail "exit code $INTRO_EXIT_CODE"
[ ! -s "$XVFB_WORK_DIR/stdout" ] || fail "credits printed after closing"
echo "ok"
