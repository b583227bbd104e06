// PSF1 and PSF2 -> glyphs and their Unicode table; see psf_font.h.
#include "tools/console_font/psf_font.h"

#include <string>

#include "tools/console_font/font_error.h"

namespace console_font {
namespace {

// Decodes both PSF versions into the same PsfFont. The magic bytes choose the decoder, which reads
// its header, lets TakeBitmaps check the sizes and copy the glyph bits, and starts its table
// reader at the offset TakeBitmaps returns. The table readers walk the glyphs in order and fill
// glyph_of, which GlyphOf searches afterwards, while Row cuts single scan lines out of the copied
// bitmaps.
constexpr std::uint8_t kPsf1Magic[] = {0x36, 0x04};
constexpr std::uint8_t kPsf1Has512Glyphs = 0x01;
constexpr std::uint8_t kPsf1HasTable = 0x02;
constexpr std::uint8_t kPsf1HasSequences = 0x04;
constexpr std::uint16_t kPsf1Separator = 0xFFFF;
constexpr std::uint16_t kPsf1StartSequence = 0xFFFE;

constexpr std::uint8_t kPsf2Magic[] = {0x72, 0xB5, 0x4A, 0x86};
constexpr std::uint32_t kPsf2HeaderBytes = 32;
constexpr std::uint32_t kPsf2HasTable = 0x01;
constexpr std::uint8_t kPsf2Separator = 0xFF;
constexpr std::uint8_t kPsf2StartSequence = 0xFE;

// Gives the same value whatever the host's byte order. The caller must already know that four
// bytes exist from at onwards.
std::uint32_t Le32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 |
         std::uint32_t{bytes[at + 2]} << 16 | std::uint32_t{bytes[at + 3]} << 24;
}

bool StartsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> magic) {
  if (bytes.size() < magic.size()) return false;
  for (std::size_t i = 0; i < magic.size(); ++i) {
    if (bytes[i] != magic[i]) return false;
  }
  return true;
}

// Takes the glyph bitmaps at offset; returns the offset after them.
std::size_t TakeBitmaps(std::span<const std::uint8_t> bytes, std::size_t offset, PsfFont& font) {
  // PSF1's height comes straight from a header byte, and DecodePsf2 tests only upper limits, so a
  // size of zero from either version is caught here.
  if (font.width < 1 || font.width > kMostGlyphWidth || font.height < 1 ||
      font.height > kMostGlyphHeight) {
    throw FontError("glyphs of " + std::to_string(font.width) + " x " +
                    std::to_string(font.height) + " dots are not a console font's");
  }
  if (font.glyph_count < 1 || font.glyph_count > kMostGlyphs) {
    throw FontError(std::to_string(font.glyph_count) + " glyphs are not a console font's");
  }
  // Rounds up to whole bytes: 8 dots take 1 byte, 9 dots take 2.
  font.bytes_per_row = (font.width + 7) / 8;
  // Under the limits above this is at most 65536 * 128 * 8 = 67,108,864 bytes, so the product
  // cannot overflow.
  const std::size_t size = static_cast<std::size_t>(font.glyph_count) *
                           static_cast<std::size_t>(font.height * font.bytes_per_row);
  // Testing offset first keeps the unsigned subtraction from wrapping round.
  if (offset > bytes.size() || bytes.size() - offset < size) {
    throw FontError("the file ends inside the glyphs");
  }
  font.bitmaps.assign(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                      bytes.begin() + static_cast<std::ptrdiff_t>(offset + size));
  return offset + size;
}

// emplace leaves an existing entry alone, so when several glyphs list one code point, the
// lowest-numbered glyph keeps it.
void Map(PsfFont& font, char32_t code_point, int glyph) { font.glyph_of.emplace(code_point, glyph); }

// Each separator closes one glyph's list, and values after a start-of-sequence mark are ignored
// until then. The values 0x0041, 0xFFFE, 0x0041, 0x030A, 0xFFFF therefore map only U+0041 to the
// current glyph and move on to the next.
void ReadPsf1Table(std::span<const std::uint8_t> bytes, std::size_t at, PsfFont& font) {
  int glyph = 0;
  bool in_sequence = false;
  for (; glyph < font.glyph_count && at + 2 <= bytes.size(); at += 2) {
    const std::uint16_t value = static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
    if (value == kPsf1Separator) {
      ++glyph;
      in_sequence = false;
    } else if (value == kPsf1StartSequence) {
      in_sequence = true;
    } else if (!in_sequence) {
      Map(font, value, glyph);
    }
  }
  // A glyph without code points still needs its separator, or the count falls short here. Bytes
  // after the last glyph's separator are not read.
  if (glyph < font.glyph_count) throw FontError("the file ends inside the Unicode table");
}

// One UTF-8 character of the PSF2 table at `at`; advances past it.
char32_t TakeUtf8(std::span<const std::uint8_t> bytes, std::size_t& at) {
  const std::uint8_t lead = bytes[at++];
  int continuation = 0;
  char32_t code_point = 0;
  char32_t smallest = 0;
  if (lead < 0x80) return lead;
  // 0xC0 and 0xC1 could only begin overlong forms, so two-byte characters start at 0xC2.
  if (lead >= 0xC2 && lead <= 0xDF) {
    continuation = 1, code_point = lead & 0x1F, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    continuation = 2, code_point = lead & 0x0F, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    continuation = 3, code_point = lead & 0x07, smallest = 0x10000;
  } else {
    throw FontError("the Unicode table holds a byte that starts no UTF-8 character");
  }
  for (; continuation > 0; --continuation) {
    if (at >= bytes.size() || (bytes[at] & 0xC0) != 0x80) {
      throw FontError("the Unicode table holds a cut-off UTF-8 character");
    }
    // Each continuation byte adds six bits: E2 96 88 starts as 0x2, becomes 0x96 and ends as
    // U+2588.
    code_point = code_point << 6 | (bytes[at++] & 0x3F);
  }
  // smallest catches overlong forms: E0 80 80 decodes to 0, below the 0x800 where three-byte
  // characters begin.
  if (code_point < smallest || code_point > 0x10FFFF ||
      (code_point >= 0xD800 && code_point <= 0xDFFF)) {
    throw FontError("the Unicode table holds a malformed UTF-8 character");
  }
  return code_point;
}

void ReadPsf2Table(std::span<const std::uint8_t> bytes, std::size_t at, PsfFont& font) {
  int glyph = 0;
  bool in_sequence = false;
  while (glyph < font.glyph_count && at < bytes.size()) {
    // 0xFF and 0xFE never occur in UTF-8, so both marks can be told from text before a character
    // is decoded.
    if (bytes[at] == kPsf2Separator) {
      ++at;
      ++glyph;
      in_sequence = false;
    } else if (bytes[at] == kPsf2StartSequence) {
      ++at;
      in_sequence = true;
    } else {
      // Decoded inside a sequence too, since this call is what moves at forward; only the mapping
      // is left out.
      const char32_t code_point = TakeUtf8(bytes, at);
      if (!in_sequence) Map(font, code_point, glyph);
    }
  }
  if (glyph < font.glyph_count) throw FontError("the file ends inside the Unicode table");
}

PsfFont DecodePsf1(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 4) throw FontError("the file ends inside the PSF1 header");
  const std::uint8_t mode = bytes[2];
  PsfFont font;
  font.glyph_count = (mode & kPsf1Has512Glyphs) != 0 ? 512 : 256;
  font.width = 8;
  font.height = bytes[3];
  const std::size_t table = TakeBitmaps(bytes, 4, font);
  if ((mode & (kPsf1HasTable | kPsf1HasSequences)) == 0) {
    throw FontError("the font has no Unicode table");
  }
  ReadPsf1Table(bytes, table, font);
  return font;
}

PsfFont DecodePsf2(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kPsf2HeaderBytes) throw FontError("the file ends inside the PSF2 header");
  const std::uint32_t header_bytes = Le32(bytes, 8);
  const std::uint32_t flags = Le32(bytes, 12);
  const std::uint32_t length = Le32(bytes, 16);
  const std::uint32_t glyph_bytes = Le32(bytes, 20);
  const std::uint32_t height = Le32(bytes, 24);
  const std::uint32_t width = Le32(bytes, 28);
  if (header_bytes < kPsf2HeaderBytes) throw FontError("the PSF2 header is too short");
  // Compared while still unsigned, so a huge value cannot turn negative in the casts below, and
  // height times the row bytes cannot overflow.
  if (width > kMostGlyphWidth || height > kMostGlyphHeight || length > kMostGlyphs) {
    throw FontError("the PSF2 header gives sizes no console font has");
  }
  PsfFont font;
  font.glyph_count = static_cast<int>(length);
  font.width = static_cast<int>(width);
  font.height = static_cast<int>(height);
  if (glyph_bytes != height * ((width + 7) / 8)) {
    throw FontError("the PSF2 header's glyph size does not match its width and height");
  }
  // The glyphs start where the header says it ends, so a header longer than 32 bytes is stepped
  // over. TakeBitmaps refuses an offset past the end of the file.
  const std::size_t table = TakeBitmaps(bytes, header_bytes, font);
  if ((flags & kPsf2HasTable) == 0) throw FontError("the font has no Unicode table");
  ReadPsf2Table(bytes, table, font);
  return font;
}

}  // namespace

std::span<const std::uint8_t> PsfFont::Row(int glyph, int row) const {
  // The caller keeps glyph and row in range, as subspan requires. With 16 rows of one byte, row 2
  // of glyph 3 is byte 50. The span points into bitmaps and is valid only while that vector is
  // unchanged.
  const std::size_t at = (static_cast<std::size_t>(glyph) * static_cast<std::size_t>(height) +
                          static_cast<std::size_t>(row)) *
                         static_cast<std::size_t>(bytes_per_row);
  return std::span<const std::uint8_t>(bitmaps).subspan(at, static_cast<std::size_t>(bytes_per_row));
}

std::optional<int> PsfFont::GlyphOf(char32_t code_point) const {
  const auto found = glyph_of.find(code_point);
  if (found == glyph_of.end()) return std::nullopt;
  return found->second;
}

PsfFont DecodePsfFont(std::span<const std::uint8_t> bytes) {
  if (StartsWith(bytes, kPsf1Magic)) return DecodePsf1(bytes);
  if (StartsWith(bytes, kPsf2Magic)) return DecodePsf2(bytes);
  throw FontError("not a PC Screen Font (PSF1 or PSF2)");
}

}  // namespace console_font
