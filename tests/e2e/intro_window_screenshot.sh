# F12 in the intro's window saves the page as it is, at its own 320 x 200 pixels with the 256
# colour registers, as an indexed PNG in the current directory, and the intro plays on: F12 never
# reaches it.
source "$(dirname "$0")/xvfb_driver.bash"
cd "$XVFB_WORK_DIR" || exit 1
xvfb_start
intro_start
intro_wait_playing  # past the fades: the picture, the stars and the scroller
intro_keys F12
wait_until 5 screenshot_saved intro_0001.png || fail "no screenshot: $(cat "$XVFB_WORK_DIR/stderr")"
[ -s intro_0001.png ] || fail "no screenshot file"
[ "$(png_header intro_0001.png)" = "320 200 8 3" ] || fail "the shot is $(png_header intro_0001.png)"
colours="$(convert intro_0001.png -format '%k' info:)"
[ "$colours" -ge 32 ] || fail "the shot holds $colours colours, not the picture"
[ -n "${SCENE_SCREENSHOT_DIR:-}" ] && cp intro_0001.png "$SCENE_SCREENSHOT_DIR/intro_f12.png"
intro_expect_still_playing F12
intro_keys space
intro_wait
[ "$INTRO_EXIT_CODE" = 0 ] || fail "exit code $INTRO_EXIT_CODE"
echo "ok"
