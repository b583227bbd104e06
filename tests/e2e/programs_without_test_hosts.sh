# The programs' binaries hold no code of the scripted test host: it is linked by tests only.
command -v nm >/dev/null || { echo "nm missing: skipped"; exit 77; }
for program in "$GENERATOR" ${INTRO:+"$INTRO"}; do
  if nm -C "$program" | grep -q 'ScriptedHost'; then
    echo "FAIL: $program contains the scripted host"
    exit 1
  fi
done
echo "ok"
