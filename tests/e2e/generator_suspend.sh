# Ctrl+Z in a form of the real generator returns to the shell with the terminal restored; fg brings
# the form back whole, the edit goes on where it was, and the saved file holds the whole answer.
source "$(dirname "$0")/tmux_driver.bash"
e2e_start_shell
e2e_type "$GENERATOR"
e2e_keys Enter
e2e_generator_to_menu
e2e_keys Down Enter
e2e_wait_for 'Use the Arrow Keys' || fail "no personal form"
e2e_keys Enter
e2e_type "Pale"
e2e_wait_for 'Alias» Pale' || fail "the edit does not show"

e2e_keys C-z
e2e_wait_for 'Stopped' || fail "Ctrl+Z did not stop the generator"
e2e_expect_restored "Ctrl+Z"

e2e_run "fg"
e2e_wait_for 'Alias» Pale' || fail "fg did not bring the form back"
screen="$(e2e_screen)"
for text in 'Personal Infoform' 'Please fill all sections!' 'How long have you been BBSing\?'; do
  grep -q "$text" <<<"$screen" || fail "the form is not whole after fg: no '$text'"
done
grep -qE 'PROMPT|Stopped' <<<"$screen" && fail "the shell's lines were not drawn over"

e2e_type " Heron"
e2e_wait_for 'Alias» Pale Heron' || fail "the edit did not go on after fg"
e2e_keys Enter Escape
e2e_wait_for 'Personal Infoform \[Mandatory\]: Filled' || fail "no menu after the form"
e2e_keys Down Down Enter
e2e_generator_save_as_ph
grep -q $'^   Alias                           - Pale Heron\r$' "$E2E_WORK_DIR/ph-CODER.APP" ||
  fail "the saved answer is not 'Pale Heron'"
echo "ok"
