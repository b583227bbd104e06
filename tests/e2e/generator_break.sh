# Ctrl+C at the role prompt ends the real generator with exit code 255 and "^C", and the shell
# works normally afterwards (the terminal's modes are restored).
source "$(dirname "$0")/tmux_driver.bash"
e2e_start_shell
e2e_run "$GENERATOR"
e2e_wait_for 'Your selection \(1 - 6\) \?' || fail "no role prompt"
e2e_keys C-c
code="$(e2e_exit_code)"
[ "$code" = 255 ] || fail "exit code $code"
e2e_screen | grep -q '\^C' || fail "no ^C on the screen"
e2e_run "stty -a | grep -o -- '-\?icanon' | head -n 1"
e2e_wait_for '^icanon' || fail "terminal left in raw mode"
e2e_type "echo ali""ve"
e2e_keys Enter
e2e_wait_for '^alive' || fail "the shell does not echo"
echo "ok"
