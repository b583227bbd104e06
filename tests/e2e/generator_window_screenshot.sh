# F12 in the generator's window saves the screen as it is, at its own 720 x 400 dots, as an
# indexed PNG in the current directory: its dots equal the window's before scaling (at the menu,
# where nothing moves or blinks), a second shot takes the next free name, and F12 never reaches
# the program (in a field it would type the letter of its scan code).
source "$(dirname "$0")/xvfb_driver.bash"
xvfb_start 1600x1200
generator_start --window
generator_to_menu
generator_wait_for '» Info File «' || fail "no selection"  # the menu's last part drawn

generator_keys F12
shot="$GENERATOR_FILES/generator_0001.png"
wait_until 5 screenshot_saved generator_0001.png ||
  fail "the screenshot's name was not given: $(cat "$XVFB_WORK_DIR/stderr")"
[ -s "$shot" ] || fail "no screenshot"
[ "$(png_header "$shot")" = "720 400 8 3" ] || fail "the shot is $(png_header "$shot")"
import -window "$GENERATOR_WINDOW" "$XVFB_WORK_DIR/window.png"
read -r width height < <(window_size "$GENERATOR_WINDOW")
python3 "$(dirname "$0")/window_text.py" --same "$XVFB_WORK_DIR/window.png" 0 0 "$width" \
  "$height" "$shot" || fail "the shot differs from the window"
[ -n "${SCENE_SCREENSHOT_DIR:-}" ] && cp "$shot" "$SCENE_SCREENSHOT_DIR/generator_f12_menu.png"
cp "$shot" "$XVFB_WORK_DIR/first.png"

generator_keys F12
wait_until 5 screenshot_saved generator_0002.png || fail "no second screenshot"
[ -s "$GENERATOR_FILES/generator_0002.png" ] || fail "no second screenshot file"
cmp -s "$shot" "$XVFB_WORK_DIR/first.png" || fail "the first screenshot was replaced"

generator_keys Down Enter
generator_wait_for 'Use the Arrow Keys' || fail "no personal form"
generator_keys Enter F12
generator_type "Pale"
generator_wait_for 'Alias» Pale ' || fail "F12 typed into the field"
echo "ok"
