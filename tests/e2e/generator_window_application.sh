# The real generator in its window (--window), driven with xdotool as an applicant would: the
# role, the title, both forms filled field by field, the abbreviation and the last key. The
# application file and file_id.diz on disk must match byte for byte, and the exit code must be 0.
source "$(dirname "$0")/xvfb_driver.bash"
source "$(dirname "$0")/filled_application.bash"
command -v iconv >/dev/null || { echo "iconv missing: skipped"; exit 77; }
xvfb_start 1600x1200
generator_start --window

generator_to_menu

generator_keys Down Enter
generator_wait_for 'Use the Arrow Keys' || fail "no personal form"
fill_form generator_keys generator_type "${APPLICATION_PERSONAL[@]}"
generator_wait_for 'Personal Infoform \[Mandatory\]: Filled' || fail "personal form not filled"

generator_keys Down Enter
generator_wait_for 'Write any references' || fail "no skill form"
fill_form generator_keys generator_type "${APPLICATION_SKILL[@]}"
generator_wait_for 'Skill Infoform \[Mandatory\]: Filled' || fail "skill form not filled"

generator_keys Down Enter
generator_wait_for 'What abbreviation do you choose\?' || fail "no abbreviation prompt"
generator_type "ph"
generator_keys Enter
generator_wait_for 'file PH-CODER\.APP, and' || fail "closing screen does not name the file"
generator_keys space
generator_wait
[ "$GENERATOR_EXIT_CODE" = 0 ] || fail "exit code $GENERATOR_EXIT_CODE"

expected="$XVFB_WORK_DIR/expected"
write_expected_application "$expected"
cmp "$expected" "$GENERATOR_FILES/ph-CODER.APP" || {
  diff <(iconv -f CP437 -t UTF-8 "$expected") \
    <(iconv -f CP437 -t UTF-8 "$GENERATOR_FILES/ph-CODER.APP")
  fail "the application file differs"
}
[ "$(cat "$GENERATOR_FILES/file_id.diz")" = $' Marrowlight\r' ] || fail "file_id.diz differs"
echo "ok"
