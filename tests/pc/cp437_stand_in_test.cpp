// Stand-ins for characters code page 437 lacks: base letters, the nearest letter CP437 has, signs
// by hand, and a table that never shadows a real glyph or yields a control code.
#include "pc/keyboard/cp437_stand_in.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>

#include "pc/text/cp437.h"

namespace {

using pc::Cp437StandInFor;

struct Case {
  char32_t code_point;
  std::optional<std::uint8_t> byte;
};

TEST(Cp437StandInTest, LettersWithMarksBecomeTheNearestLetterCp437Has) {
  const Case cases[] = {
      {U'ã', 'a'}, {U'Ã', 'A'}, {U'ő', 'o'}, {U'Ő', 'O'}, {U'ș', 's'}, {U'ț', 't'},
      {U'ǖ', 0x81},  // u with diaeresis and macron: u with diaeresis
      {U'ấ', 0x83},  // a with circumflex and acute: a with circumflex
      {U'ḯ', 0x8B},  // i with diaeresis and acute: i with diaeresis
      {U'ǻ', 0x86},  // a with ring above and acute: a with ring above
      {U'ά', 0xE0},  // Greek alpha with tonos: alpha
      {U'Ώ', 0xEA},  // Greek capital omega with tonos: capital omega
      {U'\u212B', 0x8F},  // the angstrom sign is the letter A with ring above
      {U'\u212A', 'K'},   // the kelvin sign
      {U'\u037E', ';'},   // the Greek question mark
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp437StandInFor(c.code_point), c.byte) << "U+" << std::hex << int(c.code_point);
  }
}

TEST(Cp437StandInTest, LettersWithStrokeBarOrHookBecomeTheirLetter) {
  const Case cases[] = {
      {U'Ł', 'L'}, {U'ł', 'l'}, {U'Đ', 'D'}, {U'đ', 'd'}, {U'Ð', 'D'}, {U'Ø', 'O'}, {U'ø', 'o'},
      {U'Ħ', 'H'}, {U'ħ', 'h'}, {U'Ŧ', 'T'}, {U'ƀ', 'b'}, {U'Ɨ', 'I'}, {U'ı', 'i'}, {U'ŀ', 'l'},
      {U'Ɓ', 'B'}, {U'ɗ', 'd'}, {U'ƙ', 'k'}, {U'Ƴ', 'Y'},  // hooked letters of West Africa
      {U'ǿ', 'o'},  // o with stroke and acute: o with stroke, then o
      {U'œ', 'o'}, {U'ẞ', 0xE1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp437StandInFor(c.code_point), c.byte) << "U+" << std::hex << int(c.code_point);
  }
}

TEST(Cp437StandInTest, CommonSignsHaveAStandInAndTheRestNone) {
  const Case cases[] = {
      {U'€', 'E'}, {U'‘', '\''}, {U'’', '\''}, {U'‚', '\''}, {U'“', '"'}, {U'”', '"'},
      {U'„', '"'}, {U'‹', '<'}, {U'›', '>'}, {U'–', '-'}, {U'—', '-'}, {U'−', '-'},
      {U'…', '.'}, {U'×', 'x'}, {U'\u202F', ' '},
      // No stand-in: a negated sign is not its sign, and these have nothing close in CP437.
      {U'≠', std::nullopt}, {U'≮', std::nullopt}, {U'™', std::nullopt}, {U'©', std::nullopt},
      {U'Þ', std::nullopt}, {U'Ж', std::nullopt}, {U'\u0301', std::nullopt},
      {U'\U0001F600', std::nullopt}, {U'\u4E2D', std::nullopt},
      // Characters CP437 has are no business of this table.
      {U'ñ', std::nullopt}, {U'é', std::nullopt}, {U'a', std::nullopt}, {U'ß', std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp437StandInFor(c.code_point), c.byte) << "U+" << std::hex << int(c.code_point);
  }
}

TEST(Cp437StandInTest, EveryLatinLetterOfEuropeanLanguagesHasAByte) {
  // Latin-1 Supplement's letters and all of Latin Extended-A, but for a few letters with no
  // base letter at all.
  const std::set<char32_t> without_byte = {U'Þ', U'þ', U'Ĳ', U'ĳ', U'ĸ', U'ŉ', U'Ŋ', U'ŋ'};
  for (char32_t c = U'À'; c <= U'ſ'; ++c) {
    const bool has_byte = pc::UnicodeToCp437(c) || Cp437StandInFor(c);
    EXPECT_EQ(has_byte, !without_byte.contains(c)) << "U+" << std::hex << int(c);
  }
}

TEST(Cp437StandInTest, TheTableIsOrderedShadowsNoGlyphAndYieldsNoControlCode) {
  char32_t previous = 0;
  for (const pc::Cp437StandIn& entry : pc::Cp437StandIns()) {
    SCOPED_TRACE(::testing::Message() << "U+" << std::hex << int(entry.code_point));
    EXPECT_GT(entry.code_point, previous) << "lookups need code point order";
    EXPECT_FALSE(pc::UnicodeToCp437(entry.code_point).has_value());
    EXPECT_GE(entry.byte, 0x20);
    EXPECT_NE(entry.byte, 0x7F);
    EXPECT_EQ(Cp437StandInFor(entry.code_point), entry.byte);
    previous = entry.code_point;
  }
}

}  // namespace
