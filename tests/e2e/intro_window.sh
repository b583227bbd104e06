# The real intro in a window on a virtual display: after the fade-in the picture is shown, 4:3 and
# centred on black also when the window is made wider, a key ends it with exit code 0, and its
# credits reach standard output. With SCENE_SCREENSHOT_DIR set, the screenshots are kept there.
source "$(dirname "$0")/xvfb_driver.bash"
xvfb_start
intro_start
intro_wait_playing  # past the two fades of 63 frames: the stars and the scroller
shot="${SCENE_SCREENSHOT_DIR:-$XVFB_WORK_DIR}/intro_window.png"
screenshot "$shot"

# The window's area of a screenshot, as $XVFB_WORK_DIR/window.png.
crop_window() {
  local geometry width height x y
  geometry="$(xdotool getwindowgeometry "$INTRO_WINDOW")"
  read -r width height < <(sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p' <<<"$geometry")
  read -r x y < <(sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p' <<<"$geometry")
  [ -n "$width" ] || fail "no window geometry"
  convert "$1" -crop "${width}x${height}+${x}+${y}" +repage "$XVFB_WORK_DIR/window.png"
}
# The box around what is not black in the window's area: width height left top.
content_box() {
  convert "$XVFB_WORK_DIR/window.png" -trim -format '%w %h %X %Y' info: | tr -d '+'
}

crop_window "$shot"
colours="$(convert "$XVFB_WORK_DIR/window.png" -format '%k' info:)"
[ "$colours" -ge 64 ] || fail "the window shows $colours colours, not the picture"

# 960 x 480 takes a 640 x 480 picture with black bars of 160 columns left and right; the intro
# draws it so once it has seen the new size.
wide="${SCENE_SCREENSHOT_DIR:-$XVFB_WORK_DIR}/intro_window_wide.png"
picture_centred() {
  screenshot "$wide"
  crop_window "$wide"
  read -r box_width box_height box_left box_top < <(content_box)
  [ "$box_left" -ge 160 ] && [ $((box_left + box_width)) -le 800 ] &&
    [ "$box_width" -ge 560 ] && [ "$box_height" -ge 400 ]
}
xdotool windowmove --sync "$INTRO_WINDOW" 0 0 windowsize --sync "$INTRO_WINDOW" 960 480
wait_until 5 picture_centred || fail "the picture is $box_width x $box_height and spans" \
  "columns $box_left to $((box_left + box_width)), not 160 to 800"

intro_keys space
intro_wait
[ "$INTRO_EXIT_CODE" = 0 ] || fail "exit code $INTRO_EXIT_CODE"
grep -q 'Brannoch' "$XVFB_WORK_DIR/stdout" || fail "no credits on standard output"
echo "ok"
