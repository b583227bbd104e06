// The terminal key decoder: the keys of each terminal family, Alt keys, reads split anywhere, the
// Esc timeout, UTF-8 and 8-bit input, and sequences and terminal strings that must vanish whole.
#include "pc/keyboard/terminal_key_decoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

void PrintTo(const KeyEvent& key, std::ostream* os) {
  switch (key.kind) {
    case KeyEvent::Kind::Character: *os << "Character(" << int{key.code} << ")"; break;
    case KeyEvent::Kind::Extended: *os << "Extended(" << int{key.code} << ")"; break;
    case KeyEvent::Kind::Break: *os << "Break"; break;
  }
}

}  // namespace pc

namespace {

using pc::KeyEvent;
using pc::Micros;
using pc::TerminalKeyDecoder;
using Keys = std::vector<KeyEvent>;
using Encoding = TerminalKeyDecoder::Encoding;

constexpr Micros kTimeout = TerminalKeyDecoder::kPendingTimeout;

KeyEvent Ch(std::uint8_t code) { return {KeyEvent::Kind::Character, code}; }
KeyEvent Ex(std::uint8_t scan_code) { return {KeyEvent::Kind::Extended, scan_code}; }
const KeyEvent kBreak{KeyEvent::Kind::Break, 0};
const KeyEvent kEscKey = Ch(27);

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Feeds the bytes as one read.
Keys FeedOnce(TerminalKeyDecoder& decoder, std::string_view bytes, Micros now = 0) {
  Keys keys;
  decoder.Feed(Bytes(bytes), now, keys);
  return keys;
}

// Feeds the bytes as one read and, when something is left pending, lets it time out.
Keys DecodeWithTimeout(std::string_view bytes, Encoding encoding = Encoding::Utf8) {
  TerminalKeyDecoder decoder(encoding);
  Keys keys = FeedOnce(decoder, bytes);
  if (const auto deadline = decoder.Deadline()) decoder.Expire(*deadline, keys);
  EXPECT_FALSE(decoder.Deadline().has_value());
  return keys;
}

struct Case {
  const char* bytes;
  Keys expected;
};

// Complete keys come out of the read that ends them, with nothing left waiting for a timeout.
void ExpectImmediate(const Case& c, Encoding encoding = Encoding::Utf8) {
  SCOPED_TRACE(::testing::PrintToString(std::string(c.bytes)));
  TerminalKeyDecoder decoder(encoding);
  EXPECT_EQ(FeedOnce(decoder, c.bytes), c.expected);
  EXPECT_FALSE(decoder.Deadline().has_value());
}

TEST(TerminalKeyDecoderTest, PlainAndControlBytes) {
  const Case cases[] = {
      {"aZ~ 1", {Ch('a'), Ch('Z'), Ch('~'), Ch(' '), Ch('1')}},
      {"\x03", {kBreak}},
      {"a\x03" "b", {Ch('a'), kBreak, Ch('b')}},
      {"\x7f\x08", {Ch(8), Ch(8)}},
      // Enter is CR; LF is Ctrl+J (10), except right after a CR, where CR LF is one Enter.
      {"\r", {Ch(13)}},
      {"\n", {Ch(10)}},
      {"a\nb", {Ch('a'), Ch(10), Ch('b')}},
      {"\r\n", {Ch(13)}},
      {"\r\r\n\n", {Ch(13), Ch(13), Ch(10)}},
      {"\n\r", {Ch(10), Ch(13)}},
      {"\r\n\r\n", {Ch(13), Ch(13)}},
      {"\t", {Ch(9)}},
      {"\x01\x1a\x1c\x1f", {Ch(1), Ch(26), Ch(28), Ch(31)}},
  };
  for (const Case& c : cases) ExpectImmediate(c);
}

TEST(TerminalKeyDecoderTest, NulIsCtrlAtBecauseZeroAnnouncesAnExtendedKey) {
  TerminalKeyDecoder decoder;
  EXPECT_EQ(FeedOnce(decoder, std::string_view("a\0b", 3)), (Keys{Ch('a'), Ex(3), Ch('b')}));
  EXPECT_EQ(FeedOnce(decoder, std::string_view("\r\0", 2)), Keys{Ch(13)})
      << "telnet's CR NUL is one Enter";
  EXPECT_EQ(FeedOnce(decoder, std::string_view("\r\0\0", 3)), (Keys{Ch(13), Ex(3)}));
}

TEST(TerminalKeyDecoderTest, EnterAsCrLfOrCrNulIsOneKeyOnlyWhenTheSecondByteFollowsAtOnce) {
  TerminalKeyDecoder decoder;
  EXPECT_EQ(FeedOnce(decoder, "\r", 0), Keys{Ch(13)}) << "Enter at once, not held back";
  EXPECT_FALSE(decoder.Deadline().has_value());
  EXPECT_EQ(FeedOnce(decoder, "\n", 1'000), Keys{}) << "the same Enter, split over two reads";
  EXPECT_EQ(FeedOnce(decoder, "\r", 2'000'000), Keys{Ch(13)});
  EXPECT_EQ(FeedOnce(decoder, "\n", 3'000'000), Keys{Ch(10)}) << "Ctrl+J, a second later";
  EXPECT_EQ(FeedOnce(decoder, "\r", 4'000'000), Keys{Ch(13)});
  EXPECT_EQ(FeedOnce(decoder, std::string_view("\0", 1), 4'050'000), Keys{}) << "50 ms on";
  EXPECT_EQ(FeedOnce(decoder, "\r", 5'000'000), Keys{Ch(13)});
  EXPECT_EQ(FeedOnce(decoder, std::string_view("\0", 1), 5'050'001), Keys{Ex(3)})
      << "just over 50 ms on";
  EXPECT_EQ(FeedOnce(decoder, "\ra\n", 6'000'000), (Keys{Ch(13), Ch('a'), Ch(10)}))
      << "only the byte right after the CR";
}

TEST(TerminalKeyDecoderTest, CursorBlockAndFunctionKeysOfEachTerminal) {
  const Case cases[] = {
      // xterm and VT100, normal and application cursor mode.
      {"\x1b[A", {Ex(72)}}, {"\x1b[B", {Ex(80)}}, {"\x1b[C", {Ex(77)}}, {"\x1b[D", {Ex(75)}},
      {"\x1b[H", {Ex(71)}}, {"\x1b[F", {Ex(79)}},
      {"\x1bOA", {Ex(72)}}, {"\x1bOB", {Ex(80)}}, {"\x1bOC", {Ex(77)}}, {"\x1bOD", {Ex(75)}},
      {"\x1bOH", {Ex(71)}}, {"\x1bOF", {Ex(79)}},
      {"\x1bOP", {Ex(59)}}, {"\x1bOQ", {Ex(60)}}, {"\x1bOR", {Ex(61)}}, {"\x1bOS", {Ex(62)}},
      // VT220, Linux console and rxvt numbered keys.
      {"\x1b[1~", {Ex(71)}}, {"\x1b[2~", {Ex(82)}}, {"\x1b[3~", {Ex(83)}}, {"\x1b[4~", {Ex(79)}},
      {"\x1b[5~", {Ex(73)}}, {"\x1b[6~", {Ex(81)}}, {"\x1b[7~", {Ex(71)}}, {"\x1b[8~", {Ex(79)}},
      {"\x1b[11~", {Ex(59)}}, {"\x1b[12~", {Ex(60)}}, {"\x1b[13~", {Ex(61)}},
      {"\x1b[14~", {Ex(62)}}, {"\x1b[15~", {Ex(63)}}, {"\x1b[17~", {Ex(64)}},
      {"\x1b[18~", {Ex(65)}}, {"\x1b[19~", {Ex(66)}}, {"\x1b[20~", {Ex(67)}},
      {"\x1b[21~", {Ex(68)}}, {"\x1b[23~", {Ex(133)}}, {"\x1b[24~", {Ex(134)}},
      // Linux console F1-F5.
      {"\x1b[[A", {Ex(59)}}, {"\x1b[[B", {Ex(60)}}, {"\x1b[[C", {Ex(61)}},
      {"\x1b[[D", {Ex(62)}}, {"\x1b[[E", {Ex(63)}},
      // The keypad in application mode with Num Lock off.
      {"\x1bOp", {Ex(82)}}, {"\x1bOq", {Ex(79)}}, {"\x1bOr", {Ex(80)}}, {"\x1bOs", {Ex(81)}},
      {"\x1bOt", {Ex(75)}}, {"\x1bOv", {Ex(77)}}, {"\x1bOw", {Ex(71)}}, {"\x1bOx", {Ex(72)}},
      {"\x1bOy", {Ex(73)}}, {"\x1bOn", {Ex(83)}},
      {"\x1bOM\x1bOj\x1bOk\x1bOm\x1bOo", {Ch(13), Ch('*'), Ch('+'), Ch('-'), Ch('/')}},
      {"\x1b[Z", {Ex(15)}},
      // Keys among text, back to back.
      {"a\x1b[Ab\x1bOPc", {Ch('a'), Ex(72), Ch('b'), Ex(59), Ch('c')}},
      {"\x1b[A\x1b[B\x1b[5~", {Ex(72), Ex(80), Ex(73)}},
  };
  for (const Case& c : cases) ExpectImmediate(c);
}

TEST(TerminalKeyDecoderTest, ModifiersGiveTheDosCodeOrThePlainKey) {
  const Case cases[] = {
      // Ctrl and Alt on the cursor block (xterm: 1 + Shift 1, Alt 2, Ctrl 4).
      {"\x1b[1;5A", {Ex(141)}}, {"\x1b[1;3A", {Ex(152)}},
      {"\x1b[1;5B", {Ex(145)}}, {"\x1b[1;3B", {Ex(160)}},
      {"\x1b[1;5D", {Ex(115)}}, {"\x1b[1;3D", {Ex(155)}},
      {"\x1b[1;5C", {Ex(116)}}, {"\x1b[1;3C", {Ex(157)}},
      {"\x1b[1;5H", {Ex(119)}}, {"\x1b[1;3H", {Ex(151)}},
      {"\x1b[1;5F", {Ex(117)}}, {"\x1b[1;3F", {Ex(159)}},
      {"\x1b[5;5~", {Ex(132)}}, {"\x1b[5;3~", {Ex(153)}},
      {"\x1b[6;5~", {Ex(118)}}, {"\x1b[6;3~", {Ex(161)}},
      {"\x1b[2;5~", {Ex(146)}}, {"\x1b[2;3~", {Ex(162)}},
      {"\x1b[3;5~", {Ex(147)}}, {"\x1b[3;3~", {Ex(163)}},
      // Function keys with Shift, Ctrl, Alt.
      {"\x1b[1;2P", {Ex(84)}}, {"\x1b[1;5P", {Ex(94)}}, {"\x1b[1;3P", {Ex(104)}},
      {"\x1b[1;2Q", {Ex(85)}}, {"\x1b[1;5R", {Ex(96)}}, {"\x1b[1;3S", {Ex(107)}},
      {"\x1b[15;2~", {Ex(88)}}, {"\x1b[17;5~", {Ex(99)}}, {"\x1b[21;3~", {Ex(113)}},
      {"\x1b[23;2~", {Ex(135)}}, {"\x1b[24;2~", {Ex(136)}}, {"\x1b[23;5~", {Ex(137)}},
      {"\x1b[24;5~", {Ex(138)}}, {"\x1b[23;3~", {Ex(139)}}, {"\x1b[24;3~", {Ex(140)}},
      // Older forms: SS3 with the modifier, alone or after 1.
      {"\x1bO2P", {Ex(84)}}, {"\x1bO5S", {Ex(97)}}, {"\x1bO1;5A", {Ex(141)}},
      {"\x1b[5A", {Ex(141)}},
      // Where DOS has no code of its own, the plain key; Alt beats Ctrl beats Shift.
      {"\x1b[1;2A", {Ex(72)}}, {"\x1b[1;2H", {Ex(71)}}, {"\x1b[3;2~", {Ex(83)}},
      {"\x1b[1;6A", {Ex(141)}}, {"\x1b[1;7A", {Ex(152)}}, {"\x1b[1;4P", {Ex(104)}},
      {"\x1b[1;8F", {Ex(159)}}, {"\x1b[1;9A", {Ex(72)}} /* Meta */, {"\x1b[1;2Z", {Ex(15)}},
      // rxvt: lower-case arrows, and ^ (Ctrl), $ (Shift), @ (Ctrl+Shift) after numbered keys.
      {"\x1b[a", {Ex(72)}}, {"\x1b[b", {Ex(80)}}, {"\x1b[c", {Ex(77)}}, {"\x1b[d", {Ex(75)}},
      {"\x1bOa", {Ex(141)}}, {"\x1bOb", {Ex(145)}}, {"\x1bOc", {Ex(116)}},
      {"\x1bOd", {Ex(115)}},
      {"\x1b[2^", {Ex(146)}}, {"\x1b[3^", {Ex(147)}}, {"\x1b[5^", {Ex(132)}},
      {"\x1b[7^", {Ex(119)}}, {"\x1b[8^", {Ex(117)}}, {"\x1b[11^", {Ex(94)}},
      {"\x1b[3$", {Ex(83)}}, {"\x1b[23$", {Ex(135)}}, {"\x1b[11@", {Ex(94)}},
      // rxvt and the Linux console send Shift+F3..F10 as F13..F20.
      {"\x1b[25~", {Ex(86)}}, {"\x1b[26~", {Ex(87)}}, {"\x1b[28~", {Ex(88)}},
      {"\x1b[29~", {Ex(89)}}, {"\x1b[31~", {Ex(90)}}, {"\x1b[32~", {Ex(91)}},
      {"\x1b[33~", {Ex(92)}}, {"\x1b[34~", {Ex(93)}}, {"\x1b[34^", {Ex(103)}},
  };
  for (const Case& c : cases) ExpectImmediate(c);
}

TEST(TerminalKeyDecoderTest, UnknownSequencesAndRepliesVanishWhole) {
  const char* sequences[] = {
      "\x1b[200~",        "\x1b[201~",       // paste markers
      "\x1b[12;40R",      "\x1b[25;80R",     // cursor position reports
      "\x1b[I",           "\x1b[O",          // focus in and out
      "\x1b[?62;22c",     "\x1b[>41;390;0c",  // device attributes
      "\x1b[?2026;2$y",   "\x1b[4;2$y",      // mode reports
      "\x1b[E",           "\x1bOu",          // the keypad's 5
      "\x1b[99~",         "\x1b[97;5u",      "\x1b[1;99A",  "\x1b[1:2A",  "\x1b[1;1;5A",
      "\x1b[2;5^",        "\x1b[ q",         "\x1b[[Z",     "\x1bOX",     "\x1bOl",
      "\x1b[2a",          "\x1b\x1b[I",
      "\x1b[<0;12;5M",    "\x1b[<0;12;5m",   "\x1b[<64;200;50M",  // SGR mouse reports
      "\x1b[32;12;5M",                         // urxvt's mouse report
  };
  for (const char* sequence : sequences) {
    const std::string bytes = std::string("a") + sequence + "b";
    SCOPED_TRACE(::testing::PrintToString(bytes));
    TerminalKeyDecoder decoder;
    Keys expected{Ch('a'), Ch('b')};
    if (std::string_view(sequence).starts_with("\x1b\x1b")) {
      expected.insert(expected.begin() + 1, kEscKey);  // the Esc key typed before the reply
    }
    EXPECT_EQ(FeedOnce(decoder, bytes), expected);
    EXPECT_FALSE(decoder.Deadline().has_value());
  }
}

TEST(TerminalKeyDecoderTest, EscFollowedByAKeyWithoutAnAltCodeIsTheEscKeyAndThatKey) {
  const Case cases[] = {
      {"\x1b!", {kEscKey, Ch('!')}},
      {"\x1b ", {kEscKey, Ch(' ')}},
      {"\x1b\r", {kEscKey, Ch(13)}},
      {"\x1b\t", {kEscKey, Ch(9)}},
      {"\x1b\x7f", {kEscKey, Ch(8)}},
      {"\x1b\x03", {kEscKey, kBreak}},
      {"\x1b\xc3\xa9", {kEscKey, Ch(0x82)}},
      {"\x1b\x1b!", {kEscKey, kEscKey, Ch('!')}},
      // Esc, then a key with a sequence of its own (rxvt's Alt prefix looks the same).
      {"\x1b\x1b[A", {kEscKey, Ex(72)}}, {"\x1b\x1bOd", {kEscKey, Ex(115)}},
      {"\x1b\x1b[5~", {kEscKey, Ex(73)}}, {"\x1b\x1b[[A", {kEscKey, Ex(59)}},
      {"\x1b\x1b[3^", {kEscKey, Ex(147)}},
      {"\x1b\x1b\x1b[A", {kEscKey, kEscKey, Ex(72)}},
      {"\x1b\x1bOM", {kEscKey, Ch(13)}},
      // A byte that cannot continue a sequence ends it; the byte is a key of its own.
      {"\x1b[1\x03", {kBreak}},
      {"\x1b[1\x1b[B", {Ex(80)}},
      {"\x1b[1;\ra", {Ch(13), Ch('a')}},
      {"\x1b[[\x1bOP", {Ex(59)}},
  };
  for (const Case& c : cases) ExpectImmediate(c);
}

TEST(TerminalKeyDecoderTest, EscAndATypingKeyIsThatKeyWithAlt) {
  // The enhanced keyboard BIOS's codes: each letter row counts up from its first key, the digit
  // row from 120; upper case is the same key.
  const Case cases[] = {
      {"\x1bq", {Ex(16)}}, {"\x1bw", {Ex(17)}}, {"\x1bp", {Ex(25)}},
      {"\x1b" "a", {Ex(30)}}, {"\x1bs", {Ex(31)}}, {"\x1bl", {Ex(38)}},
      {"\x1bz", {Ex(44)}}, {"\x1bx", {Ex(45)}}, {"\x1bn", {Ex(49)}}, {"\x1bm", {Ex(50)}},
      {"\x1b" "1", {Ex(120)}}, {"\x1b" "2", {Ex(121)}}, {"\x1b" "9", {Ex(128)}},
      {"\x1b" "0", {Ex(129)}},
      {"\x1b-", {Ex(130)}}, {"\x1b=", {Ex(131)}},
      {"\x1b;", {Ex(39)}}, {"\x1b'", {Ex(40)}}, {"\x1b`", {Ex(41)}}, {"\x1b\\", {Ex(43)}},
      {"\x1b,", {Ex(51)}}, {"\x1b.", {Ex(52)}}, {"\x1b/", {Ex(53)}},
      {"\x1bQ", {Ex(16)}}, {"\x1bN", {Ex(49)}}, {"\x1bZ", {Ex(44)}},
      // Among other keys; Esc Esc is still the Esc key before whatever follows.
      {"a\x1bnb", {Ch('a'), Ex(49), Ch('b')}},
      {"\x1bx\x1bx", {Ex(45), Ex(45)}},
      {"\x1b\x1bx", {kEscKey, Ex(45)}},
      // Esc and [, O, ], P or X opens a sequence or string; a byte that cannot continue it
      // leaves the Alt key behind.
      {"\x1bO\ra", {Ex(24), Ch(13), Ch('a')}},
      {"\x1b[\x1bq", {Ex(26), Ex(16)}},
      {"\x1b]\x1bq", {Ex(27), Ex(16)}},
      {"\x1bP\x1b[A", {Ex(25), Ex(72)}},
  };
  for (const Case& c : cases) ExpectImmediate(c);
}

TEST(TerminalKeyDecoderTest, EightBitInputTakesMetaBytesAsAltKeys) {
  const Case cases[] = {
      {"\xf1", {Ex(16)}},  // Meta+q
      {"\xe1\xc1", {Ex(30), Ex(30)}},
      {"\xee\xed\xac\xae\xaf", {Ex(49), Ex(50), Ex(51), Ex(52), Ex(53)}},
      {"\xb1\xb0\xad\xbd", {Ex(120), Ex(129), Ex(130), Ex(131)}},
      {"\xdb\xdd\xbb\xa7\xe0\xdc", {Ex(26), Ex(27), Ex(39), Ex(40), Ex(41), Ex(43)}},
      {"\xa1\xa0\xff\xfe" "a", {Ch('a')}},  // Meta with keys DOS has no Alt code for
      {"\xc3\xa9", {Ex(46)}},                 // no UTF-8 here: Meta+C, then Meta+)
      {"\x1bn", {Ex(49)}},
      // 0x80 to 0x9F are C1 controls: CSI and SS3 keys, strings dropped whole, the rest dropped.
      {"\x9b" "A", {Ex(72)}},
      {"\x9b" "5~", {Ex(73)}},
      {"\x8fP", {Ex(59)}},
      {"a\x9d" "0;PWNED\x9c" "b", {Ch('a'), Ch('b')}},
      {"a\x90" "1$r0m\x1b\\b", {Ch('a'), Ch('b')}},
      {"a\x9f" "x\x07" "b", {Ch('a'), Ch('b')}},
      {"a\x85\x9c\x80" "b", {Ch('a'), Ch('b')}},
      {"caf\x82!", {Ch('c'), Ch('a'), Ch('f'), Ch('!')}},
  };
  for (const Case& c : cases) ExpectImmediate(c, Encoding::EightBit);
  EXPECT_EQ(DecodeWithTimeout("\xf1", Encoding::Utf8), Keys{}) << "in UTF-8, a broken character";
}

TEST(TerminalKeyDecoderTest, Cp437InputTakesEachHighByteAsItsCharacter) {
  const Case cases[] = {
      {"caf\x82!", {Ch('c'), Ch('a'), Ch('f'), Ch(0x82), Ch('!')}},  // é as a BBS client sends it
      {"\x9b\x8f\xff", {Ch(0x9B), Ch(0x8F), Ch(0xFF)}},  // no C1 controls in code page 437
      {"\x1b[A\xe1", {Ex(72), Ch(0xE1)}},
  };
  for (const Case& c : cases) ExpectImmediate(c, Encoding::Cp437);
}

TEST(TerminalKeyDecoderTest, TerminalStringsVanishWholeUpToTheirTerminator) {
  const char* strings[] = {
      "\x1b]0;PWNED\x07",                      // set the title, ended by BEL
      "\x1b]0;PWNED\x1b\\",                    // ... and by ST
      "\x1b]2;\xe2\x80\x9cq\xe2\x80\x9d\x07",     // a UTF-8 title; its 0x9C bytes are no ST
      "\x1b]0;a\rb\x03" "c\nd\x07",             // controls inside belong to the string
      "\x1b]52;c;cm0gLXJmIH4=\x07",             // set the clipboard
      "\x1b]11;rgb:0000/0000/0000\x1b\\",      // a background colour reply
      "\x1b]\x07",                              // empty
      "\x1bP1$r0m\x1b\\",                      // DCS: a setting reply
      "\x1bP>|terminal 1.0\x1b\\",             // DCS: a version reply
      "\x1bXstart of string\x1b\\",            // SOS
      "\x1b^privacy message\x1b\\",            // PM
      "\x1b_Gi=31;OK\x1b\\",                    // APC: a graphics reply
      "\xc2\x9d" "0;PWNED\x07",                // the C1 forms in UTF-8: OSC ...
      "\xc2\x9d" "0;PWNED\xc2\x9c",            // ... ended by ST as U+009C
      "\xc2\x90" "1$r0m\x1b\\",                // DCS
      "\xc2\x9f" "Gi=31;OK\xc2\x9c",            // APC
      "\xc2\x9c\xc2\x85\xc2\x80",               // other C1 controls alone
      "\x1b[M !!",                              // an X10 mouse report
      "\x1b[M\xff\x1b\x07",                      // ... with any three bytes
      "\xc2\x9b" "M#$%",                        // ... with the C1 CSI
  };
  for (const char* string : strings) {
    const std::string bytes = std::string("a") + string + "b";
    ExpectImmediate({bytes.c_str(), {Ch('a'), Ch('b')}});
  }
}

TEST(TerminalKeyDecoderTest, AStringEndsAtAnEscThatIsNoTerminatorOrAtAPause) {
  const Case cases[] = {
      {"\x1b]0;x\x1b[Ab", {Ex(72), Ch('b')}},  // the Esc begins the next key
      {"\x1b]0;x\x1bq", {Ex(16)}},
      {"\x1b]0;x\x1b\x1b[A", {kEscKey, Ex(72)}},
      {"\x1b]0;x\x1b\r", {kEscKey, Ch(13)}},
  };
  for (const Case& c : cases) ExpectImmediate(c);

  TerminalKeyDecoder decoder;
  EXPECT_EQ(FeedOnce(decoder, "\x1b]0;cut off", 0), Keys{});
  Keys keys;
  decoder.Expire(kTimeout, keys);
  EXPECT_EQ(keys, Keys{});
  EXPECT_EQ(FeedOnce(decoder, "ok", 2 * kTimeout), (Keys{Ch('o'), Ch('k')}))
      << "after the pause, typed keys again";
}

TEST(TerminalKeyDecoderTest, AStringOfAnyLengthVanishesWholeAndTheDecoderRecovers) {
  // Nothing of a string is kept, so a string far longer than any sequence costs nothing and still
  // never leaks: all of it goes, in whatever reads it comes.
  const std::string bytes = "a\x1b]52;c;" + std::string(1'000'000, 'Q') + "\x1b\\b\x1b[B";
  TerminalKeyDecoder decoder;
  Keys keys;
  for (std::size_t at = 0; at < bytes.size(); at += 4'093) {
    decoder.Feed(Bytes(std::string_view(bytes).substr(at, 4'093)), 0, keys);
  }
  EXPECT_EQ(keys, (Keys{Ch('a'), Ch('b'), Ex(80)}));
  EXPECT_FALSE(decoder.Deadline().has_value());
}

TEST(TerminalKeyDecoderTest, ALoneEscIsTheEscKeyAfter50MillisecondsOfSilenceAndNotBefore) {
  // The times are written out: 50 ms is the pause a user feels between pressing Esc and the
  // program seeing it, and a sequence's bytes must come closer together than that.
  struct Silence {
    Micros micros;
    Keys expected;
  };
  const Silence silences[] = {
      {0, {}}, {49'000, {}}, {49'999, {}}, {50'000, {kEscKey}}, {51'000, {kEscKey}},
  };
  for (const Silence& silence : silences) {
    SCOPED_TRACE(silence.micros);
    TerminalKeyDecoder decoder;
    EXPECT_FALSE(decoder.Deadline().has_value());
    EXPECT_EQ(FeedOnce(decoder, "a\x1b", 1'000), Keys{Ch('a')});
    EXPECT_EQ(decoder.Deadline(), 51'000);
    Keys keys;
    decoder.Expire(1'000 + silence.micros, keys);
    EXPECT_EQ(keys, silence.expected);
    EXPECT_EQ(decoder.Deadline().has_value(), silence.expected.empty())
        << "pending until the Esc is resolved";
  }

  // After the Esc key, the next bytes are typed keys, not the rest of a sequence.
  TerminalKeyDecoder decoder;
  Keys keys = FeedOnce(decoder, "\x1b", 0);
  decoder.Expire(50'000, keys);
  const Keys typed = FeedOnce(decoder, "[A", 2'000'000);
  keys.insert(keys.end(), typed.begin(), typed.end());
  EXPECT_EQ(keys, (Keys{kEscKey, Ch('['), Ch('A')}));
}

TEST(TerminalKeyDecoderTest, EachByteOfASequenceRenewsTheDeadline) {
  TerminalKeyDecoder decoder;
  const std::string_view sequence = "\x1b[1;5A";
  Keys keys;
  Micros now = 0;
  for (std::size_t i = 0; i < sequence.size(); ++i, now += kTimeout - 1) {
    decoder.Expire(now, keys);  // what a host does when it wakes up
    decoder.Feed(Bytes(sequence.substr(i, 1)), now, keys);
    if (i + 1 < sequence.size()) {
      EXPECT_EQ(decoder.Deadline(), now + kTimeout);
    }
  }
  EXPECT_EQ(keys, Keys{Ex(141)});
}

TEST(TerminalKeyDecoderTest, WhatTimesOutIsResolvedByItsKind) {
  const Case cases[] = {
      {"\x1b", {kEscKey}},
      {"\x1b\x1b", {kEscKey, kEscKey}},
      {"\x1b[1;5", {}},
      {"\x1b[[", {}},
      {"\x1b\x1b[1", {kEscKey}},
      {"\xe2\x96", {}},
      {"x\xf0\x9f\x98", {Ch('x')}},
      // Esc and the first byte of a sequence or string alone: that key with Alt, or Esc and it.
      {"\x1b[", {Ex(26)}},
      {"\x1bO", {Ex(24)}},
      {"\x1b]", {Ex(27)}},
      {"\x1bP", {Ex(25)}},
      {"\x1bX", {Ex(45)}},
      {"\x1b^", {kEscKey, Ch('^')}},
      {"\x1b_", {kEscKey, Ch('_')}},
      {"\x1b\x1b[", {kEscKey, Ex(26)}},
      {"\xc2\x9b", {}},  // C1 forms are typed by no key
      {"\xc2\x9d", {}},
      // A string, a mouse report or a string's Esc cut off.
      {"\x1b]0;PWNED", {}},
      {"\x1bP1$r", {}},
      {"\x1b[M !", {}},
      {"\x1b]0;x\x1b", {kEscKey}},
      {"\x1b]\x1b", {Ex(27), kEscKey}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.bytes)));
    EXPECT_EQ(DecodeWithTimeout(c.bytes), c.expected);
  }
}

TEST(TerminalKeyDecoderTest, BytesThatArriveLateStillJoinWhenNoTimeoutWasResolved) {
  TerminalKeyDecoder decoder;
  EXPECT_EQ(FeedOnce(decoder, "\x1b", 0), Keys{});
  EXPECT_EQ(FeedOnce(decoder, "[B", 10 * kTimeout), Keys{Ex(80)});
}

TEST(TerminalKeyDecoderTest, SequencesSplitAtEveryPointJoinUp) {
  const Case cases[] = {
      {"\x1b[1;5A", {Ex(141)}},
      {"\x1b[24;3~", {Ex(140)}},
      {"\x1bOP", {Ex(59)}},
      {"\x1b[[E", {Ex(63)}},
      {"\x1b\x1b[A", {kEscKey, Ex(72)}},
      {"\x1b[200~", {}},
      {"\xe2\x96\x91", {Ch(0xB0)}},
      {"\xc3\xa9\x1b[3~z", {Ch(0x82), Ex(83), Ch('z')}},
      {"\r\n", {Ch(13)}},
      {"\x1bx", {Ex(45)}},
      {"a\x1b]0;PWNED\x1b\\b", {Ch('a'), Ch('b')}},
      {"a\x1bP1$r0m\x07" "b", {Ch('a'), Ch('b')}},
      {"a\xc2\x9d" "0;x\xe2\x80\x9c\xc2\x9c" "b", {Ch('a'), Ch('b')}},
      {"a\x1b[M !!b", {Ch('a'), Ch('b')}},
  };
  for (const Case& c : cases) {
    const std::string_view bytes = c.bytes;
    for (std::size_t split = 1; split < bytes.size(); ++split) {
      SCOPED_TRACE(::testing::PrintToString(std::string(bytes)) + " split at " +
                   std::to_string(split));
      TerminalKeyDecoder decoder;
      Keys keys = FeedOnce(decoder, bytes.substr(0, split), 0);
      const Keys rest = FeedOnce(decoder, bytes.substr(split), kTimeout - 1);
      keys.insert(keys.end(), rest.begin(), rest.end());
      EXPECT_EQ(keys, c.expected);
      EXPECT_FALSE(decoder.Deadline().has_value());
    }
    SCOPED_TRACE(::testing::PrintToString(std::string(bytes)) + " one byte per read");
    TerminalKeyDecoder decoder;
    Keys keys;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      decoder.Feed(Bytes(bytes.substr(i, 1)), static_cast<Micros>(i) * 1'000, keys);
    }
    EXPECT_EQ(keys, c.expected);
  }
}

TEST(TerminalKeyDecoderTest, Utf8BecomesCp437AndBrokenUtf8IsDroppedAlone) {
  const Case cases[] = {
      {"\xc3\xa9", {Ch(0x82)}},                  // é
      {"\xc3\x9f\xcf\x80", {Ch(0xE1), Ch(0xE3)}},  // ß π
      {"\xe2\x96\x91\xe2\x95\x94", {Ch(0xB0), Ch(0xC9)}},  // ░ ╔
      {"\xc2\xa0", {Ch(0xFF)}},                  // no-break space
      {"\xf0\x9f\x98\x80" "a", {Ch('a')}},       // an emoji has no CP437 byte
      {"\xc2\x80" "a", {Ch('a')}},               // a C1 control
      {"\x80" "a\xbf", {Ch('a')}},               // stray continuation bytes
      {"\xc0\xaf" "a", {Ch('a')}},               // overlong '/'
      {"\xc1\xbf" "a", {Ch('a')}},
      {"\xe0\x80\xaf" "a", {Ch('a')}},           // overlong, three bytes
      {"\xf0\x80\x80\xaf" "a", {Ch('a')}},       // overlong, four bytes
      {"\xed\xa0\x80" "a", {Ch('a')}},           // a surrogate
      {"\xf4\x90\x80\x80" "a", {Ch('a')}},       // above U+10FFFF
      {"\xf5\x80\x80\x80\xff\xfe" "a", {Ch('a')}},
      // A broken character does not swallow the byte that broke it.
      {"\xc3" "a", {Ch('a')}},
      {"\xe2\x96" "a", {Ch('a')}},
      {"\xf0\x9f\x98" "a", {Ch('a')}},
      {"\xc3\xc3\xa9", {Ch(0x82)}},
      {"\xe2\x1b[A", {Ex(72)}},
      {"\xc3\x03", {kBreak}},
      {"\xc3\r", {Ch(13)}},
  };
  for (const Case& c : cases) ExpectImmediate(c);
}

TEST(TerminalKeyDecoderTest, CharactersCp437LacksBecomeTheirBaseLetterOrAStandIn) {
  const Case cases[] = {
      {"S\xc3\xa3o", {Ch('S'), Ch('a'), Ch('o')}},                   // São
      {"\xc5\x81\xc3\xb3" "d\xc5\xba", {Ch('L'), Ch(0xA2), Ch('d'), Ch('z')}},  // Łódź
      {"\xc5\x91\xc3\xb1", {Ch('o'), Ch(0xA4)}},                     // ő ñ
      {"5\xe2\x82\xac", {Ch('5'), Ch('E')}},                         // 5€
      {"\xe2\x80\x9cok\xe2\x80\x9d", {Ch('"'), Ch('o'), Ch('k'), Ch('"')}},  // “ok”
      // A glyph that is a control code on the PC would be a key, not a character: the note is
      // 13 (Enter), the left arrow 27 (Esc), the inverse bullet 8 (Backspace).
      {"\xe2\x99\xaa\xe2\x86\x90\xe2\x97\x98" "a", {Ch('a')}},
      {"\xe2\x8c\x82", {Ch(0x7F)}},  // the house, 127, is a character like any other
  };
  for (const Case& c : cases) ExpectImmediate(c);
}

TEST(TerminalKeyDecoderTest, APasteBetweenMarkersLosesNothing) {
  // A few thousand characters of mixed text in reads of 7 bytes, as a terminal may deliver them.
  std::string bytes = "\x1b[200~";
  Keys expected;
  const auto add = [&](std::string_view text, const Keys& keys) {
    bytes += text;
    expected.insert(expected.end(), keys.begin(), keys.end());
  };
  for (int line = 0; line < 200; ++line) {
    add("Line " + std::to_string(line % 10) + ": ", {Ch('L'), Ch('i'), Ch('n'), Ch('e'),
                                                     Ch(' '), Ch('0' + line % 10), Ch(':'),
                                                     Ch(' ')});
    add("caf\xc3\xa9 \xe2\x96\x91\xe2\x96\x92 [x] OP ~",
        {Ch('c'), Ch('a'), Ch('f'), Ch(0x82), Ch(' '), Ch(0xB0), Ch(0xB1), Ch(' '), Ch('['),
         Ch('x'), Ch(']'), Ch(' '), Ch('O'), Ch('P'), Ch(' '), Ch('~')});
    add(line % 2 == 0 ? "\r" : "\r\n", {Ch(13)});
  }
  bytes += "\x1b[201~";
  ASSERT_GT(expected.size(), 4000u);

  TerminalKeyDecoder decoder;
  Keys keys;
  for (std::size_t at = 0; at < bytes.size(); at += 7) {
    decoder.Feed(Bytes(std::string_view(bytes).substr(at, 7)), 0, keys);
  }
  EXPECT_EQ(keys, expected);
  EXPECT_FALSE(decoder.Deadline().has_value());
}

TEST(TerminalKeyDecoderTest, OverlongGarbageIsAbandonedAndTheDecoderRecovers) {
  TerminalKeyDecoder decoder;
  const std::string within = "\x1b[?" + std::string(TerminalKeyDecoder::kMaxSequenceBytes - 4,
                                                    '1') + "c";
  EXPECT_EQ(FeedOnce(decoder, within), Keys{}) << "the longest sequence still vanishes whole";

  Keys keys = FeedOnce(decoder, "\x1b[" + std::string(100'000, ';'));
  EXPECT_FALSE(keys.empty()) << "beyond the bound the bytes are no longer one sequence";
  keys = FeedOnce(decoder, "\x1b[B");
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys.back(), Ex(80));
  EXPECT_FALSE(decoder.Deadline().has_value());
}

}  // namespace
