# The real programs' command line: --help, --version and mistakes give the right exit code and
# text on the right stream, and none of them starts a host: they answer without a terminal, and
# in one they send no control sequence and leave its modes as they were.
work="$(mktemp -d /tmp/scene-command-line-XXXXXX)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# program | arguments (words, in bash quoting) | exit code | stream | a line it must have (grep -E)
# The other stream must stay empty; a mistake is one line.
cases="$(cat <<'TABLE'
generator | --help               | 0 | out | ^Usage: marrowlight-generator \[OPTION\]\.\.\.$
generator | --help               | 0 | out | ^  --help +show this help and exit$
generator | --help               | 0 | out | ^  --version +show the version and exit$
generator | --help               | 0 | out | ^  --door=FILE +run as a BBS door
generator | --door               | 2 | err | option '--door' needs a value
generator | --help               | 0 | out | ^  --door=FILE +run as a BBS door
generator | --help               | 0 | out | ^  XX-ROLE\.APP +the application
generator | --help               | 0 | out | iconv -f CP437 -t UTF-8
generator | --help               | 0 | out | ^  255 +ended by Ctrl\+C
generator | --version            | 0 | out | ^marrowlight-generator [0-9]+\.[0-9]+\.[0-9]+$
generator | --version --help     | 0 | out | ^marrowlight-generator [0-9.]+$
generator | --help --version     | 0 | out | ^Usage:
generator | --bogus              | 2 | err | ^marrowlight-generator: unknown option '--bogus' \(try 'marrowlight-generator --help'\)$
generator | --help --bogus       | 2 | err | unknown option '--bogus'
generator | -h                   | 2 | err | unknown option '-h'
generator | --vers               | 2 | err | unknown option '--vers'
generator | --help=yes           | 2 | err | option '--help' takes no value
generator | PH-CODER.APP         | 2 | err | unexpected argument 'PH-CODER\.APP'
generator | $'--\e[2J'           | 2 | err | unknown option '--\\x1B\[2J'
intro     | --help               | 0 | out | ^Usage: marrowlight-intro \[OPTION\]\.\.\.$
intro     | --help               | 0 | out | ^  --version  show the version and exit$
intro     | --help               | 0 | out | ^Files written: none\.$
intro     | --help               | 0 | out | ^  255 +ended by Ctrl\+C or by closing the window
intro     | --version            | 0 | out | ^marrowlight-intro [0-9]+\.[0-9]+\.[0-9]+$
intro     | --door door32.sys    | 2 | err | ^marrowlight-intro: unknown option '--door' \(try 'marrowlight-intro --help'\)$
intro     | --cp437=yes          | 2 | err | option '--cp437' takes no value
intro     | --                   | 1 | - | -
TABLE
)"

trim() { local s="$1"; s="${s#"${s%%[![:space:]]*}"}"; printf '%s' "${s%"${s##*[![:space:]]}"}"; }

while IFS='|' read -r program words code stream pattern; do
  program="$(trim "$program")"; code="$(trim "$code")"; stream="$(trim "$stream")"
  pattern="$(trim "$pattern")"
  eval "arguments=($words)"
  case "$program" in
    generator) binary="$GENERATOR" ;;
    intro) binary="${INTRO:-}"; [ -n "$binary" ] || continue ;;
  esac
  label="$program $(trim "$words")"
  # Without a terminal and a display, a program that started a host would end with 1.
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 "$binary" "${arguments[@]}" \
    </dev/null >"$work/out" 2>"$work/err"
  actual=$?
  [ "$actual" = "$code" ] || { fail "$label: exit code $actual, not $code"; continue; }
  case "$stream" in
    out) other=err ;;
    err) other=out
         [ "$(wc -l <"$work/err")" = 1 ] || fail "$label: not one line: $(cat "$work/err")" ;;
    -) # runs the program: it needs a terminal, says so and ends with 1
       continue ;;
  esac
  grep -qE -- "$pattern" "$work/$stream" ||
    fail "$label: no line like '$pattern' in: $(cat "$work/$stream")"
  [ -s "$work/$other" ] && fail "$label: wrote on std$other: $(cat "$work/$other")"
done <<<"$cases"

# In a terminal: the answers are plain text and the terminal's modes stay as a new one has them.
for program in "$GENERATOR" ${INTRO:+"$INTRO"}; do
  python3 - "$program" <<'PY' || failures=$((failures + 1))
import os, pty, select, sys, termios, time

binary = sys.argv[1]
name = os.path.basename(binary)
for arguments, expected_code in ((["--help"], 0), (["--version"], 0), (["--bogus"], 2)):
    label = f"{name} {' '.join(arguments)} in a terminal"
    reference_master, reference_slave = pty.openpty()
    reference = termios.tcgetattr(reference_slave)
    os.close(reference_master)
    os.close(reference_slave)
    pid, fd = pty.fork()
    if pid == 0:
        os.execv(binary, [binary] + arguments)
    seen = b""
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        if not select.select([fd], [], [], 0.1)[0]:
            continue
        try:
            chunk = os.read(fd, 65536)
        except OSError:  # the program closed the terminal's last handle
            break
        if not chunk:
            break
        seen += chunk
    modes = termios.tcgetattr(fd)
    # The terminal closes as the program exits, a moment before the exit can be collected.
    done, status = os.waitpid(pid, os.WNOHANG)
    while not done and time.monotonic() < deadline:
        time.sleep(0.01)
        done, status = os.waitpid(pid, os.WNOHANG)
    if not done:
        os.kill(pid, 9)
        sys.exit(f"FAIL: {label}: still running after 10 s (it started a host)")
    code = os.waitstatus_to_exitcode(status)
    if code != expected_code:
        sys.exit(f"FAIL: {label}: exit code {code}")
    if b"\x1b" in seen:
        sys.exit(f"FAIL: {label}: sent a control sequence: {seen[:80]!r}")
    if modes != reference:
        sys.exit(f"FAIL: {label}: the terminal's modes changed")
    os.close(fd)
PY
done

# A help that cannot be written is an error, not a silent success.
"$GENERATOR" --help >/dev/full 2>"$work/err"
code=$?
[ "$code" = 1 ] || fail "--help to a full disk: exit code $code"
grep -q 'cannot write to standard output' "$work/err" || fail "--help to a full disk: $(cat "$work/err")"

[ "$failures" = 0 ] || exit 1
echo "ok"
