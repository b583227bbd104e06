# The generator as a BBS door: door_caller.py plays the BBS and a caller, over an inherited telnet
# socket and over a pipe pair. A whole application must be saved byte for byte; a caller who hangs
# up in a form, in the editor or at the abbreviation prompt must end the door within a second with
# nothing written.
here="$(dirname "$0")"
/usr/bin/python3 -c 'import pyte' 2>/dev/null || { echo "python3-pyte missing: skipped"; exit 77; }
command -v iconv >/dev/null || { echo "iconv missing: skipped"; exit 77; }
source "$here/filled_application.bash"
fail() { echo "FAIL: $*"; exit 1; }
work="$(mktemp -d /tmp/scene-door-XXXXXX)"
trap 'rm -rf "$work"' EXIT
write_expected_application "$work/expected"

call() {  # comm plan
  local node="$work/node-$1-$2"
  mkdir -p "$node"
  /usr/bin/python3 "$here/door_caller.py" "$GENERATOR" "$node" "$1" "$2" \
    "${APPLICATION_PERSONAL[@]}" -- "${APPLICATION_SKILL[@]}" || fail "$1 call, $2"
  if [ "$2" = apply ]; then
    cmp "$work/expected" "$node/ph-CODER.APP" || fail "$1 call: the application file differs"
    [ -s "$node/file_id.diz" ] || fail "$1 call: no file_id.diz"
  fi
}

for comm in telnet local; do call "$comm" apply; done
for plan in hangup-form hangup-editor hangup-abbrev; do call telnet "$plan"; done
call local hangup-editor
echo "ok"
