# Bounded waits for the end-to-end tests: a test waits for what it needs (a screen's text, a file,
# a window, a process gone) by looking again every 50 ms, up to a limit, instead of sleeping for
# a fixed time that is too long on a quiet machine and may be too short on a busy one. Source it
# from a driver or a test script.

# wait_until SECONDS COMMAND [ARGUMENT...]: runs the command until it succeeds (returns 0) or
# SECONDS (whole seconds) have passed since the first try (returns 1). The command is tried at
# least once, and once more after the last pause.
wait_until() {
  local deadline=$((${EPOCHREALTIME/./} + $1 * 1000000))
  shift
  until "$@"; do
    ((${EPOCHREALTIME/./} < deadline)) || return 1
    sleep 0.05
  done
}

# Whether a file exists and is not empty; for wait_until.
file_filled() { [ -s "$1" ]; }

# Whether a process has ended (or was never there); for wait_until.
process_ended() { ! kill -0 "$1" 2>/dev/null; }
