# The intro's window started from a terminal, and the X server killed under it: Xlib ends the
# process, and the run ends as for a closed window (exit code 255) with the terminal restored.
source "$(dirname "$0")/xvfb_driver.bash"
source "$(dirname "$0")/tmux_driver.bash"
trap 'xvfb_cleanup; e2e_cleanup' EXIT
xvfb_start
intro_start_from_terminal
wait_until 10 e2e_terminal_raw || fail "the intro did not take its terminal"
kill "$XVFB_PID"
XVFB_PID=""
code="$(e2e_exit_code)"
[ "$code" = 255 ] || fail "exit code $code"
e2e_screen | grep -q "^X connection to $DISPLAY broken" ||
  fail "Xlib's report is not at the start of a line"
e2e_screen | grep -q '^EXIT=255' || fail "the shell does not continue at the start of a line"
e2e_expect_restored "lost display"
echo "ok"
