# The real generator started without a terminal but with a display opens its window, which shows
# the text screen exactly: the role screen, the title, the menu, a form and the closing screen are
# read back through the font, every cell in two of the 16 VGA colours and its glyph's dots where
# the font puts them. With SCENE_SCREENSHOT_DIR set, a picture of each screen is kept there.
source "$(dirname "$0")/xvfb_driver.bash"
xvfb_start 1600x1200  # room for a 1440 x 1080 window, where every dot of the 720 x 400 shows
generator_start
[ "$(window_size "$GENERATOR_WINDOW")" = "1440 1080" ] ||
  fail "the window is $(window_size "$GENERATOR_WINDOW"), not 1440 x 1080"

generator_wait_for 'Your selection \(1 - 6\) \?' generator_window_role || fail "no role prompt"
grep -q '2\. Coder' "$XVFB_WORK_DIR/screen.txt" || fail "no roles listed"
generator_type "2"
generator_wait_for 'Press any key to load the program\.' || fail "no confirmation"
generator_keys space
generator_wait_for 'Press a key to Continue' generator_window_title || fail "no title"
grep -q 'Marrowlight, Application Generator' "$XVFB_WORK_DIR/screen.txt" || fail "no title text"
generator_keys space
generator_wait_for '\[↑\] UP, \[↓\] DOWN, \[CR\] SELECT' generator_window_menu || fail "no menu"
grep -q '♦ MAIN MENU ♦' "$XVFB_WORK_DIR/screen.txt" || fail "no menu title"
grep -q 'Skill Infoform \[Mandatory\]: Not Filled' "$XVFB_WORK_DIR/screen.txt" ||
  fail "no form states"

generator_keys Down Enter
generator_wait_for 'Use the Arrow Keys \[↓/↑\] to' generator_window_form || fail "no personal form"
grep -q '▓▒░ ■ ■■ ■■■■■\[Personal Infoform\]─' "$XVFB_WORK_DIR/screen.txt" || fail "no form frame"
# Editing a field shows the typed text and the cursor (read back as its cell's glyph).
generator_keys Enter
generator_type "Heron"
generator_wait_for 'Alias» Heron' generator_window_editing || fail "typed text not shown"
generator_keys Enter Escape
generator_wait_for 'SELECT' || fail "no menu after the form"

generator_keys Down Down Down Enter
generator_wait_for 'What abbreviation do you choose\?' || fail "no abbreviation prompt"
generator_type "ph"
generator_keys Enter
generator_wait_for 'file PH-CODER\.APP, and' generator_window_closing ||
  fail "closing screen does not name the file"
generator_wait_for 'Press a key to return to DOS\.' || fail "no final key prompt"
generator_keys space
generator_wait
[ "$GENERATOR_EXIT_CODE" = 0 ] || fail "exit code $GENERATOR_EXIT_CODE"
[ -f "$GENERATOR_FILES/ph-CODER.APP" ] || fail "no application file"
echo "ok"
