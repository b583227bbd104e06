# Helpers for end-to-end tests of the real generator; source it after tmux_driver.bash.

# From a generator just started: picks the Coder role, then passes the title (it wants a key) and
# the menu (Exit is its fourth entry) up to the abbreviation prompt. Each key goes in once the
# screen it is meant for shows.
e2e_generator_to_abbreviation() {
  e2e_wait_for 'Your selection \(1 - 6\) \?' || fail "no role prompt"
  e2e_type "2"
  e2e_wait_for 'applying to MLT as a Coder\.' || fail "no confirmation"
  e2e_keys Space
  e2e_wait_for 'Press a key to Continue' || fail "no title"
  e2e_keys Space
  e2e_wait_for 'UP, .* DOWN, .* SELECT' || fail "no menu"
  e2e_keys Down Down Down
  e2e_wait_for '» Exit «' || fail "the selection did not reach Exit"
  e2e_keys Enter
  e2e_wait_for 'What abbreviation do you choose\?' || fail "no abbreviation prompt"
}
