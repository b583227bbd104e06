// The info viewer; see info_viewer.h.
#include "generator/app/info_viewer.h"

#include <array>
#include <cstdint>
#include <string>

#include "generator/app/status_line.h"
#include "generator/console/console.h"
#include "generator/console/cp437_text.h"
#include "generator/console/markup.h"

namespace {

constexpr int kLineCount = 18;
constexpr int kWindowLines = 13;
constexpr int kWindowTop = 10;
// Window rows are 10 to 22, both inclusive: 10 + 13 - 1 = 22.
constexpr int kWindowBottom = kWindowTop + kWindowLines - 1;
constexpr int kWindowLeft = 31;
constexpr int kWindowRight = 79;
constexpr std::uint8_t kBlackOnBlack = 0x00;
constexpr std::uint8_t kEscape = 27;
constexpr std::uint8_t kUp = 72;
constexpr std::uint8_t kDown = 80;

// Line 2 carries no colour of its own: it is drawn in whatever colour the write before it left.
constexpr std::array<const char*, kLineCount> kInfoLines = {
    "  {F}KESTO{7} v1.2 was written in Pascal, with a",
    "sprinkle of assembly and a lot of coffee, by",
    "{F}Tarnwick {8}({F}zpx{8}/{F}mlt{8}){7}.",
    "",
    "{7}Here is a brief list of features:",
    "",
    "  {8}-{7} A seperate skill application form for every",
    "    {7}type of applicant.",
    "  {8}-{7} An interface that let's you edit your entries",
    "    {7}after you are done entering them.",
    "  {8}-{7} An option where you can specify the filename",
    "    {7}prefix based on your sig. initials.",
    "  {8}-{7} Flashy effects here and there :) ...",
    "",
    "{7}Send your comments and ideas over the {F}Internet",
    "{7}to this address: {F}tarnwick@vellmarsh.example",
    "",
    "{7}Later!",
};

// Clears through last_row inclusive, from column 31 rightwards, so whatever stands in columns 1 to
// 30 is left alone.
void ClearWindowRows(int last_row) {
  for (int row = kWindowTop; row <= last_row; ++row) {
    MoveCursor(kWindowLeft, row);
    ClearToEndOfRow();
  }
}

// Writes line number (1-based) at the start of a window row.
void WriteInfoLine(int row, int number) {
  // Neither pads nor clears, so the row must already be blank. Numbers run from 1 to 18; 0 or 19
  // would index outside kInfoLines.
  MoveCursor(kWindowLeft, row);
  WriteMarkup(Markup(kInfoLines[number - 1]));
}

}  // namespace

void ShowInfoFile() {
  ClearWindowRows(kWindowBottom - 1);
  ShowStatusLine(kStatusHelpColumn,
                 Markup(" {5}[{F}↑{5}] {D}UP, {5}[{F}↓{5}] {D}DOWN, {5}[{F}ESC{5}] {D}EXIT {F}"));
  int top = 1;
  for (int i = 1; i <= kWindowLines; ++i) WriteInfoLine(kWindowTop + i - 1, i);
  for (;;) {
    std::uint8_t key = ReadKey();
    // Drops the extended key's leading 0, so both forms of a key meet the same tests below.
    if (key == 0) key = ReadKey();
    // Taken before top moves, so bottom + 1 is the line that Down uncovers. From top 1 it is 13;
    // at top 6 it reaches 18 and Down does nothing more.
    const int bottom = top + kWindowLines - 1;
    if (key == kDown && bottom < kLineCount) {
      ++top;
      // The scroll comes first: it moves the twelve lines that stay and frees one row, the only
      // one then written.
      ScrollUp(kWindowLeft, kWindowTop, kWindowRight, kWindowBottom, kBlackOnBlack);
      WriteInfoLine(kWindowBottom, bottom + 1);
    } else if (key == kUp && top > 1) {
      --top;
      ScrollDown(kWindowLeft, kWindowTop, kWindowRight, kWindowBottom, kBlackOnBlack);
      WriteInfoLine(kWindowTop, top);
    } else if (key == kEscape) {
      break;
    }
  }
  // Row 22 is included this time, since text has been there. The menu items are gone too, and
  // MainMenu redraws them on return.
  ClearWindowRows(kWindowBottom);
}
