// Whole runs of the intro on the scripted host: the phases as the monitor shows them, the key that
// ends the run (during the fade-in, extended, two at once), the credits, and every way it ends.
#include "intro/intro_sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "intro/assets/intro_assets.h"
#include "intro/scroller.h"
#include "intro/starfield.h"
#include "intro/vga/drawing.h"
#include "pc/heap.h"
#include "pc/machine.h"
#include "pc/program_runner.h"
#include "pc/vga/vga.h"
#include "tests/intro/recording_host.h"

namespace {

using intro_test::RecordingHost;
using intro_test::ShownFrame;

// Byte offset of row 184, where the 16 rows of the scroll band begin; they run to the end of the
// page.
constexpr std::size_t kBandStart = 184 * 320;
// 62 glyphs of 256 bytes each, for the character codes 32 to 93.
constexpr std::size_t kFontBlockBytes = 15872;
// Retraces from the start to the first scroll column: the palette load and both fades of the
// fade-in; and the two fades of the fade-out after the last column.
constexpr std::int64_t kFadeInRetraces = 1 + 63 + 63;
constexpr std::int64_t kFadeOutRetraces = 63 + 63;

const std::string kCredits = "Code:    Brannoch [zpx,mlt]\r\nGfx:     Grubwell [mlt]\r\n\r\n";

// The emulated machine can still be inspected after this returns: tests read pc::Vga(), pc::Keys()
// and the heap to see what the run left behind.
int RunIntro(RecordingHost& host, const pc::PowerOn& power_on = {}) {
  return pc::RunProgram(host, IntroMain, power_on).code;
}

// The time must match the retrace start exactly. A missing frame throws, because there would be
// nothing valid to refer to. The result points into host.frames, so it lives no longer than the
// host's list.
const ShownFrame& ShownAtRetrace(const RecordingHost& host, std::int64_t frame) {
  const auto found = std::find_if(host.frames.begin(), host.frames.end(), [&](const auto& shown) {
    return shown.at == pc::RetraceStart(frame);
  });
  if (found == host.frames.end()) throw std::runtime_error("no frame shown at that retrace");
  return *found;
}

Palette Flat(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  Palette palette{};
  for (std::size_t i = 0; i < palette.size(); i += 3) {
    palette[i] = red;
    palette[i + 1] = green;
    palette[i + 2] = blue;
  }
  return palette;
}

bool IsSky(std::uint8_t index) { return index >= kFirstSkyIndex && index <= kLastSkyIndex; }

TEST(IntroSequenceTest, FlashesFadesInRunsStarsAndScrollerFadesOutAndPrintsTheCredits) {
  RecordingHost host;
  // Scrolling starts after 127 retraces, so retrace 400 belongs to column 400 - 127 = 273.
  const std::int64_t key_retrace = 400;  // a glyph column: the 273rd column overall
  // The key arrives 2 ms before the retrace, so it is already waiting when the loop looks after
  // that column. The fade-out then follows at once and the run ends at retrace 400 + 126 = 526.
  host.TypeAt(pc::RetraceStart(key_retrace) - 2000, "x");

  EXPECT_EQ(RunIntro(host), 0);
  EXPECT_EQ(host.Frame(), key_retrace + kFadeOutRetraces);

  // Mode 13h: black. The picture's palette is loaded while the screen is still all index 0.
  EXPECT_EQ(host.frames.front().at, 0);
  for (std::uint8_t pixel : host.frames.front().vga.frame) ASSERT_EQ(pixel, 0);
  // The palette is written after retrace 1 has been shown, so retrace 2 is the first whose frame
  // has the new colours.
  const ShownFrame& loaded = ShownAtRetrace(host, 2);
  EXPECT_TRUE(std::equal(PaletteData.begin(), PaletteData.end(), loaded.vga.dac.begin()));
  for (std::uint8_t pixel : loaded.vga.frame) ASSERT_EQ(pixel, 0);

  // The flash: every register pale red, then the picture copied in behind it.
  const ShownFrame& flash = ShownAtRetrace(host, 65);
  EXPECT_EQ(flash.vga.dac, Flat(63, 40, 40));
  EXPECT_TRUE(
      std::equal(PictureData.begin(), PictureData.begin() + kBandStart, flash.vga.frame.begin()));

  // Running, as the key arrives: the picture in its colours with stars over the sky only, and the
  // scroller's text in the band.
  const ShownFrame& running = ShownAtRetrace(host, key_retrace);
  EXPECT_TRUE(std::equal(PaletteData.begin(), PaletteData.end(), running.vga.dac.begin()));
  int stars_shown = 0;
  // Pixels equal to the picture are passed over. Any that differ must lie over sky and hold a star
  // colour, which proves that stars pass behind the foreground. The band is left out because the
  // scroller draws there.
  for (std::size_t i = 0; i < kBandStart; ++i) {
    if (running.vga.frame[i] == PictureData[i]) continue;
    ASSERT_TRUE(IsSky(PictureData[i])) << "pixel " << i;
    ASSERT_NE(std::find(StarColours.begin(), StarColours.end(), running.vga.frame[i]),
              StarColours.end());
    ++stars_shown;
  }
  EXPECT_GE(stars_shown, 10);
  EXPECT_TRUE(std::any_of(running.vga.frame.begin() + kBandStart, running.vga.frame.end(),
                          [](std::uint8_t pixel) { return pixel != 0; }));

  // The fade-out ends on a cleared screen in entry 0's black, and text mode shows the credits.
  for (std::uint8_t pixel : pc::Vga().frame) ASSERT_EQ(pixel, 0);
  EXPECT_TRUE(std::equal(PaletteData.begin(), PaletteData.end(), pc::Vga().dac.begin()));
  EXPECT_TRUE(host.text_shown_last);
  EXPECT_EQ(host.StandardOutput(), kCredits);
  EXPECT_EQ(pc::HeapLargestFreeBlock(), pc::kDefaultHeapFreeBytes) << "both blocks given back";
}

TEST(IntroSequenceTest, AKeyDuringTheFadeInLetsItFinishThenScrollsOneColumnAndFadesOut) {
  RecordingHost host;
  // Retrace 100 lies in the second fade, which covers retraces 65 to 127. The total is then 127 +
  // 1 + 126 = 254: the key is looked at only after a column has been scrolled.
  host.TypeAt(pc::RetraceStart(100), "x");

  EXPECT_EQ(RunIntro(host), 0);
  EXPECT_EQ(host.Frame(), kFadeInRetraces + 1 + kFadeOutRetraces);

  // The first retrace of the fade-out shows the finished fade-in and the one column: no star has
  // been drawn yet, and the band is black but for the first glyph column of the message.
  const ShownFrame& shown = ShownAtRetrace(host, kFadeInRetraces + 2);
  EXPECT_TRUE(std::equal(PaletteData.begin(), PaletteData.end(), shown.vga.dac.begin()));
  EXPECT_TRUE(
      std::equal(PictureData.begin(), PictureData.begin() + kBandStart, shown.vga.frame.begin()));
  // Glyphs start at code 32 and take 256 bytes each. A glyph's first 16 bytes are its leftmost
  // column from top to bottom, and that column enters at the right edge, x = 319.
  const std::size_t glyph = static_cast<std::size_t>(ScrollMessage[0] - 32) * 256;
  for (std::size_t r = 0; r < 16; ++r) {
    for (std::size_t x = 0; x < 320; ++x) {
      const std::uint8_t expected = x == 319 ? FontData[glyph + r] : 0;
      ASSERT_EQ(shown.vga.frame[kBandStart + r * 320 + x], expected) << x << "," << r;
    }
  }
}

TEST(IntroSequenceTest, TakesOneKeyOrBothBytesOfAnExtendedKeyAndLeavesTheRest) {
  struct Case {
    std::string typed;
    std::string left;
  };
  // The strings with a zero byte need an explicit length, or they would end at the zero. After
  // "\0H\0P" the intro has taken the pair 0, 'H' and the second pair is still queued.
  const Case cases[] = {
      {"x", ""},
      {std::string("\0H", 2), ""},
      {"ab", "b"},
      {std::string("\0Hx", 3), "x"},
      {std::string("\0H\0P", 4), std::string("\0P", 2)},
  };
  for (const Case& c : cases) {
    RecordingHost host;
    host.Type(c.typed);
    EXPECT_EQ(RunIntro(host), 0);
    std::string left;
    while (!pc::Keys().Empty()) left += static_cast<char>(pc::Keys().Pop());
    EXPECT_EQ(left, c.left) << "typed " << c.typed.size() << " bytes";
    EXPECT_EQ(host.StandardOutput(), kCredits);
  }
}

TEST(IntroSequenceTest, EndsWithTheRightCodeOutputAndDisplayOnEveryWayOut) {
  struct Case {
    const char* what;
    std::size_t free_heap;
    bool break_request;
    int exit_code;
    std::string output;
    bool text_mode;
  };
  // The heap sizes sit one byte below each limit. 64,000 + 15,872 - 1 leaves room for the page but
  // not for the font behind it; 63,999 already fails at the page. The runtime error and the break
  // leave the display in graphics, while the failed page request ends in text mode.
  const Case cases[] = {
      {"a key", pc::kDefaultHeapFreeBytes, false, 0, kCredits, true},
      {"no room for the font", 64000 + kFontBlockBytes - 1, false, 203,
       "Runtime error 203: Heap overflow.\r\n", false},
      {"a break", pc::kDefaultHeapFreeBytes, true, 255, "", false},
      {"no room for the page", 63999, false, 8,
       "Not enough memory for the intro's screen page.\r\n", true},
  };
  for (const Case& c : cases) {
    RecordingHost host;
    if (c.break_request) {
      host.TypeBreak();
    } else {
      host.Type("x");
    }
    EXPECT_EQ(RunIntro(host, {.heap_free_bytes = c.free_heap}), c.exit_code) << c.what;
    EXPECT_EQ(host.StandardOutput(), c.output) << c.what;
    EXPECT_EQ(host.text_shown_last, c.text_mode) << c.what;
  }
}

TEST(IntroSequenceTest, ABreakDuringAFadeEndsTheRunAtTheNextFrame) {
  constexpr pc::Micros kSecond = 1000 * 1000;
  struct Case {
    const char* when;
    pc::Micros key_at;
    pc::Micros break_at;
  };
  // At about 70 retraces a second the flash ends near 0.9 s and the fade-in near 1.8 s, so breaks
  // at 0.5 s and 1.5 s fall inside them. The key at 10 s is then never reached. In the last case
  // the key at 3 s starts a fade-out of about 1.8 s, and the break comes half a second into it.
  const Case cases[] = {
      {"during the flash", 10 * kSecond, kSecond / 2},
      {"during the fade-in", 10 * kSecond, kSecond + kSecond / 2},
      {"during the fade-out", 3 * kSecond, 3 * kSecond + kSecond / 2},
  };
  for (const Case& c : cases) {
    RecordingHost host;
    host.TypeAt(c.key_at, "x").TypeBreakAt(c.break_at);
    EXPECT_EQ(RunIntro(host), 255) << c.when;
    // A fade may finish the frame it is waiting for before it notices the break; the extra 1,000
    // microseconds are slack.
    EXPECT_LE(host.NowMicros(), c.break_at + pc::kFrameMicros + 1000) << c.when;
    EXPECT_EQ(host.StandardOutput(), "") << c.when << ": no credits";
    EXPECT_FALSE(host.text_shown_last) << c.when << ": the display stays in graphics";
  }
}

TEST(IntroSequenceTest, WithoutRoomForThePageItStopsBeforeDrawingAnything) {
  RecordingHost host;
  EXPECT_EQ(RunIntro(host, {.heap_free_bytes = 63999}), 8);
  EXPECT_EQ(host.Frame(), 0) << "no retrace awaited, so nothing faded";
  EXPECT_EQ(pc::HeapLargestFreeBlock(), 63999u);
}

TEST(IntroSequenceTest, CreditsThatCannotBeWrittenEndTheRunWithTheWriteErrorNumber) {
  // The host refuses the text but is otherwise normal, so the run goes through all its phases and
  // fails only when it prints the credits.
  struct NoOutputHost : RecordingHost {
    bool WriteStandardOutput(std::string_view) override { return false; }
  };
  NoOutputHost host;
  host.Type("x");
  EXPECT_EQ(RunIntro(host), 101);
}

TEST(IntroSequenceTest, StarsDifferFromRunToRunWithTheClock) {
  std::array<Star, kStarCount> first{};
  for (pc::Micros start : {pc::Micros{0}, pc::Micros{987654}}) {
    RecordingHost host;
    host.StartClockAt(start);
    // The key is placed relative to the starting frame, so both runs last equally long and a
    // difference in the stars cannot come from one having moved them further. 300 frames also
    // reach well past the fade-in's 127.
    host.TypeAt(pc::RetraceStart(pc::FrameAt(start) + 300), "x");
    ASSERT_EQ(RunIntro(host), 0);
    if (start == 0) {
      // Stars is shared by both runs, so the first result has to be copied before the second run
      // overwrites it.
      first = Stars;
    } else {
      const auto same = [](const Star& a, const Star& b) {
        return a.X == b.X && a.Y == b.Y && a.Colour == b.Colour;
      };
      EXPECT_FALSE(std::equal(first.begin(), first.end(), Stars.begin(), same));
    }
  }
}

TEST(LoadAssetsTest, FillsTheWorkingPlacesShowsThePaletteAndBlanksTheScrollBand) {
  RecordingHost host;
  pc::Boot(host);
  // LoadAssets needs these in place first: graphics mode for the palette registers, the page that
  // receives the picture, and a font buffer big enough for all glyphs. In this test a vector
  // stands in for the heap block.
  SetVideoMode(0x13);
  ASSERT_FALSE(AllocVirtualScreen());
  std::vector<std::uint8_t> font(kFontBlockBytes);
  FontBuffer = font.data();

  LoadAssets();

  EXPECT_TRUE(
      std::equal(PictureData.begin(), PictureData.begin() + kBandStart, VirtualScreen().begin()));
  EXPECT_TRUE(std::all_of(VirtualScreen().begin() + kBandStart, VirtualScreen().end(),
                          [](std::uint8_t pixel) { return pixel == 0; }));
  EXPECT_TRUE(std::equal(PaletteData.begin(), PaletteData.end(), WorkPalette.begin()));
  EXPECT_TRUE(std::equal(PaletteData.begin(), PaletteData.end(), SavedPalette.begin()));
  EXPECT_TRUE(std::equal(PaletteData.begin(), PaletteData.end(), pc::Vga().dac.begin()));
  EXPECT_TRUE(std::equal(FontData.begin(), FontData.end(), font.begin()));
  for (std::uint8_t pixel : Screen()) ASSERT_EQ(pixel, 0) << "the screen itself is untouched";
}

TEST(ScrollMessageTest, Is192CharactersThatAllHaveDrawnGlyphsAndLoopsOnABlank) {
  EXPECT_EQ(ScrollMessage.size(), 192u);
  for (char ch : ScrollMessage) {
    const int code = static_cast<std::uint8_t>(ch);
    ASSERT_GE(code, 32);
    ASSERT_LE(code, 93);
    // A space may have an empty glyph. For every other character one non-zero byte among its 256
    // is enough to count as drawn.
    if (ch == ' ') continue;
    const auto glyph = FontData.begin() + (code - 32) * 256;
    EXPECT_TRUE(std::any_of(glyph, glyph + 256, [](std::uint8_t pixel) { return pixel != 0; }))
        << "'" << ch << "' would scroll as a blank";
  }
  EXPECT_NE(ScrollMessage.find("  #.  "), std::string_view::npos) << "the smiling face";
  EXPECT_TRUE(ScrollMessage.ends_with(". . . -LOOP- . . . "));
}

}  // namespace
