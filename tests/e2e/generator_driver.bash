# Helpers for end-to-end tests of the real generator; source it after tmux_driver.bash.

# From a generator just started: picks the Coder role, then passes the title (it wants a key) and
# the menu (Exit is its fourth entry) up to the abbreviation prompt.
e2e_generator_to_abbreviation() {
  e2e_wait_for 'Your selection \(1 - 6\) \?' || fail "no role prompt"
  e2e_type "2"
  e2e_wait_for 'applying to MLT as a Coder\.' || fail "no confirmation"
  e2e_keys Space
  for _ in $(seq 40); do
    screen="$(e2e_screen)"
    if grep -q 'What abbreviation' <<<"$screen"; then break; fi
    if grep -q 'Contin' <<<"$screen"; then e2e_keys Space; sleep 1; fi
    if grep -q 'SELECT' <<<"$screen"; then e2e_keys Down Down Down Enter; sleep 0.5; fi
    sleep 0.3
  done
  e2e_wait_for 'What abbreviation do you choose\?' || fail "no abbreviation prompt"
}
