// console_font: inflating gzip, reading PSF1 and PSF2 fonts and refusing malformed ones, the CP437
// font built through each byte's character with the drawn glyphs winning, the glyph sheet, the
// generated source, and the real console font when it is installed. The tests make their own
// small fonts, and compress them with zlib.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "pc/present/picture/text_mode_picture.h"
#include "pc/text/cp437.h"
#include "tools/console_font/cp437_font.h"
#include "tools/console_font/drawn_glyphs.h"
#include "tools/console_font/font_error.h"
#include "tools/console_font/font_source.h"
#include "tools/console_font/glyph_sheet.h"
#include "tools/console_font/gzip_bytes.h"
#include "tools/console_font/psf_font.h"
#include "tools/tool_files/tool_files.h"

namespace {

using ::testing::HasSubstr;
using Bytes = std::vector<std::uint8_t>;
using console_font::FontError;

// ---------------------------------------------------------------- making fonts

Bytes Gzip(const Bytes& bytes) {
  // Zeroed fields make zlib use its own memory functions; deflateInit2 reads them, so they must be
  // set before it.
  z_stream stream{};
  // Window bits of 15 give the largest window, and the added 16 asks for a gzip header and trailer
  // instead of zlib's own.
  EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8,
                         Z_DEFAULT_STRATEGY),
            Z_OK);
  // The bound is large enough for the whole result, so one deflate call with Z_FINISH can complete
  // and no loop is needed.
  Bytes out(deflateBound(&stream, bytes.size()) + 32);
  // The cast is needed where next_in is not a pointer to const; deflate only reads its input.
  stream.next_in = const_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  // The buffer was sized for the worst case, so it is cut to the bytes written. Leftover zeros
  // would otherwise follow the gzip trailer.
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// The low byte goes first, so 0xFFFE becomes FE FF. Bits above the 16th are dropped, so a PSF1
// table made here can hold only code points up to U+FFFF.
void AppendLe16(Bytes& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// The same order in four bytes: 32 becomes 20 00 00 00.
void AppendLe32(Bytes& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The code points each glyph shows, and the sequences (lists of code points) it shows too.
struct GlyphEntry {
  std::vector<char32_t> code_points;
  std::vector<std::vector<char32_t>> sequences;
};

// Glyph g's rows are all g + row, so every glyph can be told apart.
std::uint8_t RowByte(int glyph, int row) { return static_cast<std::uint8_t>(glyph + row); }

// A PSF1 font of 256 (or 512) glyphs of 8 x height with the given table entries; glyphs past the
// entries show nothing.
Bytes Psf1(const std::vector<GlyphEntry>& entries, int height = 16, bool glyphs_512 = false,
           bool table = true) {
  // A PSF1 header is two magic bytes, a mode and the height. Mode bit 0 means 512 glyphs and bit 1
  // a Unicode table; the width is not stored, as it is always 8.
  Bytes out = {0x36, 0x04,
               static_cast<std::uint8_t>((glyphs_512 ? 0x01 : 0) | (table ? 0x02 : 0)),
               static_cast<std::uint8_t>(height)};
  const int count = glyphs_512 ? 512 : 256;
  for (int glyph = 0; glyph < count; ++glyph) {
    // Eight dots make one byte a row, so a glyph takes exactly height bytes. With a height of 0
    // the font has no glyph bytes at all.
    for (int row = 0; row < height; ++row) out.push_back(RowByte(glyph, row));
  }
  if (!table) return out;
  // Every glyph gets an end mark, even one without an entry. The table holds no glyph numbers, so
  // a missing mark would shift all later entries to the wrong glyph.
  for (int glyph = 0; glyph < count; ++glyph) {
    if (glyph < static_cast<int>(entries.size())) {
      for (char32_t code_point : entries[glyph].code_points) AppendLe16(out, code_point);
      // Sequences must come after the single code points: once 0xFFFE has opened one, what follows
      // up to the end mark belongs to sequences.
      for (const auto& sequence : entries[glyph].sequences) {
        AppendLe16(out, 0xFFFE);
        for (char32_t code_point : sequence) AppendLe16(out, code_point);
      }
    }
    AppendLe16(out, 0xFFFF);
  }
  return out;
}

// A PSF2 font of `count` glyphs of width x height with a UTF-8 table.
Bytes Psf2(const std::vector<GlyphEntry>& entries, int count, int width, int height) {
  // A row is rounded up to whole bytes: 12 dots take 2 bytes, so a glyph of 20 rows takes 40.
  const int glyph_bytes = height * ((width + 7) / 8);
  Bytes out = {0x72, 0xB5, 0x4A, 0x86};
  // After the four magic bytes come version, header size, flags, glyph count, bytes a glyph,
  // height and width, which makes 32 bytes. Flag 1 announces the Unicode table. The refusal test
  // changes these fields by offset: header size at 8, flags at 12, count at 16, glyph bytes at 20,
  // width at 28.
  for (std::uint32_t value : {0u, 32u, 1u, static_cast<std::uint32_t>(count),
                              static_cast<std::uint32_t>(glyph_bytes),
                              static_cast<std::uint32_t>(height),
                              static_cast<std::uint32_t>(width)}) {
    AppendLe32(out, value);
  }
  for (int glyph = 0; glyph < count; ++glyph) {
    // The second argument counts bytes, not rows, so in a font of two bytes a row, row 19 holds
    // the values for 38 and 39.
    for (int byte = 0; byte < glyph_bytes; ++byte) out.push_back(RowByte(glyph, byte));
  }
  for (int glyph = 0; glyph < count; ++glyph) {
    std::string text;
    if (glyph < static_cast<int>(entries.size())) {
      for (char32_t code_point : entries[glyph].code_points) pc::AppendUtf8(text, code_point);
      for (const auto& sequence : entries[glyph].sequences) {
        // 0xFE opens a sequence and 0xFF ends a glyph. Neither byte occurs in UTF-8, so they
        // cannot be taken for part of a character.
        text += '\xFE';
        for (char32_t code_point : sequence) pc::AppendUtf8(text, code_point);
      }
    }
    text += '\xFF';
    out.insert(out.end(), text.begin(), text.end());
  }
  return out;
}

// Every CP437 character, glyph b showing byte b's character.
std::vector<GlyphEntry> Cp437Entries() {
  std::vector<GlyphEntry> entries(256);
  for (int byte = 0; byte < 256; ++byte) {
    entries[byte].code_points = {pc::Cp437ToUnicode(static_cast<std::uint8_t>(byte))};
  }
  return entries;
}

// Takes plain or gzipped bytes, since Gunzip passes other bytes through. An accepted font gives a
// text that none of the expected messages match, so the caller's check fails and shows it.
// Exceptions other than FontError are left to the test framework, which reports them as failures.
std::string RefusalOf(const Bytes& bytes) {
  try {
    console_font::DecodePsfFont(console_font::Gunzip(bytes));
  } catch (const FontError& refusal) {
    return refusal.what();
  }
  return "(accepted)";
}

// ---------------------------------------------------------------- gzip

TEST(GunzipTest, InflatesGzipAndPassesOtherBytesThrough) {
  const Bytes text = {'c', 'o', 'n', 's', 'o', 'l', 'e'};
  EXPECT_EQ(console_font::Gunzip(Gzip(text)), text);
  EXPECT_EQ(console_font::Gunzip(text), text);
  EXPECT_EQ(console_font::Gunzip(Bytes{}), Bytes{});
  const Bytes large(200000, 0x5A);
  EXPECT_EQ(console_font::Gunzip(Gzip(large)), large) << "more than one chunk";
}

TEST(GunzipTest, RefusesDamagedCutShortAndOversizedStreams) {
  // Equal bytes pack very small, yet the result is still long enough for the positions changed
  // below.
  const Bytes packed = Gzip(Bytes(5000, 7));
  Bytes cut(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(packed.size() / 2));
  Bytes damaged = packed;
  // A gzip header without a file name is 10 bytes long, so byte 12 lies in the compressed data.
  damaged[12] ^= 0xFF;
  Bytes bad_checksum = packed;
  // The last eight bytes are the checksum and then the length, four each. The sixth from the end
  // is in the checksum, so the data inflates well and only the final comparison can fail.
  bad_checksum[packed.size() - 6] ^= 0x01;
  // One byte past the limit is the smallest size that must be refused.
  const Bytes bomb = Gzip(Bytes(console_font::kMostUncompressedBytes + 1, 0));
  struct Case {
    const char* what;
    Bytes bytes;
    const char* message;
  };
  // The two magic bytes alone already count as gzip, so they are refused as cut short and not
  // passed through as other data.
  const Case cases[] = {
      {"cut in half", cut, "damaged or cut short"},
      {"a damaged block", damaged, "damaged or cut short"},
      {"a wrong checksum", bad_checksum, "damaged or cut short"},
      {"past the limit", bomb, "inflates past"},
      {"only the magic", Bytes{0x1F, 0x8B}, "damaged or cut short"},
  };
  for (const Case& c : cases) {
    try {
      console_font::Gunzip(c.bytes);
      // Reached only when Gunzip did not throw; the loop then goes on with the remaining cases.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const FontError& refusal) {
      EXPECT_THAT(refusal.what(), HasSubstr(c.message)) << c.what;
    }
  }
}

// ---------------------------------------------------------------- PSF

TEST(PsfFontTest, ReadsPsf1GlyphsAndTheirCodePoints) {
  std::vector<GlyphEntry> entries(66);
  // Glyph 65 shows A and Alpha by themselves. The A with a ring is a sequence, so U+030A must not
  // be found on its own.
  entries[65] = {{U'A', U'\u0391'}, {{U'A', U'\u030A'}}};  // A, Greek Alpha; A + ring skipped
  // The order of the font's table decides, not the order of these assignments: glyph 64 comes
  // before 65, so it keeps Alpha.
  entries[64] = {{U'\u0391'}, {}};                          // a later Alpha loses to... glyph 64
  entries[3] = {{U'\u2665'}, {}};
  const console_font::PsfFont font = console_font::DecodePsfFont(Psf1(entries));
  EXPECT_EQ(font.glyph_count, 256);
  EXPECT_EQ(font.width, 8);
  EXPECT_EQ(font.height, 16);
  EXPECT_EQ(font.GlyphOf(U'A'), 65);
  EXPECT_EQ(font.GlyphOf(U'\u0391'), 64) << "the first glyph that shows a code point";
  EXPECT_EQ(font.GlyphOf(U'\u2665'), 3);
  EXPECT_EQ(font.GlyphOf(U'\u030A'), std::nullopt) << "sequences are not single characters";
  EXPECT_EQ(font.GlyphOf(U'B'), std::nullopt);
  EXPECT_EQ(font.Row(65, 0)[0], RowByte(65, 0));
  EXPECT_EQ(font.Row(65, 15)[0], RowByte(65, 15));

  // This sets the 512-glyph bit and a height other than 16. Glyph 300 can be read correctly only
  // if both change the sizes; its row 13 is 313, stored as 57.
  const console_font::PsfFont wide = console_font::DecodePsfFont(Psf1(entries, 14, true));
  EXPECT_EQ(wide.glyph_count, 512);
  EXPECT_EQ(wide.height, 14);
  EXPECT_EQ(wide.Row(300, 13)[0], RowByte(300, 13));
}

TEST(PsfFontTest, ReadsPsf2GlyphsOfAnyWidthAndTheirUtf8Table) {
  std::vector<GlyphEntry> entries(3);
  // U+1F600 takes four bytes in UTF-8 and would not fit PSF1's 16-bit entries.
  entries[1] = {{U'\u2500', U'\U0001F600'}, {{U'e', U'\u0301'}}};
  entries[2] = {{U'\u00E9'}, {}};
  // Going through Gzip and Gunzip also checks that a packed font reaches the decoder unchanged.
  const console_font::PsfFont font = console_font::DecodePsfFont(console_font::Gunzip(Gzip(Psf2(entries, 3, 12, 20))));
  EXPECT_EQ(font.glyph_count, 3);
  EXPECT_EQ(font.width, 12);
  EXPECT_EQ(font.height, 20);
  EXPECT_EQ(font.bytes_per_row, 2);
  EXPECT_EQ(font.GlyphOf(U'\u2500'), 1);
  EXPECT_EQ(font.GlyphOf(U'\U0001F600'), 1);
  EXPECT_EQ(font.GlyphOf(U'\u00E9'), 2);
  EXPECT_EQ(font.GlyphOf(U'e'), std::nullopt);
  // With two bytes a row, row 19 starts at byte 38 of the glyph.
  const std::span<const std::uint8_t> row = font.Row(2, 19);
  ASSERT_EQ(row.size(), 2u);
  EXPECT_EQ(row[0], RowByte(2, 38));
  EXPECT_EQ(row[1], RowByte(2, 39));
}

TEST(PsfFontTest, RefusesWhatIsNotAWholeFontWithATable) {
  const Bytes psf1 = Psf1({{{U'A'}, {}}});
  const Bytes psf2 = Psf2({{{U'A'}, {}}}, 4, 8, 16);
  const auto cut = [](const Bytes& bytes, std::size_t size) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
  };
  // The font is taken by value, so each case changes a copy and the shared font stays whole. A
  // single byte can alter a large field: 1 at offset 29 makes the width 8 + 256 = 264, and 1 at
  // offset 19 adds 2 to the 24th to the glyph count.
  const auto with = [](Bytes bytes, std::size_t at, std::uint8_t value) {
    bytes[at] = value;
    return bytes;
  };
  // A PSF2 font whose table holds the given bytes for its one glyph.
  const auto psf2_table = [](const Bytes& table) {
    // With no entries the one glyph's table is just its end mark. That is removed, the given bytes
    // are put in, and a new end mark closes them.
    Bytes bytes = Psf2({}, 1, 8, 16);
    bytes.pop_back();  // the glyph's separator
    bytes.insert(bytes.end(), table.begin(), table.end());
    bytes.push_back(0xFF);
    return bytes;
  };
  // Each message is only a part of the full text, enough to show that the font was refused for the
  // intended reason and not by another check.
  struct Case {
    const char* what;
    Bytes bytes;
    const char* message;
  };
  // In the case of no width the glyph size is set to 0 as well, since 16 rows of no bytes are 0;
  // otherwise the size would not match the width. In the UTF-8 cases ED A0 80 would be U+D800 and
  // F4 90 80 80 would be U+110000. The last case also drops the end mark, so the data ends inside
  // the character.
  const Case cases[] = {
      {"nothing", {}, "not a PC Screen Font"},
      {"another format", {'P', 'K', 3, 4, 0, 0}, "not a PC Screen Font"},
      {"a cut PSF1 header", cut(psf1, 3), "inside the PSF1 header"},
      {"PSF1 glyphs cut", cut(psf1, 4 + 100 * 16), "inside the glyphs"},
      {"a PSF1 table cut", cut(psf1, psf1.size() - 2), "inside the Unicode table"},
      {"no PSF1 table", Psf1({}, 16, false, false), "no Unicode table"},
      {"PSF1 glyphs of no height", Psf1({}, 0), "not a console font's"},
      {"a cut PSF2 header", cut(psf2, 20), "inside the PSF2 header"},
      {"a short PSF2 header size", with(psf2, 8, 16), "header is too short"},
      {"a PSF2 glyph size off", with(psf2, 20, 17), "does not match"},
      {"no PSF2 glyphs", with(psf2, 16, 0), "not a console font's"},
      {"PSF2 glyphs of no width", with(with(psf2, 28, 0), 20, 0), "not a console font's"},
      {"a PSF2 width past the limit", with(psf2, 29, 1), "sizes no console font has"},
      {"a PSF2 count past the limit", with(psf2, 19, 1), "sizes no console font has"},
      {"PSF2 glyphs cut", cut(psf2, 32 + 2 * 16), "inside the glyphs"},
      {"no PSF2 table", with(psf2, 12, 0), "no Unicode table"},
      {"a PSF2 table cut", cut(psf2, psf2.size() - 1), "inside the Unicode table"},
      {"a lone continuation byte", psf2_table({0x80}), "starts no UTF-8"},
      {"an overlong form", psf2_table({0xC0, 0x80}), "starts no UTF-8"},
      {"an overlong three-byte form", psf2_table({0xE0, 0x80, 0x80}), "malformed UTF-8"},
      {"a surrogate", psf2_table({0xED, 0xA0, 0x80}), "malformed UTF-8"},
      {"past U+10FFFF", psf2_table({0xF4, 0x90, 0x80, 0x80}), "malformed UTF-8"},
      {"a cut-off character", psf2_table({0xE2, 0x94}), "cut-off UTF-8"},
      {"a cut-off character at the end", cut(psf2_table({0xE2}), psf2_table({0xE2}).size() - 1),
       "cut-off UTF-8"},
  };
  for (const Case& c : cases) EXPECT_THAT(RefusalOf(c.bytes), HasSubstr(c.message)) << c.what;
}

// ---------------------------------------------------------------- the CP437 font

TEST(Cp437FontTest, TakesEachBytesGlyphThroughItsCharacterAndDrawnGlyphsWin) {
  // The console font holds the characters in another order: glyph g shows byte 255 - g's.
  std::vector<GlyphEntry> entries(256);
  // Reversing the order shows that glyphs are found by character. Byte 0x41 must take glyph 190;
  // copying glyph 0x41 for it would fail.
  for (int byte = 0; byte < 256; ++byte) {
    entries[255 - byte].code_points = {pc::Cp437ToUnicode(static_cast<std::uint8_t>(byte))};
  }
  const console_font::PsfFont console = console_font::DecodePsfFont(Psf1(entries));
  // The drawn glyph has 15 empty rows and one that is not, so its rows can be told from those of
  // the console font's glyph 254 for the same byte.
  console_font::DrawnGlyph smile{0x01, {}};
  smile.rows[2] = 0x7E;
  const console_font::Cp437Font font = console_font::BuildCp437Font(console, {&smile, 1});
  for (const int byte : {0x20, 0x41, 0xB0, 0xC4, 0xDB, 0xFF}) {
    SCOPED_TRACE(testing::Message() << "byte " << byte);
    for (int row = 0; row < 16; ++row) {
      EXPECT_EQ(pc::GlyphRow(font.glyphs, static_cast<std::uint8_t>(byte), row),
                RowByte(255 - byte, row));
    }
    EXPECT_EQ(font.origins[byte], console_font::GlyphOrigin::kConsoleFont);
  }
  // Byte 0 shows a blank: the space's glyph.
  EXPECT_EQ(pc::GlyphRow(font.glyphs, 0x00, 5), RowByte(255 - 0x20, 5));
  EXPECT_EQ(pc::GlyphRow(font.glyphs, 0x01, 2), 0x7E);
  // The console font's glyph would have 254 + 3, stored as 1, in this row. The zero shows that a
  // drawn glyph replaces all rows and is not merged in.
  EXPECT_EQ(pc::GlyphRow(font.glyphs, 0x01, 3), 0x00);
  EXPECT_EQ(font.origins[0x01], console_font::GlyphOrigin::kDrawn);
}

TEST(Cp437FontTest, RefusesAByteWithoutAGlyphAndGlyphsOfAnotherSize) {
  std::vector<GlyphEntry> entries = Cp437Entries();
  // Without its code point glyph 3 can no longer be found, although its rows are still in the
  // font.
  entries[3].code_points = {};
  const console_font::PsfFont lacking = console_font::DecodePsfFont(Psf1(entries));
  try {
    console_font::BuildCp437Font(lacking, {});
    ADD_FAILURE() << "accepted";
  } catch (const FontError& refusal) {
    EXPECT_THAT(refusal.what(), HasSubstr("no glyph for byte 0x03 (U+2665)"));
  }
  // Even an empty drawn glyph fills the gap, because the console font need not hold a character
  // that is drawn.
  console_font::DrawnGlyph heart{0x03, {}};
  EXPECT_NO_THROW(console_font::BuildCp437Font(lacking, {&heart, 1}));

  // This font has every character, so its height of 14 is all that can be refused.
  const console_font::PsfFont small = console_font::DecodePsfFont(Psf1(Cp437Entries(), 14));
  EXPECT_THROW(console_font::BuildCp437Font(small, {}), FontError);
}

TEST(DrawnGlyphsTest, OneGlyphABlockAsTheVgaDrawsThem) {
  const std::vector<console_font::DrawnGlyph> drawn = console_font::DrawnGlyphs();
  std::set<int> characters;
  for (const auto& glyph : drawn) {
    // The insert reports false when the character is already in the set, which would mean two
    // drawings for one byte.
    EXPECT_TRUE(characters.insert(glyph.character).second) << "twice: " << int{glyph.character};
  }
  const auto rows_of = [&](std::uint8_t character) {
    for (const auto& glyph : drawn) {
      if (glyph.character == character) return glyph.rows;
    }
    ADD_FAILURE() << "not drawn: " << int{character};
    // The lambda must return something after a failure, and the type must match the other return.
    // Rows of zeros then also fail the comparison.
    return std::array<std::uint8_t, 16>{};
  };
  // The half blocks split the cell at the VGA's own place: seven lines above, nine below.
  struct Case {
    std::uint8_t character;
    std::array<std::uint8_t, 16> rows;
  };
  // 0xDC has seven empty rows and then nine full ones, and 0xDF is its exact opposite, so together
  // they fill the cell. In 0xB2 the rows 0xDD and 0x77 each light six of eight dots, at shifted
  // places.
  const Case cases[] = {
      {0xDC, {0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {0xDF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {0xDD, {0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0,
              0xF0, 0xF0}},
      {0xDE, {0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F,
              0x0F, 0x0F}},
      {0xB2, {0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77,
              0xDD, 0x77}},
      {0x01, {0, 0, 0x7E, 0x81, 0xA5, 0x81, 0x81, 0xBD, 0x99, 0x81, 0x81, 0x7E, 0, 0, 0, 0}},
      {'M', {0, 0, 0xC3, 0xE7, 0xFF, 0xFF, 0xDB, 0xC3, 0xC3, 0xC3, 0xC3, 0xC3, 0, 0, 0, 0}},
      {0xFE, {0, 0, 0, 0, 0x7C, 0x7C, 0x7C, 0x7C, 0x7C, 0x7C, 0x7C, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(rows_of(c.character), c.rows) << int{c.character};
}

// ---------------------------------------------------------------- the outputs

TEST(GlyphSheetTest, SixteenCellsARowInByteOrderAsTheVgaShowsThem) {
  // The font holds 16 bytes for each character, one a row, so row 8 of byte 0xC4 is at 0xC4 * 16 +
  // 8. Bit 7 is the leftmost dot.
  pc::TextFont font{};
  font[0xC4 * 16 + 8] = 0xFF;  // a line that runs on into the ninth column
  font[0xB3 * 16 + 8] = 0x01;  // an eighth dot that does not
  font['A' * 16 + 0] = 0x80;
  const pc::ScreenImage sheet = console_font::GlyphSheet(font);
  // Sixteen cells of 9 dots make 144, and sixteen cells of 16 lines make 256.
  ASSERT_EQ(sheet.width, 144);
  ASSERT_EQ(sheet.height, 256);
  ASSERT_EQ(sheet.colours.size(), 2u);
  EXPECT_EQ(sheet.colours[1], (pc::Rgb{0xAA, 0xAA, 0xAA}));
  const auto dot = [&](int byte, int x, int y) {
    return sheet.pixels[(byte / 16 * 16 + y) * 144 + byte % 16 * 9 + x];
  };
  // The VGA repeats the eighth dot in the ninth column only for characters 0xC0 to 0xDF, so 0xC4
  // runs on there while 0xB3 stops.
  EXPECT_EQ(dot(0xC4, 0, 8), 1);
  EXPECT_EQ(dot(0xC4, 8, 8), 1);
  EXPECT_EQ(dot(0xB3, 7, 8), 1);
  EXPECT_EQ(dot(0xB3, 8, 8), 0);
  EXPECT_EQ(dot('A', 0, 0), 1);
  EXPECT_EQ(dot('A', 1, 0), 0);
  EXPECT_EQ(dot('B', 0, 0), 0);
}

TEST(FontSourceTest, TheSourceHoldsEveryByteOfTheFontInOrder) {
  console_font::Cp437Font font;
  for (std::size_t i = 0; i < font.glyphs.size(); ++i) {
    // The multiples of 7 alone would repeat after 256 bytes, or 16 glyphs. Adding i / 16 shifts
    // each such block by 16, so swapped blocks are noticed.
    font.glyphs[i] = static_cast<std::uint8_t>(i * 7 + i / 16);
  }
  // Only 0x41 is marked; 0x42 keeps the default origin, which the source must name as the console
  // font.
  font.origins[0x41] = console_font::GlyphOrigin::kDrawn;
  const std::string source = console_font::FontDataSource(font, "Test.psf.gz");
  EXPECT_THAT(source, HasSubstr("#include \"pc/present/picture/font/text_font_data.h\""));
  EXPECT_THAT(source, HasSubstr("0x41 U+0041 drawn"));
  EXPECT_THAT(source, HasSubstr("0x42 U+0042 console font"));
  std::vector<std::uint8_t> values;
  // The comma sets the font's values apart from labels such as 0x41 U+0041, where a space follows
  // the number.
  const std::regex hex("0x([0-9A-F]{2}),");
  for (auto it = std::sregex_iterator(source.begin(), source.end(), hex);
       it != std::sregex_iterator(); ++it) {
    values.push_back(static_cast<std::uint8_t>(std::stoi((*it)[1].str(), nullptr, 16)));
  }
  // Comparing whole vectors checks the count and the order too, so a lost or doubled byte cannot
  // pass.
  EXPECT_EQ(values, std::vector<std::uint8_t>(font.glyphs.begin(), font.glyphs.end()));
  EXPECT_THAT(console_font::FontDataHeader("Test.psf.gz"),
              HasSubstr("extern const pc::TextFont TextFontData;"));
}

// ---------------------------------------------------------------- the real console font

class RealConsoleFontTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(SCENE_CONSOLE_FONT)) {
      // Skipping in SetUp also keeps the test's body from running, so the bodies can rely on both
      // fonts being filled. A failed ASSERT here has the same effect.
      GTEST_SKIP() << SCENE_CONSOLE_FONT << " is not installed (console-setup-linux)";
    }
    const auto bytes = tool_files::ReadFile(SCENE_CONSOLE_FONT);
    ASSERT_TRUE(bytes);
    // The decoded font is kept beside the built one, so the tests can compare each glyph with its
    // source. It must come first, as the CP437 font is built from it.
    console_ = console_font::DecodePsfFont(console_font::Gunzip(*bytes));
    font_ = console_font::BuildCp437Font(console_, console_font::DrawnGlyphs());
  }

  console_font::PsfFont console_;
  console_font::Cp437Font font_;
};

TEST_F(RealConsoleFontTest, EveryByteHasItsGlyphAndLinesRunOnIntoTheNinthColumn) {
  // The letters are made int so that all values in the list have one type, which a loop over a
  // braced list needs.
  for (const int byte : {int{'A'}, int{'g'}, int{'0'}, 0xB0, 0xC4, 0xCD, 0xDB, 0xE1}) {
    SCOPED_TRACE(testing::Message() << "byte " << byte);
    EXPECT_EQ(font_.origins[byte], console_font::GlyphOrigin::kConsoleFont);
    const auto glyph = console_.GlyphOf(pc::Cp437ToUnicode(static_cast<std::uint8_t>(byte)));
    // ASSERT stops here if the font lacks the character; the loop below would otherwise read an
    // empty optional.
    ASSERT_TRUE(glyph);
    for (int row = 0; row < 16; ++row) {
      EXPECT_EQ(pc::GlyphRow(font_.glyphs, static_cast<std::uint8_t>(byte), row),
                console_.Row(*glyph, row)[0]);
    }
  }
  // The horizontal lines of the line-drawing block reach the eighth dot on some line, which the
  // ninth column repeats: ─ ═ ┼ ╬ └ ┘... all continue to the right.
  for (const int byte : {0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xCD, 0xCE, 0xDA, 0xC0}) {
    // One row is enough, because the line's height in the cell is up to the font. Bit 0 is the
    // eighth, rightmost dot.
    bool reaches = false;
    for (int row = 0; row < 16; ++row) {
      reaches = reaches || (pc::GlyphRow(font_.glyphs, static_cast<std::uint8_t>(byte), row) & 1);
    }
    EXPECT_TRUE(reaches) << "byte " << byte;
  }
  // The first and last rows must both be full, or stacked blocks would show a gap between them.
  EXPECT_EQ(pc::GlyphRow(font_.glyphs, 0xDB, 0), 0xFF);
  EXPECT_EQ(pc::GlyphRow(font_.glyphs, 0xDB, 15), 0xFF);
}

TEST_F(RealConsoleFontTest, OnlyTheDrawnGlyphsAreDrawn) {
  std::set<int> drawn;
  for (const auto& glyph : console_font::DrawnGlyphs()) drawn.insert(glyph.character);
  for (int byte = 0; byte < 256; ++byte) {
    // The comparison works both ways: a drawn glyph that was not used fails, and so does a byte
    // marked as drawn that has no drawing.
    EXPECT_EQ(font_.origins[byte] == console_font::GlyphOrigin::kDrawn, drawn.count(byte) == 1)
        << "byte " << byte;
  }
}

}  // namespace
