# The intro's window started from a terminal takes keys typed in that terminal too: Esc there
# ends it with exit code 0, the credits appear in the terminal, and its modes are restored.
source "$(dirname "$0")/xvfb_driver.bash"
source "$(dirname "$0")/tmux_driver.bash"
trap 'xvfb_cleanup; e2e_cleanup' EXIT
xvfb_start
intro_start_from_terminal
intro_wait_playing
e2e_keys Escape
code="$(e2e_exit_code)"
[ "$code" = 0 ] || fail "exit code $code"
e2e_screen | grep -q 'Brannoch' || fail "no credits in the terminal"
e2e_run "stty -a | grep -o -- '-\?icanon' | head -n 1"
e2e_wait_for '^icanon' || fail "terminal left in raw mode"
echo "ok"
