"""Runs the real generator in a pseudo terminal with a given TERM, locale and COLORTERM, drives it
through every screen (role, title, menu, info file, both forms with an answer typed, abbreviation,
closing screen) and checks what it sent, for the end-to-end tests of terminal types and
character sets. Run with Debian's /usr/bin/python3 (pyte, for the CP437 check).

usage: terminal_bytes.py GENERATOR CHECK TERM[,TERM...] LANG [COLORTERM]
CHECK is one of:
  ascii    no byte of 0x80 or above, no control byte but in a sequence or a carriage return
  latin1   no C1 control (0x80 to 0x9F), no other control byte but in a sequence or a CR
  basic    SGR colours only from the 16 (30-37, 40-47, 90-97, 100-107) and 0, 1, 7
  colour   colours are sent at all (through GNU screen, say)
  cp437    SGR only 0, 1, 5, 7, 30-37, 40-47; only cursor moves, ED, cursor show/hide and
           autowrap; no byte a PC-ANSI terminal acts on outside a sequence (but CR); and a
           CP437 terminal model shows every cell of every screen as the UTF-8, 24-bit run does,
           colours included, but for the animations' moving parts
"""
import os
import pty
import re
import select
import signal
import struct
import sys
import tempfile
import time
import fcntl
import termios

COLUMNS, ROWS = 80, 25
# Keys, the screen reached after each (None: no checkpoint), and text that screen sends, in
# every character set and not split by colour changes.
STEPS = [("", "role", b"selection"), ("2", "confirmation", b"load the program"),
         (" ", "title", b"Contin"), (" ", "menu", b"SELECT"), ("\r", "info", b"features"),
         ("\x1b", None, b"SELECT"), ("\x1b[B\r", "personal form", b"Arrow Keys"),
         ("\rPale\r", "personal form, answered", b"Pale"), ("\x1b", "menu again", b"SELECT"),
         ("\x1b[B\x1b[B\r", "abbreviation", b"abbreviation"), ("ph\r", "closing", b"return to DOS")]
# How long a screen is read at most after its keys: as long as the title's band and the closing
# screen's blinking square need to show, and the role prompt while the program starts.
LONGEST = {"role": 1.7, "title": 1.5, "closing": 1.5}
# A screen whose text has come and after which nothing has come for this long is drawn whole: the
# generator waits for a key. A screen that moves keeps sending and is read for its longest time.
QUIET = 0.3


def run(generator, term, lang, colorterm):
    """The bytes sent, and the offset in them of each checkpoint."""
    work = tempfile.mkdtemp(prefix="terminal-bytes-")
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(work)
        env = {k: v for k, v in os.environ.items() if k not in ("COLORTERM", "LC_ALL", "STY")}
        env.update(TERM=term, LANG=lang)
        if colorterm:
            env["COLORTERM"] = colorterm
        os.execve(generator, [generator], env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
    data = bytearray()

    def pump(seconds, marker=None, since=0):
        """Reads what the program sends for up to `seconds`, or, with a marker, until the marker
        has come after offset `since` and then nothing for QUIET seconds."""
        end = time.monotonic() + seconds
        last_read = time.monotonic()
        while time.monotonic() < end:
            if select.select([fd], [], [], 0.02)[0]:
                try:
                    data.extend(os.read(fd, 1 << 16))
                except OSError:
                    return
                last_read = time.monotonic()
            elif (marker and time.monotonic() - last_read >= QUIET and
                  marker in data[since:]):
                return

    checkpoints = []
    for keys, name, marker in STEPS:
        since = len(data)
        for key in re.findall(r"\x1b\[.|\x1b|.", keys, re.S):
            os.write(fd, key.encode("latin-1"))
            pump(0.15)  # on purpose: typed as a person types, Escape standing alone
        pump(LONGEST.get(name, 0.7), marker, since)
        if name:
            marks = [len(data)]
            checkpoints.append((name, marks))
    os.write(fd, b" ")
    pump(1.0)
    try:
        os.kill(pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    os.waitpid(pid, 0)
    return bytes(data), checkpoints


SEQUENCE = re.compile(rb"\x1b\[([?]?)([0-9;]*)([ -/]*)([@-~])")


def split(data):
    """The sequences (private mark, parameters, intermediates, final) and the bytes outside them."""
    sequences, text, at = [], bytearray(), 0
    for match in SEQUENCE.finditer(data):
        text += data[at:match.start()]
        sequences.append((match.group(1).decode(), match.group(2).decode(),
                          match.group(3).decode(), match.group(4).decode()))
        at = match.end()
    text += data[at:]
    return sequences, bytes(text)


def sgr_parameters(sequences):
    params = set()
    for private, parameters, intermediates, final in sequences:
        if final == "m" and not private and not intermediates:
            fields = [int(p) if p else 0 for p in parameters.split(";")]
            i = 0
            while i < len(fields):
                if fields[i] in (38, 48) and i + 1 < len(fields):
                    params.add(f"{fields[i]};{fields[i + 1]}")
                    i += 5 if fields[i + 1] == 2 else 3
                    continue
                params.add(str(fields[i]))
                i += 1
    return params


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def check_bytes(check, data):
    sequences, text = split(data)
    if b"\x1b" in text and check != "colour":  # GNU screen sends escapes of its own
        fail("an escape that starts no known sequence")
    stray = sorted({b for b in text if (b < 0x20 and b != 0x0D) or b == 0x7F})
    if check in ("ascii", "latin1", "basic") and stray:
        fail(f"control bytes outside sequences: {stray}")
    if check == "ascii" and any(b >= 0x80 for b in text):
        fail(f"bytes of 0x80 or above: {sorted({b for b in text if b >= 0x80})[:10]}")
    if check == "latin1" and any(0x80 <= b <= 0x9F for b in text):
        fail("C1 control bytes")
    params = sgr_parameters(sequences)
    basic = {str(n) for n in [0, 1, 7, *range(30, 38), *range(40, 48), *range(90, 98),
                              *range(100, 108)]}
    if check == "basic" and not params <= basic:
        fail(f"colour codes beyond the 16: {sorted(params - basic)}")
    colours = {p for p in params if ";" in p or p in basic - {"0", "1", "7"}}
    if check == "colour" and not colours:
        fail(f"no colour sent: {sorted(params)}")
    if check == "cp437":
        pc_ansi = {str(n) for n in [0, 1, 5, 7, *range(30, 38), *range(40, 48)]}
        if not params <= pc_ansi:
            fail(f"SGR codes a PC-ANSI terminal does not know: {sorted(params - pc_ansi)}")
        kinds = {(p, f) for p, _, i, f in sequences if f != "m"}
        known = {("", "H"), ("", "A"), ("", "B"), ("", "C"), ("", "D"), ("", "J"), ("?", "h"),
                 ("?", "l")}
        if not kinds <= known or any(i for _, _, i, _ in sequences):
            fail(f"sequences beyond cursor moves and modes: {sorted(kinds - known)}")
        acted_on = sorted({b for b in text if b in (0, 7, 8, 9, 10, 12, 127)})
        if acted_on:
            fail(f"bytes a PC-ANSI terminal acts on: {acted_on}")
    return len(data)


# CP437 as a PC-ANSI terminal shows it: the graphic glyphs for the control bytes it does not act on.
CP437_CONTROLS = "\u0020☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"


def cp437_text(data):
    out = []
    for b in data:
        if b in (0x1B, 0x0D):
            out.append(chr(b))
        elif b < 0x20:
            out.append(CP437_CONTROLS[b])
        elif b == 0x7F:
            out.append("⌂")
        else:
            out.append(bytes([b]).decode("cp437"))
    return "".join(out)


VGA = ["000000", "0000aa", "00aa00", "00aaaa", "aa0000", "aa00aa", "aa5500", "aaaaaa",
       "555555", "5555ff", "55ff55", "55ffff", "ff5555", "ff55ff", "ffff55", "ffffff"]
# pyte's names for SGR 30-37 / 40-47, in ANSI order, as PC colour numbers.
ANSI_NAMES = {"black": 0, "red": 4, "green": 2, "brown": 6, "blue": 1, "magenta": 5, "cyan": 3,
              "white": 7}


def screens(text, checkpoints, decode):
    """For each checkpoint, its pyte screen as (glyph, fg, bg) per cell."""
    import pyte
    screen = pyte.Screen(COLUMNS, ROWS)
    stream = pyte.Stream(screen)
    result, at = {}, 0
    for name, marks in checkpoints:
        frames = []
        for mark in marks:
            stream.feed(decode(text[at:mark]))
            at = mark
            frames.append([[cell_look(screen.buffer[row][column]) for column in range(COLUMNS)]
                           for row in range(ROWS)])
        result[name] = frames
    return result


def cell_look(cell):
    def colour(name, bold):
        if name in ANSI_NAMES:
            return VGA[ANSI_NAMES[name] + (8 if bold else 0)]
        return name.lower()
    fg, bg = colour(cell.fg, cell.bold), colour(cell.bg, False)
    if cell.reverse:
        fg, bg = bg, fg
    glyph = " " if cell.data in (" ", "\u00a0", "█") else cell.data
    if cell.data == "█":
        bg = fg
    return glyph, (None if glyph == " " else fg), bg


def utf8_reference(generator):
    reference, reference_checkpoints = run(generator, "xterm-256color", "C.UTF-8", "truecolor")
    return screens(reference, reference_checkpoints, lambda b: b.decode("utf-8"))


# The moving parts of the screens, as 0-based rows and columns to leave out: the title's
# band; all of a form but the labels and answers inside its boxes (the logo slides, the frames
# change colour and shades).
MOVING = {
    "title": lambda row, column: 3 <= row <= 10,
    "personal form": lambda row, column: not ((9 <= row <= 13 and (4 <= column <= 35 or
                                                                   44 <= column <= 74)) or
                                              (17 <= row <= 21 and 4 <= column <= 74)),
}
MOVING["personal form, answered"] = MOVING["personal form"]
MOVING["closing"] = lambda row, column: (row, column) == (1, 1)  # the blinking square


def compare_cp437(want, data, checkpoints):
    got = screens(data, checkpoints, cp437_text)
    wrong = 0
    for name, frames in want.items():
        moving = MOVING.get(name, lambda row, column: False)
        for row in range(ROWS):
            for column in range(COLUMNS):
                if moving(row, column):
                    continue
                if frames[0][row][column] != got[name][0][row][column]:
                    wrong += 1
                    if wrong <= 5:
                        print(f"{name}, row {row + 1}, column {column + 1}: "
                              f"{got[name][0][row][column]} instead of {frames[0][row][column]}")
    if wrong:
        fail(f"{wrong} cells differ from the UTF-8 run")


def main():
    generator, check, terms, lang = os.path.abspath(sys.argv[1]), *sys.argv[2:5]
    colorterm = sys.argv[5] if len(sys.argv) > 5 else ""
    want = utf8_reference(generator) if check == "cp437" else None
    for term in terms.split(","):
        data, checkpoints = run(generator, term, lang, colorterm)
        if b"Your selection" not in data or b"return to DOS" not in data:
            fail(f"the run did not reach the last screen: {data[:300]!r}")
        size = check_bytes(check, data)
        if check == "cp437":
            compare_cp437(want, data, checkpoints)
        print(f"ok: {size} bytes checked ({check}, TERM={term}, LANG={lang}, "
              f"COLORTERM={colorterm})")


if __name__ == "__main__":
    main()
