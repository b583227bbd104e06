// Glyph tables for each terminal character set; see terminal_glyphs.h.
#include "pc/present/terminal/terminal_glyphs.h"

#include <iconv.h>

#include <string>

#include "pc/text/cp437.h"

namespace pc {
namespace {

// The ASCII look-alike of every byte, 32 to a line.
constexpr std::string_view kAsciiLookAlikes =
    " oo*****#o#o+dd*><|!PS-|^v><L-^v"   // 00-1F: faces, suits, bullets, arrows
    " !\"#$%&'()*+,-./0123456789:;<=>?"  // 20-3F
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"  // 40-5F
    "`abcdefghijklmnopqrstuvwxyz{|}~^"   // 60-7F: DEL is the house
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPf"   // 80-9F: accented letters, currency
    "aiounNao?--%%!<>.:#|++++++|+++++"   // A0-BF: shades, box drawing
    "++++-++++++++=+++++++++++++#_||\""  // C0-DF: box drawing, blocks
    "aBGnEoutOOOd8oen=+><||/~o..vn2# ";  // E0-FF: Greek, mathematics, the square
static_assert(kAsciiLookAlikes.size() == 256);

// Bytes a CP437 terminal acts on: NUL, BEL, BS, HT, LF, FF, CR, ESC and DEL.
constexpr bool Cp437TerminalActsOn(std::uint8_t byte) {
  switch (byte) {
    case 0x00: case 0x07: case 0x08: case 0x09: case 0x0A:
    case 0x0C: case 0x0D: case 0x1B: case 0x7F:
      return true;
    default:
      return false;
  }
}

GlyphBytes OneByte(std::uint8_t byte) {
  GlyphBytes glyph;
  glyph.bytes[0] = static_cast<char>(byte);
  glyph.length = 1;
  return glyph;
}

GlyphBytes Utf8Glyph(std::uint8_t byte) {
  std::string utf8;
  AppendUtf8(utf8, Cp437ToUnicode(byte));
  GlyphBytes glyph;
  utf8.copy(glyph.bytes.data(), glyph.bytes.size());
  glyph.length = static_cast<std::uint8_t>(utf8.size());
  return glyph;
}

// A byte that an 8-bit terminal shows as a character: printable ASCII, or above the C1 controls.
constexpr bool PrintableEightBit(unsigned char byte) {
  return (byte >= 0x20 && byte < 0x7F) || byte >= 0xA0;
}

// Puts the codeset's own byte for each glyph beyond ASCII that it has into the table. A codeset
// the system cannot convert to leaves the table as it is.
void FillFromCodeset(std::string_view codeset, GlyphTable& table) {
  const iconv_t converter = iconv_open(std::string(codeset).c_str(), "UTF-32BE");
  if (converter == reinterpret_cast<iconv_t>(-1)) return;
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t glyph = Cp437ToUnicode(static_cast<std::uint8_t>(byte));
    if (glyph < 0x80) continue;
    char in[4] = {static_cast<char>(glyph >> 24), static_cast<char>(glyph >> 16),
                  static_cast<char>(glyph >> 8), static_cast<char>(glyph)};
    char out[8];
    char* in_pointer = in;
    char* out_pointer = out;
    std::size_t in_left = sizeof in;
    std::size_t out_left = sizeof out;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    const bool converted =
        iconv(converter, &in_pointer, &in_left, &out_pointer, &out_left) != static_cast<size_t>(-1);
    const bool one_byte = converted && out_pointer - out == 1;
    if (one_byte && PrintableEightBit(static_cast<unsigned char>(out[0]))) {
      table[byte] = OneByte(static_cast<unsigned char>(out[0]));
    }
  }
  iconv_close(converter);
}

}  // namespace

char AsciiLookAlike(std::uint8_t byte) { return kAsciiLookAlikes[byte]; }

std::uint8_t Cp437Shown(std::uint8_t byte) {
  if (!Cp437TerminalActsOn(byte)) return byte;
  switch (byte) {
    case 0x00: return ' ';
    case 0x07: return 0xF9;  // bullet: the bullet operator
    case 0x08: return 0xFE;  // inverse bullet: the black square
    case 0x09: return 'o';   // white circle
    case 0x0A: return 0xFE;  // inverse white circle: the black square
    case 0x0C: return '+';   // female sign
    case 0x0D: return 0x0E;  // eighth note: the beamed notes
    case 0x1B: return '<';   // left arrow
    default: return '^';     // DEL, the house
  }
}

GlyphTable MakeGlyphTable(Charset charset, std::string_view codeset) {
  GlyphTable table;
  for (int byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<std::uint8_t>(byte);
    switch (charset) {
      case Charset::kUtf8: table[byte] = Utf8Glyph(b); break;
      case Charset::kCp437: table[byte] = OneByte(Cp437Shown(b)); break;
      case Charset::kAscii:
      case Charset::kEightBit:
        table[byte] = OneByte(static_cast<std::uint8_t>(AsciiLookAlike(b)));
        break;
    }
  }
  if (charset == Charset::kEightBit) FillFromCodeset(codeset, table);
  return table;
}

}  // namespace pc
