#!/usr/bin/env python3
"""Writes pc/keyboard/cp437_stand_in_table.inc: for characters code page 437 has no glyph for,
the CP437 byte a reader would accept in their place.

- A letter with marks is its base letter by canonical decomposition, taken one step at a time so
  the nearest letter CP437 has wins (U+01D6 u with diaeresis and macron is u with diaeresis, 0x81;
  U+00E3 a with tilde is a). Singleton decompositions (U+212B angstrom sign, U+037E Greek
  question mark) are the very character they decompose to, letter or not. A sign composed with a
  mark is never its base sign: U+2260 not equal to is not "=".
- A Latin letter with a stroke, bar, hook, curl, tail or the like has no decomposition; its
  Unicode name ("LATIN CAPITAL LETTER L WITH STROKE") gives the base letter. Dotless i and j are
  i and j.
- A few letters and common signs get a stand-in by hand, below.
- Everything else stays without a byte.

The CP437 side comes from pc/text/cp437.cpp (its glyph table and look-alikes), so the two cannot
disagree. Not part of the build: run it again after changing either and commit the output.

Usage: tools/generate_cp437_stand_ins.py [--check]
  --check  only compare with the committed table; exit 1 when it differs.
"""

import pathlib
import re
import sys
import unicodedata

ROOT = pathlib.Path(__file__).resolve().parent.parent
CP437_SOURCE = ROOT / "pc" / "text" / "cp437.cpp"
OUTPUT = ROOT / "pc" / "keyboard" / "cp437_stand_in_table.inc"

# Stand-ins chosen by hand: letters without a decomposition or a telling name, and the signs of
# Western text that CP437 lacks (those of Windows' Western code page among them). The euro sign
# becomes E, so a price keeps a trace of its currency.
HAND_STAND_INS = {
    0x00D0: "D",  # capital eth, drawn as D with stroke (the small eth is CP437's delta)
    0x0189: "D",  # African D, drawn the same
    0x0244: "U",  # U bar
    0x017F: "s",  # long s
    0x0152: "O",  # capital ligature oe
    0x0153: "o",  # small ligature oe
    0x1E9E: "\u00df",  # capital sharp s
    0x20AC: "E",  # euro sign
    0x00B4: "'",  # acute accent, typed as an apostrophe
    0x02BC: "'",  # modifier letter apostrophe
    0x2018: "'",  # left single quotation mark
    0x2019: "'",  # right single quotation mark
    0x201A: "'",  # single low-9 quotation mark
    0x201B: "'",  # single high-reversed-9 quotation mark
    0x2032: "'",  # prime
    0x201C: '"',  # left double quotation mark
    0x201D: '"',  # right double quotation mark
    0x201E: '"',  # double low-9 quotation mark
    0x201F: '"',  # double high-reversed-9 quotation mark
    0x2033: '"',  # double prime
    0x2039: "<",  # single left-pointing angle quotation mark
    0x203A: ">",  # single right-pointing angle quotation mark
    0x2010: "-",  # hyphen
    0x2011: "-",  # non-breaking hyphen
    0x2012: "-",  # figure dash
    0x2013: "-",  # en dash
    0x2014: "-",  # em dash
    0x2015: "-",  # horizontal bar
    0x2212: "-",  # minus sign
    0x2026: ".",  # horizontal ellipsis
    0x00D7: "x",  # multiplication sign
    0x00A6: "|",  # broken bar
    0x02C6: "^",  # modifier letter circumflex accent
    0x02DC: "~",  # small tilde
    **{space: " " for space in range(0x2002, 0x200B)},  # en space to hair space
    0x202F: " ",  # narrow no-break space
    0x205F: " ",  # medium mathematical space
}

LATIN_LETTER_WITH = re.compile(r"LATIN (CAPITAL|SMALL) LETTER (DOTLESS )?([A-Z])( WITH (.*))?$")


def read_cp437():
    """Code point -> CP437 byte, as pc/text/cp437.cpp maps them."""
    source = CP437_SOURCE.read_text()
    glyphs = source[source.index("kGlyphs"):]
    glyphs = glyphs[:glyphs.index("};")]
    codes = [int(code, 16) for code in re.findall(r"0x([0-9A-F]{4})", glyphs)]
    assert len(codes) == 256, "the glyph table of pc/text/cp437.cpp has changed shape"
    mapping = {code: byte for byte, code in enumerate(codes) if byte != 0 and code != 0x20}
    mapping.update({code: code for code in range(0x20, 0x7F)})
    for code, byte in re.findall(r"\{0x([0-9A-F]{4}), 0x([0-9A-F]{2})\}", source):
        mapping[int(code, 16)] = int(byte, 16)
    return mapping


def canonical_first(code_point):
    """The first code point of a canonical decomposition, and whether it is a singleton."""
    decomposition = unicodedata.decomposition(chr(code_point))
    if not decomposition or decomposition.startswith("<"):
        return None
    parts = decomposition.split()
    return int(parts[0], 16), len(parts) == 1


def named_base_letter(code_point):
    """The base letter a Latin letter's name gives, for letters without a decomposition."""
    match = LATIN_LETTER_WITH.match(unicodedata.name(chr(code_point), ""))
    if not match:
        return None
    case, dotless, letter, with_clause, marks = match.groups()
    if not dotless and not with_clause:
        return None  # the plain letter itself
    if marks and "LETTER" in marks:
        return None  # a digraph such as D with small letter z with caron
    return ord(letter if case == "CAPITAL" else letter.lower())


def stand_in(code_point, cp437):
    """The CP437 byte for a code point CP437 lacks, or None."""
    seen = set()
    while code_point not in cp437 and code_point not in seen:
        seen.add(code_point)
        first = canonical_first(code_point)
        if first and (first[1] or unicodedata.category(chr(code_point)).startswith("L")):
            code_point = first[0]
        elif (named := named_base_letter(code_point)) is not None:
            code_point = named
        elif code_point in HAND_STAND_INS:
            code_point = ord(HAND_STAND_INS[code_point])
        else:
            return None
    return cp437.get(code_point)


def render(cp437):
    lines = [
        "// Generated by tools/generate_cp437_stand_ins.py from Unicode "
        f"{unicodedata.unidata_version}; do not edit.",
        "// {code point, CP437 byte} in code point order; the comment names the code point.",
    ]
    for code_point in range(0x110000):
        if code_point in cp437:
            continue
        byte = stand_in(code_point, cp437)
        if byte is None:
            continue
        assert 0x20 <= byte < 0x7F or byte >= 0x80, f"U+{code_point:04X} would be a control code"
        name = unicodedata.name(chr(code_point), f"U+{code_point:04X}").lower()
        lines.append(f"{{0x{code_point:04X}, 0x{byte:02X}}},  // {name}")
    return "\n".join(lines) + "\n"


def main():
    text = render(read_cp437())
    if sys.argv[1:] == ["--check"]:
        if OUTPUT.read_text() != text:
            print(f"{OUTPUT} is out of date: run {sys.argv[0]}", file=sys.stderr)
            return 1
        return 0
    OUTPUT.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
