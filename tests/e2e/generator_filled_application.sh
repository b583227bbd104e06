# The real generator in an 80 x 25 tmux terminal, driven as an applicant would: the role, the
# title, both forms filled field by field from the menu, the abbreviation and the last key. The
# application file on disk must match byte for byte, and the exit code must be 0.
source "$(dirname "$0")/tmux_driver.bash"
source "$(dirname "$0")/filled_application.bash"
command -v iconv >/dev/null || { echo "iconv missing: skipped"; exit 77; }

e2e_start_shell
e2e_run "$GENERATOR"
e2e_wait_for 'Your selection \(1 - 6\) \?' || fail "no role prompt"
e2e_type "2"
e2e_wait_for 'Press any key to load the program\.' || fail "no confirmation"
e2e_keys Space
e2e_wait_for 'Press a key to Continue' || fail "no title"
e2e_keys Space
e2e_wait_for 'UP, .* DOWN, .* SELECT' || fail "no menu"

e2e_keys Down Enter
e2e_wait_for 'Use the Arrow Keys' || fail "no personal form"
fill_form e2e_keys e2e_type "${APPLICATION_PERSONAL[@]}"
e2e_wait_for 'Personal Infoform \[Mandatory\]: Filled' || fail "personal form not marked filled"

e2e_keys Down Enter
e2e_wait_for 'Write any references' || fail "no skill form"
fill_form e2e_keys e2e_type "${APPLICATION_SKILL[@]}"
e2e_wait_for 'Skill Infoform \[Mandatory\]: Filled' || fail "skill form not marked filled"

e2e_keys Down Enter
e2e_wait_for 'What abbreviation do you choose\?' || fail "no abbreviation prompt"
e2e_type "ph"
e2e_keys Enter
e2e_wait_for 'file PH-CODER\.APP, and' || fail "closing screen does not name the file"
e2e_keys Space
code="$(e2e_exit_code)"
[ "$code" = 0 ] || fail "exit code $code"

expected="$E2E_WORK_DIR/expected"
write_expected_application "$expected"
cmp "$expected" "$E2E_WORK_DIR/ph-CODER.APP" || {
  diff <(iconv -f CP437 -t UTF-8 "$expected") <(iconv -f CP437 -t UTF-8 "$E2E_WORK_DIR/ph-CODER.APP")
  fail "the application file differs"
}
echo "ok"
