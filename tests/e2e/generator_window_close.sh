# Closing the generator's window in the middle of a form is the window going away: the generator
# ends at once with exit code 255 and writes no file.
source "$(dirname "$0")/xvfb_driver.bash"
xvfb_start 1600x1200
generator_start --window
generator_to_menu
generator_keys Down Enter
generator_wait_for 'Use the Arrow Keys' || fail "no personal form"
generator_keys Enter
generator_type "Pale"
python3 "$(dirname "$0")/close_window.py" "$GENERATOR_WINDOW" ||
  fail "could not ask the window to close"
generator_wait
[ "$GENERATOR_EXIT_CODE" = 255 ] || fail "exit code $GENERATOR_EXIT_CODE"
[ -z "$(ls -A "$GENERATOR_FILES")" ] || fail "files written: $(ls -A "$GENERATOR_FILES")"
echo "ok"
