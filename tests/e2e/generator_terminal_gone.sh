# A terminal that goes away under the generator (its pseudo terminal closed while hang-ups are
# ignored, as under nohup) ends it promptly with exit code 255, without spinning.
python3 - "$GENERATOR" <<'PY'
import os, pty, select, signal, sys, time

binary = sys.argv[1]
pid, fd = pty.fork()
if pid == 0:
    signal.signal(signal.SIGHUP, signal.SIG_IGN)
    os.execv(binary, [binary])
import fcntl, struct, termios
fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
seen = b""
deadline = time.monotonic() + 10
while b"selection" not in seen and time.monotonic() < deadline:
    if select.select([fd], [], [], 0.1)[0]:
        seen += os.read(fd, 65536)
if b"selection" not in seen:
    sys.exit("FAIL: no role prompt")
os.close(fd)
deadline = time.monotonic() + 5
while time.monotonic() < deadline:
    done, status = os.waitpid(pid, os.WNOHANG)
    if done:
        break
    time.sleep(0.05)
else:
    os.kill(pid, signal.SIGKILL)
    sys.exit("FAIL: still running 5 s after its terminal went away")
code = os.waitstatus_to_exitcode(status)
if code != 255:
    sys.exit(f"FAIL: exit code {code}")
print("ok")
PY
