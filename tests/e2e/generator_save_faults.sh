# The real generator saving where the application file's name or folder works against it: a
# symlink to a file outside a folder that takes no new file, a FIFO there, and a file-size limit
# both where the file must be rewritten in place and where it is written beside the earlier one.
# Each save is refused with 5 or 101 through the normal report: nothing outside the folder
# changes, the earlier file keeps every byte, no temporary file is left, and the terminal is
# cooked again. As root the generator runs as `nobody`, whom the folder's permissions bind.
source "$(dirname "$0")/tmux_driver.bash"
source "$(dirname "$0")/generator_driver.bash"

as_user=""
if [ "$(id -u)" = 0 ]; then
  command -v setpriv >/dev/null || { echo "setpriv missing: skipped"; exit 77; }
  as_user="setpriv --reuid=$(id -u nobody) --regid=$(id -g nobody) --clear-groups --"
  give() { chown -h nobody:"$(id -gn nobody)" "$@"; }
else
  give() { :; }
fi

chmod 755 "$E2E_WORK_DIR"
mkdir "$E2E_WORK_DIR/outside" "$E2E_WORK_DIR/locked" "$E2E_WORK_DIR/open"
printf 'victim\n' >"$E2E_WORK_DIR/outside/victim.txt"
chmod 666 "$E2E_WORK_DIR/outside/victim.txt"
give "$E2E_WORK_DIR/outside/victim.txt" "$E2E_WORK_DIR/open"

# Every entry under the work directory with its kind, mode and link target, and every regular
# file's checksum.
tree_state() {
  (cd "$E2E_WORK_DIR" && find . -printf '%p %y %m %l\n' | sort &&
    find . -type f -exec sha256sum {} + | sort)
}

# Runs the generator in folder under a file-size limit of limit KiB ("unlimited" for none),
# saves the application as "ph" and checks the exit code and that nothing changed.
save_refused() {
  local folder="$1" limit="$2" expected="$3"
  local before
  before="$(tree_state)"
  e2e_run "clear; cd '$E2E_WORK_DIR/$folder' && (ulimit -f $limit; exec $as_user '$GENERATOR')"
  e2e_generator_to_abbreviation
  e2e_type "ph"
  e2e_keys Enter
  code="$(e2e_exit_code)"
  [ "$code" = "$expected" ] || fail "$folder, limit $limit: exit code $code, expected $expected"
  e2e_screen | grep -q "Runtime error $expected" || fail "$folder: no report of error $expected"
  [ "$(tree_state)" = "$before" ] || {
    diff <(echo "$before") <(tree_state)
    fail "$folder, limit $limit: files changed"
  }
  e2e_run "clear; stty -a | grep -o -- '-\?icanon' | head -n 1"
  e2e_wait_for '^icanon' || fail "$folder: the terminal was left raw"
}

e2e_start_shell

# The folders are locked after the files are in place.
ln -s ../outside/victim.txt "$E2E_WORK_DIR/locked/ph-CODER.APP"
chmod 555 "$E2E_WORK_DIR/locked"
save_refused locked unlimited 5

chmod 755 "$E2E_WORK_DIR/locked"
rm "$E2E_WORK_DIR/locked/ph-CODER.APP"
mkfifo -m 666 "$E2E_WORK_DIR/locked/ph-CODER.APP"
chmod 555 "$E2E_WORK_DIR/locked"
save_refused locked unlimited 5

chmod 755 "$E2E_WORK_DIR/locked"
rm "$E2E_WORK_DIR/locked/ph-CODER.APP"
head -c 250 /dev/zero | tr '\0' e >"$E2E_WORK_DIR/locked/ph-CODER.APP"
give "$E2E_WORK_DIR/locked/ph-CODER.APP"
chmod 555 "$E2E_WORK_DIR/locked"
save_refused locked 1 101

head -c 250 /dev/zero | tr '\0' e >"$E2E_WORK_DIR/open/ph-CODER.APP"
give "$E2E_WORK_DIR/open/ph-CODER.APP"
save_refused open 1 101
echo "ok"
