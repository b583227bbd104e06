# Ctrl+C in the intro's window is the break request: the intro ends at once with exit code 255
# and prints no credits.
source "$(dirname "$0")/xvfb_driver.bash"
xvfb_start
intro_start
intro_wait_playing
intro_keys ctrl+c
intro_wait
[ "$INTRO_EXIT_CODE" = 255 ] || fail "exit code $INTRO_EXIT_CODE"
[ ! -s "$XVFB_WORK_DIR/stdout" ] || fail "credits printed after a break"
echo "ok"
