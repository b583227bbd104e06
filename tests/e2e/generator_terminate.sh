# Every signal whose default action ends the process ends the real generator with the terminal
# restored (line editing with echo, cursor shown, autowrap on, colours reset), and the shell reports
# the signal's exit status.
source "$(dirname "$0")/tmux_driver.bash"
e2e_start_shell
for signal in TERM HUP QUIT USR1 USR2 ALRM VTALRM PROF XCPU IO PWR STKFLT RTMIN RTMAX; do
  e2e_run "$GENERATOR"
  e2e_wait_for 'Your selection \(1 - 6\) \?' >/dev/null || fail "SIG$signal: no role prompt"
  shell_pid="$(e2e_tmux list-panes -t "$E2E_SESSION" -F '#{pane_pid}')"
  program_pid="$(pgrep -P "$shell_pid" | head -n 1)"
  [ -n "$program_pid" ] || fail "generator process not found"
  kill -"$signal" "$program_pid"
  code="$(e2e_exit_code)"
  expected=$((128 + $(kill -l "$signal")))
  [ "$code" = "$expected" ] || fail "SIG$signal: exit code $code, expected $expected"
  e2e_expect_restored "SIG$signal"
done
echo "ok"
