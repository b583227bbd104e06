# The real generator in an 80 x 25 tmux terminal: a role, an abbreviation, the files on disk,
# exit code 0, and the shell's prompt below the program's text.
source "$(dirname "$0")/tmux_driver.bash"
source "$(dirname "$0")/generator_driver.bash"
e2e_start_shell
e2e_run "$GENERATOR"
e2e_generator_to_abbreviation
e2e_type "ph"
e2e_keys Enter
e2e_wait_for 'file PH-CODER\.APP, and' || fail "closing screen does not name the file"
e2e_wait_for 'Press a key to return to DOS\.' || fail "no final key prompt"
e2e_keys Enter
code="$(e2e_exit_code)"
[ "$code" = 0 ] || fail "exit code $code"
file="$E2E_WORK_DIR/ph-CODER.APP"
[ -f "$file" ] || fail "no application file"
[ "$(grep -c $'\r$' "$file")" = 44 ] || fail "not 44 CR LF lines"
[ "$(tail -c 2 "$file" | od -An -tx1 | tr -d ' ')" = 0d0a ] || fail "does not end in CR LF"
[ "$(cat "$E2E_WORK_DIR/file_id.diz")" = $' Marrowlight\r' ] || fail "file_id.diz"
# The prompt continues below the program's text (row 18, after two line breaks on row 16).
row="$(e2e_screen | grep -n 'EXIT=0' | head -n 1 | cut -d: -f1)"
[ "$row" -ge 17 ] || fail "the prompt came back on row $row"
echo "ok"
