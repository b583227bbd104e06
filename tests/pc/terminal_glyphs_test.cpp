// What each CP437 byte is sent as in each character set: never a control, and the glyph itself
// wherever the set has it.
#include "pc/present/terminal/terminal_glyphs.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/text/cp437.h"

namespace {

using pc::Charset;

// The C0 controls, then DEL together with the C1 controls, which lie side by side: 0x7F and 0x80
// to 0x9F.
bool IsControl(unsigned char byte) { return byte < 0x20 || (byte >= 0x7F && byte <= 0x9F); }

TEST(TerminalGlyphsTest, NoSetEverSendsAControl) {
  // CP437 is left out because it sends most bytes as they are, 0x80 to 0x9F among them. The
  // unknown name checks that a set that cannot be converted to still gets a full table.
  const std::pair<Charset, const char*> sets[] = {
      {Charset::kAscii, ""},           {Charset::kEightBit, "ISO-8859-1"},
      {Charset::kEightBit, "KOI8-R"},  {Charset::kEightBit, "no such set"},
      {Charset::kUtf8, ""},
  };
  for (const auto& [charset, codeset] : sets) {
    const pc::GlyphTable table = pc::MakeGlyphTable(charset, codeset);
    for (int byte = 0; byte < 256; ++byte) {
      SCOPED_TRACE(std::string(codeset) + ", byte " + std::to_string(byte));
      ASSERT_GE(table[byte].length, 1);
      // Only the first byte is checked, because later UTF-8 bytes may fall in the C1 range without
      // being controls: █ is E2 96 88.
      const auto lead = static_cast<unsigned char>(table[byte].bytes[0]);
      EXPECT_FALSE(IsControl(lead));
      if (charset == Charset::kAscii) {
        EXPECT_LT(lead, 0x80);
      }
    }
  }
}

TEST(TerminalGlyphsTest, Utf8SendsEveryGlyph) {
  const pc::GlyphTable table = pc::MakeGlyphTable(Charset::kUtf8);
  // Byte 0 is not compared here; the test above still requires it to send something other than a
  // control.
  for (int byte = 1; byte < 256; ++byte) {
    std::string expected;
    pc::AppendUtf8(expected, pc::Cp437ToUnicode(static_cast<std::uint8_t>(byte)));
    EXPECT_EQ(table[byte].View(), expected) << byte;
  }
}

// A CP437 terminal gets the byte itself, except those it would act on.
TEST(TerminalGlyphsTest, Cp437SendsTheByteUnlessTheTerminalActsOnIt) {
  const pc::GlyphTable table = pc::MakeGlyphTable(Charset::kCp437);
  // The length is given because the list begins with a zero byte, at which a plain C string would
  // end, leaving the list empty.
  const std::string acted_on("\x00\x07\x08\x09\x0a\x0c\x0d\x1b\x7f", 9);
  for (int byte = 0; byte < 256; ++byte) {
    ASSERT_EQ(table[byte].length, 1);
    const auto sent = static_cast<unsigned char>(table[byte].bytes[0]);
    if (acted_on.find(static_cast<char>(byte)) == std::string::npos) {
      EXPECT_EQ(sent, byte);
    } else {
      // The test does not fix which byte stands in, only that the terminal does not act on that
      // one either.
      EXPECT_EQ(acted_on.find(static_cast<char>(sent)), std::string::npos) << byte;
    }
  }
}

TEST(TerminalGlyphsTest, OtherSetsUseTheirOwnLettersAndAsciiLookAlikes) {
  struct Case {
    const char* codeset;
    std::uint8_t cp437;
    unsigned char sent;
  };
  // A character the set has is sent as its code there, and otherwise an ASCII look-alike: ½ is
  // 0xBD in ISO-8859-1 but '%' in ISO-8859-15, and é falls back to 'e' in plain ASCII.
  const Case cases[] = {
      {"ISO-8859-1", 0x82, 0xE9},   // é
      {"ISO-8859-1", 0x9C, 0xA3},   // £
      {"ISO-8859-1", 0xAB, 0xBD},   // ½
      {"ISO-8859-1", 0x14, 0xB6},   // ¶
      {"ISO-8859-15", 0xAB, '%'},   // ½ is not in Latin-9
      {"ISO-8859-15", 0x82, 0xE9},  // é is
      {"ISO-8859-1", 0xDB, '#'},    // █
      {"ISO-8859-1", 0xB1, ':'},    // ▒
      {"ISO-8859-1", 0xC4, '-'},    // ─
      {"ISO-8859-1", 0xBA, '|'},    // ║
      {"ISO-8859-1", 0xC9, '+'},    // ╔
      {"ISO-8859-1", 0xDF, '"'},    // ▀
      {"ISO-8859-1", 0xDC, '_'},    // ▄
      {"ISO-8859-1", 0x18, '^'},    // ↑
      {"ISO-8859-1", 0x19, 'v'},    // ↓
      {"ISO-8859-1", 0xAF, 0xBB},   // »
      {"ANSI_X3.4-1968", 0xAF, '>'},
      {"ANSI_X3.4-1968", 0x82, 'e'},
  };
  for (const Case& c : cases) {
    const pc::GlyphTable table = pc::MakeGlyphTable(Charset::kEightBit, c.codeset);
    EXPECT_EQ(table[c.cp437].View(), std::string(1, static_cast<char>(c.sent)))
        << c.codeset << ", byte " << int{c.cp437};
  }
}

}  // namespace
