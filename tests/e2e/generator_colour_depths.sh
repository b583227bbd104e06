# Terminals that announce no 24-bit colour and at most 16 colours get no 256- or 24-bit codes;
# GNU screen, which drops 24-bit colour, gets colours it shows even where COLORTERM says 24-bit.
source "$(dirname "$0")/bytes_driver.bash"
check_bytes basic xterm,linux,vt100 C.UTF-8
if command -v screen >/dev/null; then
  in_screen="$(mktemp /tmp/scene-screen-XXXXXX)"
  trap 'rm -f "$in_screen"' EXIT
  printf '#!/bin/sh\nexec screen -q "%s"\n' "$GENERATOR" >"$in_screen"
  chmod +x "$in_screen"
  check_bytes colour xterm-256color C.UTF-8 truecolor "$in_screen"
else
  echo "no GNU screen: that part skipped"
fi
echo "ok"
