# SIGTERM and SIGHUP end the real generator with the terminal restored: the shell reports the
# signal's exit status and its line editing works again.
source "$(dirname "$0")/tmux_driver.bash"
e2e_start_shell
for signal in TERM HUP; do
  e2e_run "$GENERATOR"
  e2e_wait_for 'Your selection \(1 - 6\) \?' || fail "no role prompt"
  shell_pid="$(e2e_tmux list-panes -t "$E2E_SESSION" -F '#{pane_pid}')"
  program_pid="$(pgrep -P "$shell_pid" | head -n 1)"
  [ -n "$program_pid" ] || fail "generator process not found"
  kill -"$signal" "$program_pid"
  code="$(e2e_exit_code)"
  expected=$((128 + $(kill -l "$signal")))
  [ "$code" = "$expected" ] || fail "SIG$signal: exit code $code, expected $expected"
  e2e_keys C-l
  e2e_run "stty -a | grep -o -- '-\?icanon' | head -n 1"
  e2e_wait_for '^icanon' || fail "SIG$signal left the terminal in raw mode"
  e2e_keys C-l
done
echo "ok"
