#!/usr/bin/python3
"""Plays a BBS and its caller for the generator run as a door.

The BBS side writes door32.sys into a node directory and starts `generator --door door32.sys`
there: for a telnet call with an accepted socket on 127.0.0.1 that the door inherits, for a local
call with a pipe pair as its standard input and output. The caller side answers the size query,
sends telnet negotiations among its keys, reads the screens through a terminal model fed the
bytes decoded as CP437, and types a whole application - or hangs up at a chosen point.

Usage: door_caller.py GENERATOR NODE_DIR telnet|local apply|hangup-form|hangup-editor|hangup-abbrev
       PERSONAL... -- SKILL...
Exits 0 when the run went as it should, 1 with a message otherwise."""
import os
import re
import socket
import subprocess
import sys
import threading
import time

import pyte

IAC, SB, SE, WILL, DO = 255, 250, 240, 251, 253
NEGOTIATIONS = bytes([IAC, DO, 1, IAC, WILL, 31, IAC, SB, 31, 0, 80, 0, 25, IAC, SE,
                      IAC, WILL, 24, IAC, SB, 24, 0]) + b"ANSI" + bytes([IAC, SE])
DOWN = b"\x1b[B"


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


class Caller:
    """The caller's terminal: what the door sends goes into an 80 x 25 terminal model."""

    def __init__(self, send, receive, telnet):
        self.send_bytes = send
        self.receive = receive
        self.telnet = telnet
        self.screen = pyte.Screen(80, 25)
        self.stream = pyte.Stream(self.screen)
        self.lock = threading.Lock()
        self.received = bytearray()
        self.closed = False
        threading.Thread(target=self.read, daemon=True).start()

    def read(self):
        while True:
            try:
                data = self.receive()
            except OSError:
                data = b""
            if not data:
                self.closed = True
                return
            with self.lock:
                self.received += data
                if b"\x1b[6n" in data:
                    self.send_bytes(b"\x1b[25;80R")
                if self.telnet:
                    data = data.replace(b"\xff\xff", b"\xff").replace(b"\r\0", b"\r")
                self.stream.feed(data.decode("cp437"))

    def text(self):
        with self.lock:
            return "\n".join(self.screen.display)

    def wait_for(self, pattern, seconds=10):
        end = time.time() + seconds
        while time.time() < end:
            if re.search(pattern, self.text()):
                return
            time.sleep(0.05)
        fail("no %r on the screen:\n%s" % (pattern, self.text()))

    def enter(self):
        self.send_bytes(b"\r\0" if self.telnet else b"\r")

    def type(self, text):
        self.send_bytes(text.encode("cp437"))


def fill_form(caller, answers):
    for number, answer in enumerate(answers):
        caller.enter()
        caller.type(answer)
        caller.enter()
        caller.send_bytes(DOWN)
        if number == 3 and caller.telnet:
            caller.send_bytes(bytes([IAC, 241, IAC, DO, 3]))  # a NOP and a late negotiation
    # The caller waits for the menu before its next key, so nothing follows the Escape soon
    # enough to be taken as the rest of an escape sequence.
    caller.send_bytes(b"\x1b")


def drop_file(comm, handle):
    lines = [str(comm), str(handle), "38400", "Test BBS 1.0", "1", "Sam Pale", "Pale Heron",
             "50", "60", "1", "1"]
    return "".join(line + "\r\n" for line in lines)


def main():
    generator, node, comm, plan = sys.argv[1:5]
    rest = sys.argv[5:]
    split = rest.index("--")
    personal, skill = rest[:split], rest[split + 1:]
    command = [generator, "--door", "door32.sys"]
    telnet = comm == "telnet"
    if telnet:
        server = socket.socket()
        server.bind(("127.0.0.1", 0))
        server.listen(1)
        client = socket.create_connection(server.getsockname())
        connection, _ = server.accept()
        with open(os.path.join(node, "door32.sys"), "w") as out:
            out.write(drop_file(2, connection.fileno()))
        door = subprocess.Popen(command, cwd=node, pass_fds=(connection.fileno(),),
                                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
        connection.close()
        server.close()
        caller = Caller(client.sendall, lambda: client.recv(4096), True)
        caller.send_bytes(NEGOTIATIONS)

        def hang_up():
            # shutdown first: close alone waits for the reader thread's recv to let go.
            client.shutdown(socket.SHUT_RDWR)
            client.close()
    else:
        with open(os.path.join(node, "door32.sys"), "w") as out:
            out.write(drop_file(0, 0))
        door = subprocess.Popen(command, cwd=node, stdin=subprocess.PIPE, stdout=subprocess.PIPE)

        def send(data):
            door.stdin.write(data)
            door.stdin.flush()

        caller = Caller(send, lambda: os.read(door.stdout.fileno(), 4096), False)

        def hang_up():
            door.stdin.close()
            door.stdout.close()

    def ended_within(seconds):
        try:
            return door.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            door.kill()
            fail("the door did not end within %s s" % seconds)

    def hang_up_now():
        hang_up()
        code = ended_within(1.0)
        if code != 255:
            fail("exit code %d after the hang-up" % code)
        left = sorted(name for name in os.listdir(node) if name != "door32.sys")
        if left:
            fail("files left after the hang-up: %s" % left)
        print("ok: hung up, exit 255, nothing written")
        sys.exit(0)

    caller.wait_for(r"Your selection \(1 - 6\) \?")
    caller.type("2")
    caller.wait_for(r"Press any key to load the program\.")
    caller.type(" ")
    caller.wait_for(r"Press a key to Continue")
    caller.type(" ")
    caller.wait_for(r"UP, .* DOWN, .* SELECT")
    caller.send_bytes(DOWN)
    caller.enter()
    caller.wait_for(r"Use the Arrow Keys")
    if plan == "hangup-form":
        hang_up_now()
    if plan == "hangup-editor":
        caller.enter()
        caller.type("Pale")
        caller.wait_for(r"Alias» Pale")
        hang_up_now()
    fill_form(caller, personal)
    caller.wait_for(r"Personal Infoform \[Mandatory\]: Filled")
    caller.send_bytes(DOWN)
    caller.enter()
    caller.wait_for(r"Write any references")
    fill_form(caller, skill)
    caller.wait_for(r"Skill Infoform \[Mandatory\]: Filled")
    caller.send_bytes(DOWN)
    caller.enter()
    caller.wait_for(r"What abbreviation do you choose\?")
    if plan == "hangup-abbrev":
        caller.type("p")
        caller.wait_for(r"What abbreviation do you choose\? p")
        hang_up_now()
    caller.type("ph")
    caller.enter()
    caller.wait_for(r"file PH-CODER\.APP, and")
    caller.type(" ")
    code = ended_within(5)
    if code != 0:
        fail("exit code %d" % code)
    print("ok: applied, exit 0")


if __name__ == "__main__":
    main()
