# Alt+Enter toggles either window between its size and the whole desktop, and twice gives the
# window its size back; the key never reaches the program: the generator's menu does not select
# (Enter would), and the intro plays on (any key would end it). In fullscreen the generator's
# screen is still drawn exactly, letterboxed on the 4:3 desktop. Fullscreen needs a window
# manager.
source "$(dirname "$0")/xvfb_driver.bash"
xvfb_start 1600x1200
xvfb_window_manager
generator_start --window
generator_to_menu
size="$(window_size "$GENERATOR_WINDOW")"
generator_keys alt+Return
window_wait_size "$GENERATOR_WINDOW" "1600 1200" ||
  fail "fullscreen is $(window_size "$GENERATOR_WINDOW"), not 1600 x 1200"
generator_wait_for '» Info File «' generator_window_fullscreen || fail "no menu in fullscreen"
generator_keys alt+Return
window_wait_size "$GENERATOR_WINDOW" "$size" ||
  fail "back from fullscreen the window is $(window_size "$GENERATOR_WINDOW"), not $size"
# Keys are taken in order: once Down has moved the selection, an Enter before it would have
# opened the info file instead.
generator_keys Down
generator_wait_for '» Personal Infoform «' || fail "Alt+Enter reached the menu"
python3 "$(dirname "$0")/close_window.py" "$GENERATOR_WINDOW"
generator_wait

intro_start
intro_wait_playing
size="$(window_size "$INTRO_WINDOW")"
intro_keys alt+Return
window_wait_size "$INTRO_WINDOW" "1600 1200" || fail "the intro's fullscreen is $(window_size "$INTRO_WINDOW")"
intro_keys alt+Return
window_wait_size "$INTRO_WINDOW" "$size" ||
  fail "back from fullscreen the intro's window is $(window_size "$INTRO_WINDOW"), not $size"
intro_expect_still_playing Alt+Enter
intro_keys space
intro_wait
[ "$INTRO_EXIT_CODE" = 0 ] || fail "exit code $INTRO_EXIT_CODE"
echo "ok"
