# PC-ANSI and BBS terminal types get CP437 bytes and only the sequences an ANSI.SYS-level
# terminal knows, and a CP437 terminal model shows every still cell of every screen as the UTF-8,
# 24-bit run shows it.
source "$(dirname "$0")/bytes_driver.bash"
"$BYTES_PYTHON" -c 'import pyte' 2>/dev/null || { echo "python3-pyte missing: skipped"; exit 77; }
check_bytes cp437 ansi-bbs,syncterm C.UTF-8
echo "ok"
