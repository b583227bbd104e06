# F12 in the intro's window saves the page as it is, at its own 320 x 200 pixels with the 256
# colour registers, as an indexed PNG in the current directory, and the intro plays on: F12 never
# reaches it.
source "$(dirname "$0")/xvfb_driver.bash"
cd "$XVFB_WORK_DIR" || exit 1
xvfb_start
intro_start
sleep 3  # past the fades: the picture, the stars and the scroller
intro_keys F12
for _ in $(seq 50); do [ -s intro_0001.png ] && break; sleep 0.1; done
[ -s intro_0001.png ] || fail "no screenshot"
[ "$(png_header intro_0001.png)" = "320 200 8 3" ] || fail "the shot is $(png_header intro_0001.png)"
colours="$(convert intro_0001.png -format '%k' info:)"
[ "$colours" -ge 32 ] || fail "the shot holds $colours colours, not the picture"
[ -n "${SCENE_SCREENSHOT_DIR:-}" ] && cp intro_0001.png "$SCENE_SCREENSHOT_DIR/intro_f12.png"
sleep 0.5
kill -0 "$INTRO_PID" 2>/dev/null || fail "F12 ended the intro"
intro_keys space
intro_wait
[ "$INTRO_EXIT_CODE" = 0 ] || fail "exit code $INTRO_EXIT_CODE"
echo "ok"
