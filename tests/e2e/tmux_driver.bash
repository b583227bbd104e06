# Helpers for end-to-end tests that drive a real program in a detached tmux session of 80 x 25.
# Source it from a test script; it exits 77 (skipped) when tmux is missing.

command -v tmux >/dev/null || { echo "tmux missing: skipped"; exit 77; }
source "$(dirname "${BASH_SOURCE[0]}")/wait.bash"

E2E_SOCKET="scene-e2e-$$"
E2E_SESSION="run"
E2E_WORK_DIR="$(mktemp -d /tmp/scene-e2e-XXXXXX)"

e2e_tmux() { tmux -L "$E2E_SOCKET" "$@"; }

e2e_cleanup() {
  e2e_tmux kill-server 2>/dev/null
  chmod -R u+w "$E2E_WORK_DIR" 2>/dev/null
  rm -rf "$E2E_WORK_DIR"
}
trap e2e_cleanup EXIT

# Starts a shell in the work directory, in a terminal of the given size (default 80 x 25), with
# TERM=xterm-256color and a UTF-8 locale unless E2E_TERM or E2E_LANG say otherwise.
e2e_start_shell() {
  local columns="${1:-80}" rows="${2:-25}"
  e2e_tmux -f /dev/null new-session -d -s "$E2E_SESSION" -x "$columns" -y "$rows" \
    "cd '$E2E_WORK_DIR' && PS1='PROMPT\$ ' TERM='${E2E_TERM:-xterm-256color}' \
     LANG='${E2E_LANG:-C.UTF-8}' LC_ALL= bash --norc --noprofile -i"
  e2e_wait_for 'PROMPT\$'
}

e2e_screen() { e2e_tmux capture-pane -p -t "$E2E_SESSION"; }

# Whether the screen shows a pattern (grep -E).
e2e_screen_has() { e2e_screen | grep -qE -- "$1"; }

# Waits up to 10 s for a pattern (grep -E) to appear on the screen.
e2e_wait_for() {
  local pattern="$1"
  wait_until 10 e2e_screen_has "$pattern" && return 0
  echo "timed out waiting for: $pattern"
  echo "---- screen ----"
  e2e_screen
  return 1
}

e2e_keys() { e2e_tmux send-keys -t "$E2E_SESSION" "$@"; }
e2e_type() { e2e_tmux send-keys -t "$E2E_SESSION" -l "$1"; }

# Runs a command line in the shell and records its exit code in a file.
e2e_run() { e2e_type "$1; echo \"EXIT=\$?\""; e2e_keys Enter; }

e2e_exit_code() {
  e2e_wait_for 'EXIT=[0-9]+' >/dev/null || return 1
  e2e_screen | grep -oE 'EXIT=[0-9]+' | tail -n 1 | cut -d= -f2
}

fail() { echo "FAIL: $*"; echo "---- screen ----"; e2e_screen; exit 1; }

# Whether the program in the pane holds its terminal in raw mode (no line editing); for
# wait_until.
e2e_terminal_raw() {
  stty -a -F "$(e2e_tmux display -p -t "$E2E_SESSION" '#{pane_tty}')" | grep -q -- '-icanon'
}

# Waits up to 10 s for the intro playing in the terminal to be past its fades: its scroller draws
# half blocks into the screen's last line, the foot of the page, which is one flat colour (blank
# cells) while the picture fades in.
e2e_intro_scrolling() { e2e_screen | tail -n 1 | grep -q '▀'; }
e2e_wait_intro_playing() {
  wait_until 10 e2e_intro_scrolling || fail "the intro's scroller did not start"
}

# From the generator's role prompt to its menu: role 2 (coder), the confirmation and the title.
e2e_generator_to_menu() {
  e2e_wait_for 'Your selection \(1 - 6\) \?' || fail "no role prompt"
  e2e_type "2"
  e2e_wait_for 'Press any key to load the program\.' || fail "no confirmation"
  e2e_keys Space
  e2e_wait_for 'Press a key to Continue' || fail "no title"
  e2e_keys Space
  e2e_wait_for 'UP, .* DOWN, .* SELECT' || fail "no menu"
}

# From the menu's Exit to the end: the abbreviation "ph", the closing screen that names the file,
# a key, and exit code 0 (the command line must have come from e2e_run).
e2e_generator_save_as_ph() {
  e2e_wait_for 'What abbreviation do you choose\?' || fail "no abbreviation prompt"
  e2e_type "ph"
  e2e_keys Enter
  e2e_wait_for 'file PH-CODER\.APP, and' || fail "closing screen does not name the file"
  e2e_keys Space
  local code
  code="$(e2e_exit_code)"
  [ "$code" = 0 ] || fail "exit code $code"
}

# Fails unless the terminal is as the shell needs it after a program: line editing with echo, the
# cursor shown, autowrap on and colours reset. Clears the screen.
e2e_expect_restored() {
  local context="$1"
  e2e_keys C-l
  [ "$(e2e_tmux display -p -t "$E2E_SESSION" '#{cursor_flag}')" = 1 ] ||
    fail "$context: the cursor is hidden"
  [ "$(e2e_tmux display -p -t "$E2E_SESSION" '#{wrap_flag}')" = 1 ] ||
    fail "$context: autowrap is off"
  e2e_run "stty -a | tr ' ' '\n' | grep -xE -- '-?(icanon|echo)' | tr '\n' ' '"
  e2e_wait_for '^icanon echo EXIT' >/dev/null || fail "$context: no line editing with echo"
  e2e_tmux capture-pane -p -e -t "$E2E_SESSION" | grep -q '^icanon echo EXIT' ||
    fail "$context: the colours were not reset"
  e2e_keys C-l
}
