# Without a display the real intro plays in the terminal: the picture in half-block cells, a key
# ends it with exit code 0, text mode shows the credits, and the shell works afterwards.
[ -n "${INTRO:-}" ] && [ -x "$INTRO" ] || { echo "intro not built: skipped"; exit 77; }
source "$(dirname "$0")/tmux_driver.bash"
e2e_start_shell 80 25
e2e_run "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 '$INTRO'"
e2e_wait_for '(▀.*){20}' || fail "no picture in half blocks"
# Past the fades, the picture fills 66 x 20 cells, those of one colour as blanks.
e2e_wait_intro_playing
half_blocks="$(e2e_screen | grep -o '▀' | wc -l)"
[ "$half_blocks" -ge 300 ] || fail "only $half_blocks half-block cells"
e2e_keys Space
code="$(e2e_exit_code)"
[ "$code" = 0 ] || fail "exit code $code"
e2e_screen | grep -q 'Brannoch' || fail "no credits"
e2e_screen | grep -q '▀' && fail "the picture was not cleared for text mode"
e2e_run "stty -a | grep -o -- '-\?icanon' | head -n 1"
e2e_wait_for '^icanon' || fail "terminal left in raw mode"
echo "ok"
