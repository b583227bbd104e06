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
VGA_PIXELS = {bytes(colour) for colour in VGA_COLOURS}
LOW_GLYPHS = " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"


def character(byte):
    if byte < 0x20:
        return LOW_GLYPHS[byte]
    if byte == 0x7F:
        return "⌂"
    return bytes([byte]).decode("cp437")


class Picture:
    """Any picture ImageMagick reads, as 8-bit RGB: pixel(x, y) is its three bytes, r g b. The
    pixels stay in the one string they were read as (a list of a tuple per pixel took most of
    a look at a 1440 x 1080 window)."""

    def __init__(self, path):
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
        self.data, self.start = ppm, at + 1
        self.width, self.height = int(fields[1]), int(fields[2])

    def row_start(self, y):
        return self.start + y * self.width * 3

    def pixel(self, x, y):
        at = self.row_start(y) + x * 3
        return self.data[at:at + 3]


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
    sheet = Picture(sheet_path)
    assert (sheet.width, sheet.height) == (16 * CELL_WIDTH, 16 * CELL_HEIGHT), "not a glyph sheet"
    background = sheet.pixel(0, 0)
    masks = {}
    for byte in range(256):
        left, top = byte % 16 * CELL_WIDTH, byte // 16 * CELL_HEIGHT
        mask = 0
        for y in range(CELL_HEIGHT):
            for x in range(CELL_WIDTH):
                if sheet.pixel(left + x, top + y) != background:
                    mask |= 1 << (CELL_WIDTH * y + x)
        masks.setdefault(mask, byte)
    return masks


CURSOR_MASK = sum(1 << (CELL_WIDTH * y + x) for y in CURSOR_LINES for x in range(CELL_WIDTH))


class Screen:
    """The screen's dots as the window shows them: dot(x, y) is a colour (a pixel's three bytes)
    or None (unchecked). The dots are read through offsets into the picture's pixels: where dot
    row y starts, and where in a row dot column x lies, None for a dot left unchecked."""

    def __init__(self, picture, left, top, width, height, own_dots=False, dots=(WIDTH, HEIGHT)):
        px, py, pw, ph = (0, 0, width, height) if own_dots else letterboxed(width, height)
        self.data = picture.data
        self.column_offsets = [None if c is None else (left + px + c) * 3
                               for c in pure_pixels(dots[0], pw)]
        self.row_offsets = [None if r is None else picture.row_start(top + py + r)
                            for r in pure_pixels(dots[1], ph)]

    def dot(self, x, y):
        column, row = self.column_offsets[x], self.row_offsets[y]
        if column is None or row is None:
            return None
        return self.data[row + column:row + column + 3]


def decode(screen, masks):
    """The screen's 25 lines, or exits naming the first cell that is not drawn exactly."""
    lines, cursors = [], 0
    data, column_offsets, row_offsets = screen.data, screen.column_offsets, screen.row_offsets
    for row in range(ROWS):
        line = ""
        for column in range(COLUMNS):
            colours, checked = {}, 0
            for y in range(CELL_HEIGHT):
                row_offset = row_offsets[row * CELL_HEIGHT + y]
                if row_offset is None:
                    continue
                for x in range(CELL_WIDTH):
                    column_offset = column_offsets[column * CELL_WIDTH + x]
                    if column_offset is None:
                        continue
                    at = row_offset + column_offset
                    colour = data[at:at + 3]
                    bit = 1 << (CELL_WIDTH * y + x)
                    checked |= bit
                    colours[colour] = colours.get(colour, 0) | bit
            where = "cell (%d, %d)" % (column + 1, row + 1)
            strange = [c for c in colours if c not in VGA_PIXELS]
            if strange:
                sys.exit("%s: %s is none of the 16 VGA colours" % (where, tuple(strange[0])))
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


def same(window, left, top, width, height, shot_path):
    """Exits unless every checked dot of the window has the shot's colour."""
    shot = Picture(shot_path)
    screen = Screen(window, left, top, width, height, dots=(shot.width, shot.height))
    checked = 0
    for y in range(shot.height):
        for x in range(shot.width):
            colour = screen.dot(x, y)
            if colour is None:
                continue
            checked += 1
            if colour != shot.pixel(x, y):
                sys.exit("dot (%d, %d): the window shows %s, the shot %s" %
                         (x, y, tuple(colour), tuple(shot.pixel(x, y))))
    print("%d dots the same" % checked)


def main(args):
    if args[:1] == ["--same"]:
        window = Picture(args[1])
        left, top, width, height = (int(value) for value in args[2:6])
        same(window, left, top, width, height, args[6])
        return
    sheet, picture = args[0], Picture(args[1])
    left, top, width, height = 0, 0, picture.width, picture.height
    own_dots = len(args) < 6 and (width, height) == (WIDTH, HEIGHT)
    if len(args) >= 6:
        left, top, width, height = (int(value) for value in args[2:6])
    screen = Screen(picture, left, top, width, height, own_dots)
    sys.stdout.write("\n".join(decode(screen, glyph_masks(sheet))) + "\n")


if __name__ == "__main__":
    main(sys.argv[1:])
