# Keys typed ahead at the intro in the terminal are not lost: of "abc" typed at the scroller it
# takes the "a" that ends it and leaves "bc" for the shell, and a key typed while it starts (before
# its raw mode) ends it right after its fade-in.
[ -n "${INTRO:-}" ] && [ -x "$INTRO" ] || { echo "intro not built: skipped"; exit 77; }
source "$(dirname "$0")/tmux_driver.bash"
e2e_start_shell 80 25
intro="env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 '$INTRO'"

# The shell then reads for 2 s on purpose: long enough for anything the intro left, more than
# "bc" among it, to show in LEFT.
e2e_type "$intro; read -t 2 -rsn 20 x; echo \"LEFT=[\$x]\""
e2e_keys Enter
e2e_wait_for '(▀.*){20}' || fail "no picture in half blocks"
e2e_wait_intro_playing  # past the fade-in: the scroller runs
e2e_type abc
e2e_wait_for 'LEFT=\[' || fail "the intro did not end"
e2e_screen | grep -q 'LEFT=\[bc\]' || fail "the keys after the first were not left to the shell"

e2e_keys C-l
e2e_run "$intro"
e2e_type x  # typed at once, while the shell starts the intro
code="$(e2e_exit_code)" || fail "a key typed during start-up did not end the intro"
[ "$code" = 0 ] || fail "exit code $code"
e2e_screen | grep -q 'Brannoch' || fail "no credits"
echo "ok"
