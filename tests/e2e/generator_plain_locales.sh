# In a locale without UTF-8 no cell reaches the terminal as a byte it cannot show: with LANG=C
# nothing of 0x80 or above and no control byte, in a Latin-1 locale (where one is installed) no C1
# control byte either.
source "$(dirname "$0")/bytes_driver.bash"
check_bytes ascii xterm-256color C
check_bytes ascii xterm POSIX truecolor
if locale -a 2>/dev/null | grep -qi '^en_US\.iso88591$'; then
  check_bytes latin1 xterm en_US.ISO-8859-1
else
  echo "no Latin-1 locale installed: that part skipped"
fi
echo "ok"
