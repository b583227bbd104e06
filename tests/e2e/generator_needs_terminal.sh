# Without a terminal the generator says what it needs and exits non-zero.
out="$("$GENERATOR" </dev/null 2>&1 >/dev/null)"
code=$?
[ "$code" -ne 0 ] || { echo "FAIL: exit code 0"; exit 1; }
grep -q 'generator needs an interactive terminal of at least 80 x 24' <<<"$out" ||
  { echo "FAIL: message was: $out"; exit 1; }
echo "ok"
