// The main menu; see main_menu.h.
#include "generator/app/main_menu.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "generator/app/info_viewer.h"
#include "generator/app/personal_form.h"
#include "generator/app/skill_form.h"
#include "generator/app/status_line.h"
#include "generator/console/console.h"
#include "generator/console/cp437_text.h"
#include "generator/console/idle_animation.h"
#include "generator/console/markup.h"
#include "generator/screens/show_stored_screen.h"
#include "generator/screens/stored_screens.h"

namespace {

// The values double as 1-based positions in kEntries, so the enum and the table must keep the same
// order.
enum MenuEntry : std::uint8_t {
  kInfoFile = 1,
  kPersonalInfoform = 2,
  kSkillInfoform = 3,
  kExit = 4
};

// Each entry is padded with two blanks on either side; its first and last cells hold the markers.
struct EntryLayout {
  const char* text;
  int row;
  int left_marker_column;
  int right_marker_column;
};

// The right marker column is the left one plus the visible width minus 1, with colour codes not
// counted: "Info File" has 9 letters and 4 blanks, so 49 + 13 - 1 = 61. Changing a text means
// recomputing its columns.
constexpr std::array<EntryLayout, 4> kEntries = {{
    {"  {5}Info File  ", 13, 49, 61},
    {"  {5}Personal Infoform  ", 14, 45, 65},
    {"  {5}Skill Infoform  ", 15, 47, 64},
    {"  {5}Exit  ", 16, 51, 58},
}};

constexpr int kStatusWordsColumn = 65;
constexpr std::uint8_t kHighlightColour = 13;
constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kUp = 72;
constexpr std::uint8_t kDown = 80;

void WriteMarkupAt(int column, int row, std::string_view utf8) {
  MoveCursor(column, row);
  WriteMarkup(Markup(utf8));
}

// Sets no colour, so the words take the one left by the label written before them. " Filled" is
// four cells shorter than " Not Filled" and erases nothing beyond itself, so a changed flag needs
// the stored screen drawn again first, as ShowMenuScreen does.
void WriteStatusWords(int row, bool filled) {
  MoveCursor(kStatusWordsColumn, row);
  if (!filled) WriteText(" Not");
  WriteText(" Filled");
}

// Takes an entry from 1 to 4. It does not remove the markers of another entry; callers draw the
// items first, whose outer blanks overwrite them.
void DrawHighlight(std::uint8_t entry) {
  const EntryLayout& layout = kEntries[entry - 1];
  SetTextColour(kHighlightColour);
  MoveCursor(layout.left_marker_column, layout.row);
  WriteText(Cp437("»"));
  MoveCursor(layout.right_marker_column, layout.row);
  WriteText(Cp437("«"));
}

void ShowMenuHelp() {
  ShowStatusLine(kStatusHelpColumn,
                 Markup(" {5}[{F}↑{5}] {D}UP, {5}[{F}↓{5}] {D}DOWN, {5}[{F}CR{5}] {D}SELECT "));
}

// The whole menu screen afresh, as at the start and after each form.
void ShowMenuScreen(bool personal_filled, bool skill_filled, std::uint8_t selected) {
  // The stored screen has to come first, as the items, help and markers are written on top of it.
  ShowStoredScreen(MainMenuScreen);
  DrawMenuItems(personal_filled, skill_filled);
  ShowMenuHelp();
  DrawHighlight(selected);
}

// Shows a form's stored screen and starts its idle animation afresh.
void PrepareForm(std::span<const std::uint8_t> screen) {
  ShowStoredScreen(screen);
  ResetIdleAnimation();
}

}  // namespace

void DrawMenuItems(bool personal_filled, bool skill_filled) {
  WriteMarkupAt(49, 11, "{5}♦ M{D}A{F}IN ME{D}N{5}U ♦");
  for (const EntryLayout& entry : kEntries)
    WriteMarkupAt(entry.left_marker_column, entry.row, entry.text);
  WriteMarkupAt(50, 18, "-─────────--");
  WriteMarkupAt(35, 20, "{5}Personal Infoform [{D}Mandatory{5}]: ");
  WriteMarkupAt(38, 21, "{5}Skill Infoform [{D}Mandatory{5}]: ");
  WriteStatusWords(20, personal_filled);
  WriteStatusWords(21, skill_filled);
}

void MainMenu() {
  bool personal_filled = false;
  bool skill_filled = false;
  std::uint8_t selected = kInfoFile;
  ShowMenuScreen(personal_filled, skill_filled, selected);
  for (;;) {
    std::uint8_t key = ReadKey();
    if (key == 0) {
      // Only an extended code moves the selection, and the bounds keep it within 1 to 4. A plain
      // "P" or "H" has the same code as Down or Up, so it passes the test below but merely redraws
      // the menu in place.
      key = ReadKey();
      if (key == kDown && selected < kExit) ++selected;
      if (key == kUp && selected > kInfoFile) --selected;
    }
    if (key != kEnter && key != kUp && key != kDown) continue;
    // Redrawing the entries before the highlight wipes the markers from the previous selection.
    DrawMenuItems(personal_filled, skill_filled);
    DrawHighlight(selected);
    if (key != kEnter) continue;
    switch (selected) {
      case kInfoFile:
        ShowInfoFile();
        // The viewer cleared only part of the screen, so the items and highlight are enough here;
        // the stored screen is not needed.
        DrawMenuItems(personal_filled, skill_filled);
        DrawHighlight(kInfoFile);
        break;
      case kPersonalInfoform:
        PrepareForm(PersonalFormScreen);
        PersonalForm();
        // Set whenever the form returns, even if every answer was left empty.
        personal_filled = true;
        ShowMenuScreen(personal_filled, skill_filled, kPersonalInfoform);
        break;
      case kSkillInfoform:
        PrepareForm(SkillFormScreen);
        SkillForm();
        skill_filled = true;
        ShowMenuScreen(personal_filled, skill_filled, kSkillInfoform);
        break;
      // Reached only with kExit, because selected stays within 1 to 4. The filled flags are not
      // consulted.
      default:
        return;
    }
    // Needed after the info viewer, which put its own key help on the status line.
    ShowMenuHelp();
  }
}
