#!/usr/bin/env python3
"""Reads the 80 x 25 text screen back out of a picture of the generator's window, checking that
every cell is drawn exactly: inside each cell, away from the edges where scaling blends, the
picture holds no more than two of the 16 VGA colours, and their dots form the glyph the font puts
there (tools/console_font's glyph sheet: 16 x 16 cells of 9 x 16 dots, the line-drawing characters
continued into the ninth column). One cell may also carry the cursor: its scan lines 12 and 13
filled in the foreground colour.

  window_text.py SHEET PICTURE [X Y WIDTH HEIGHT]   prints the screen's 25 lines as UTF-8
  window_text.py --same PICTURE X Y W H SHOT        checks the window against a screenshot that
                                                    F12 saved (any screen size)

PICTURE is a screenshot; X Y WIDTH HEIGHT the window's place in it (default: the whole
picture). The window's 4:3 picture is found as the window host letterboxes it; a PICTURE of
720 x 400 without a place is the screen's own dots, as F12 saves them. A dot is checked
where some window pixel lies wholly inside it, so that neither scaling step blends it; at
1440 x 1080 that is every dot. Exits 1 naming the first cell that is not drawn exactly."""
import subprocess
import sys

COLUMNS, ROWS, CELL_WIDTH, CELL_HEIGHT = 80, 25, 9, 16
WIDTH, HEIGHT = COLUMNS * CELL_WIDTH, ROWS * CELL_HEIGHT
CURSOR_LINES = (12, 13)
VGA_COLOURS = [(0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170), (170, 0, 0), (170, 0, 170),
               (170, 85, 0), (170, 170, 170), (85, 85, 85), (85, 85, 255), (85, 255, 85),
               (85, 255, 255), (255, 85, 85), (255, 85, 255), (255, 255, 85), (255, 255, 255)]
LOW_GLYPHS = " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"


def character(byte):
    if byte < 0x20:
        return LOW_GLYPHS[byte]
    if byte == 0x7F:
        return "⌂"
    return bytes([byte]).decode("cp437")


def read_rgb(path):
    """(width, height, pixels) of any picture ImageMagick reads; pixels[y][x] = (r, g, b)."""
    ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                         stdout=subprocess.PIPE).stdout
    fields, at = [], 0
    while len(fields) < 4:  # P6, width, height, maximum, each after white space
        while ppm[at:at + 1].isspace():
            at += 1
        end = at
        while not ppm[end:end + 1].isspace():
            end += 1
        fields.append(ppm[at:end])
        at = end
    at += 1
    width, height = int(fields[1]), int(fields[2])
    rows = []
    for y in range(height):
        row = ppm[at + y * width * 3:at + (y + 1) * width * 3]
        rows.append([tuple(row[x * 3:x * 3 + 3]) for x in range(width)])
    return width, height, rows


def letterboxed(width, height):
    """The 4:3 picture in a window of this size, as the window host places it."""
    picture_width = min(width, height * 4 // 3)
    picture_height = min(height, (picture_width * 3 + 1) // 4)
    picture_width, picture_height = max(picture_width, 1), max(picture_height, 1)
    return ((width - picture_width) // 2, (height - picture_height) // 2, picture_width,
            picture_height)


def pure_pixels(dots, size):
    """For each of `dots` screen dots, a picture pixel wholly inside it, or None."""
    pixels = []
    for dot in range(dots):
        first = (dot * size + dots - 1) // dots
        last = (dot + 1) * size // dots - 1
        pixels.append(first if first <= last else None)
    return pixels


def glyph_masks(sheet_path):
    """Mask (bit 9 * y + x) of each glyph's foreground dots -> the bytes drawn so."""
    width, height, rows = read_rgb(sheet_path)
    assert (width, height) == (16 * CELL_WIDTH, 16 * CELL_HEIGHT), "not a glyph sheet"
    background = rows[0][0]
    masks = {}
    for byte in range(256):
        left, top = byte % 16 * CELL_WIDTH, byte // 16 * CELL_HEIGHT
        mask = 0
        for y in range(CELL_HEIGHT):
            for x in range(CELL_WIDTH):
                if rows[top + y][left + x] != background:
                    mask |= 1 << (CELL_WIDTH * y + x)
        masks.setdefault(mask, byte)
    return masks


CURSOR_MASK = sum(1 << (CELL_WIDTH * y + x) for y in CURSOR_LINES for x in range(CELL_WIDTH))


class Screen:
    """The screen's dots as the window shows them: dot(x, y) is a colour or None (unchecked)."""

    def __init__(self, rows, left, top, width, height, own_dots=False, dots=(WIDTH, HEIGHT)):
        px, py, pw, ph = (0, 0, width, height) if own_dots else letterboxed(width, height)
        self.columns = [None if c is None else left + px + c for c in pure_pixels(dots[0], pw)]
        self.rows_at = [None if r is None else top + py + r for r in pure_pixels(dots[1], ph)]
        self.rows = rows

    def dot(self, x, y):
        column, row = self.columns[x], self.rows_at[y]
        if column is None or row is None:
            return None
        return self.rows[row][column]


def decode(screen, masks):
    """The screen's 25 lines, or exits naming the first cell that is not drawn exactly."""
    lines, cursors = [], 0
    for row in range(ROWS):
        line = ""
        for column in range(COLUMNS):
            colours, checked = {}, 0
            for y in range(CELL_HEIGHT):
                for x in range(CELL_WIDTH):
                    colour = screen.dot(column * CELL_WIDTH + x, row * CELL_HEIGHT + y)
                    if colour is None:
                        continue
                    bit = 1 << (CELL_WIDTH * y + x)
                    checked |= bit
                    colours[colour] = colours.get(colour, 0) | bit
            where = "cell (%d, %d)" % (column + 1, row + 1)
            strange = [c for c in colours if c not in VGA_COLOURS]
            if strange:
                sys.exit("%s: %s is none of the 16 VGA colours" % (where, strange[0]))
            if len(colours) > 2:
                sys.exit("%s: %d colours" % (where, len(colours)))
            # A cell of one colour is a blank (or a full block: the same dots).
            found = 0x20 if len(colours) < 2 else None
            for foreground in colours if found is None else ():
                ink = colours[foreground]
                for mask, byte in masks.items():
                    if mask & checked == ink:
                        found = byte
                        break
                    # The cursor's lines over the glyph.
                    if (mask | CURSOR_MASK) & checked == ink and ink & CURSOR_MASK:
                        found = byte
                        cursors += 1
                        break
                if found is not None:
                    break
            if found is None:
                sys.exit("%s: the dots are no glyph of the font" % where)
            line += character(found)
        lines.append(line)
    if cursors > 1:
        sys.exit("%d cells look like the cursor" % cursors)
    return lines


def same(rows, left, top, width, height, shot_path):
    """Exits unless every checked dot of the window has the shot's colour."""
    shot_width, shot_height, shot = read_rgb(shot_path)
    screen = Screen(rows, left, top, width, height, dots=(shot_width, shot_height))
    checked = 0
    for y in range(shot_height):
        for x in range(shot_width):
            colour = screen.dot(x, y)
            if colour is None:
                continue
            checked += 1
            if colour != shot[y][x]:
                sys.exit("dot (%d, %d): the window shows %s, the shot %s" %
                         (x, y, colour, shot[y][x]))
    print("%d dots the same" % checked)


def main(args):
    if args[:1] == ["--same"]:
        width, height, rows = read_rgb(args[1])
        left, top, width, height = (int(value) for value in args[2:6])
        same(rows, left, top, width, height, args[6])
        return
    sheet, picture = args[0], args[1]
    width, height, rows = read_rgb(picture)
    left, top = 0, 0
    own_dots = len(args) < 6 and (width, height) == (WIDTH, HEIGHT)
    if len(args) >= 6:
        left, top, width, height = (int(value) for value in args[2:6])
    screen = Screen(rows, left, top, width, height, own_dots)
    sys.stdout.write("\n".join(decode(screen, glyph_masks(sheet))) + "\n")


if __name__ == "__main__":
    main(sys.argv[1:])
