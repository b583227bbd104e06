# The whole generator driven in tmux as an applicant would, for the end-to-end tests of every
# terminal size: the role, the title, both forms filled field by field from the menu, the
# abbreviation and the last key; every prompt, the menu's selection and each answer typed must be
# on the screen when it is used. Source it after tmux_driver.bash and start the shell first; then
# call fill_whole_application, and check_application_file for the file on disk.
source "$(dirname "${BASH_SOURCE[0]}")/filled_application.bash"
command -v iconv >/dev/null || { echo "iconv missing: skipped"; exit 77; }

# Types an answer and waits until it shows on the screen.
type_shown() {
  e2e_type "$1"
  e2e_wait_for "$(sed 's/[][\\.*^$()+?{}|]/\\&/g' <<<"$1")" >/dev/null ||
    fail "the answer '$1' was not shown"
}

fill_whole_application() {
  e2e_run "$GENERATOR"
  e2e_generator_to_menu
  e2e_wait_for '» Info File «' || fail "no selection on the first entry"

  e2e_keys Down
  e2e_wait_for '» Personal Infoform «' || fail "the selection did not move"
  e2e_keys Enter
  e2e_wait_for 'Use the Arrow Keys' || fail "no personal form"
  fill_form e2e_keys type_shown "${APPLICATION_PERSONAL[@]}"
  e2e_wait_for 'Personal Infoform \[Mandatory\]: Filled' || fail "personal form not marked filled"

  e2e_keys Down
  e2e_wait_for '» Skill Infoform «' || fail "the selection did not move"
  e2e_keys Enter
  e2e_wait_for 'Write any references' || fail "no skill form"
  fill_form e2e_keys type_shown "${APPLICATION_SKILL[@]}"
  e2e_wait_for 'Skill Infoform \[Mandatory\]: Filled' || fail "skill form not marked filled"

  e2e_keys Down
  e2e_wait_for '» Exit «' || fail "the selection did not move"
  e2e_keys Enter
  e2e_wait_for 'What abbreviation do you choose\?' || fail "no abbreviation prompt"
  e2e_type "ph"
  e2e_wait_for 'What abbreviation do you choose\? ph' || fail "the abbreviation was not shown"
  e2e_keys Enter
  e2e_wait_for 'file PH-CODER\.APP, and' || fail "closing screen does not name the file"
  e2e_wait_for 'Press a key to return to DOS\.' || fail "no last prompt"
  e2e_keys Space
  code="$(e2e_exit_code)"
  [ "$code" = 0 ] || fail "exit code $code"
}

# The application file on disk must match the answers byte for byte.
check_application_file() {
  local expected="$E2E_WORK_DIR/expected"
  write_expected_application "$expected"
  cmp "$expected" "$E2E_WORK_DIR/ph-CODER.APP" || {
    diff <(iconv -f CP437 -t UTF-8 "$expected") \
      <(iconv -f CP437 -t UTF-8 "$E2E_WORK_DIR/ph-CODER.APP")
    fail "the application file differs"
  }
}
