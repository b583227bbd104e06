# Helpers for end-to-end tests that check the bytes the real generator sends to a pseudo terminal
# (tests/e2e/terminal_bytes.py). Source it from a test script; it exits 77 (skipped) without
# Debian's Python.
BYTES_PYTHON=/usr/bin/python3
[ -x "$BYTES_PYTHON" ] || { echo "$BYTES_PYTHON missing: skipped"; exit 77; }

# check_bytes CHECK TERM[,TERM...] LANG [COLORTERM] [PROGRAM]: fails the test when the check fails.
check_bytes() {
  local check="$1" term="$2" lang="$3" colorterm="${4:-}" program="${5:-$GENERATOR}"
  "$BYTES_PYTHON" "$(dirname "$0")/terminal_bytes.py" "$program" "$check" "$term" "$lang" \
    "$colorterm" || { echo "FAIL: $check with TERM=$term LANG=$lang COLORTERM=$colorterm"; exit 1; }
}
