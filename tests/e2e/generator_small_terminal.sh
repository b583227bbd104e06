# A terminal smaller than 80 x 25 shows a request to enlarge it; enlarged, the screen appears.
source "$(dirname "$0")/tmux_driver.bash"
e2e_start_shell 70 20
e2e_run "$GENERATOR"
e2e_wait_for 'at least 80 x 24' || fail "no request to enlarge"
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
e2e_wait_for 'Your selection \(1 - 6\) \?' || fail "no role prompt after the resize"
e2e_keys C-c
code="$(e2e_exit_code)"
[ "$code" = 255 ] || fail "exit code $code"
echo "ok"
