# The real generator in an 80 x 25 tmux terminal, driven as an applicant would: the role, the
# title, both forms filled field by field from the menu, the abbreviation and the last key. The
# application file on disk must match byte for byte, and the exit code must be 0.
source "$(dirname "$0")/tmux_driver.bash"
command -v iconv >/dev/null || { echo "iconv missing: skipped"; exit 77; }

source "$(dirname "$0")/application_answers.bash"

# Types each answer into its field: Enter edits, Enter ends the edit, Down goes to the next.
fill_form() {
  for answer in "$@"; do
    e2e_keys Enter
    [ -n "$answer" ] && e2e_type "$answer"
    e2e_keys Enter Down
  done
  sleep 0.3  # let Escape stand alone, not as the start of an escape sequence
  e2e_keys Escape
  sleep 0.3
}

e2e_start_shell
e2e_run "$GENERATOR"
e2e_generator_to_menu

e2e_keys Down Enter
e2e_wait_for 'Use the Arrow Keys' || fail "no personal form"
fill_form "${personal[@]}"
e2e_wait_for 'Personal Infoform \[Mandatory\]: Filled' || fail "personal form not marked filled"

e2e_keys Down Enter
e2e_wait_for 'Write any references' || fail "no skill form"
fill_form "${skill[@]}"
e2e_wait_for 'Skill Infoform \[Mandatory\]: Filled' || fail "skill form not marked filled"

e2e_keys Down Enter
e2e_generator_save_as_ph

expected="$E2E_WORK_DIR/expected"
sed 's/$/\r/' "$(dirname "$0")/application_expected.txt" | iconv -f UTF-8 -t CP437 >"$expected"
cmp "$expected" "$E2E_WORK_DIR/ph-CODER.APP" || {
  diff <(iconv -f CP437 -t UTF-8 "$expected") <(iconv -f CP437 -t UTF-8 "$E2E_WORK_DIR/ph-CODER.APP")
  fail "the application file differs"
}
echo "ok"
