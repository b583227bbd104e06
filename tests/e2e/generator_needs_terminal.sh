# Without a terminal the generator says what it needs and exits non-zero: with no display to open
# its window on, with --terminal (even where a display is named), and with --window where no
# display is named.
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER)
check() {
  local message="$1"
  shift
  out="$("$@" </dev/null 2>&1 >/dev/null)"
  code=$?
  [ "$code" -eq 1 ] || { echo "FAIL: $*: exit code $code"; exit 1; }
  grep -q -- "$message" <<<"$out" || { echo "FAIL: $*: message was: $out"; exit 1; }
}
check 'generator needs an interactive terminal of at least 80 x 24, or a display' \
  "${no_display[@]}" "$GENERATOR"
check 'generator needs an interactive terminal of at least 80 x 24\.' \
  env DISPLAY=:1 "$GENERATOR" --terminal
check 'generator: no window could be opened: no display is named' \
  "${no_display[@]}" "$GENERATOR" --window
echo "ok"
