// The forms' key loop; see form_fields.h.
#include "generator/app/form_fields.h"

#include "generator/console/console.h"
#include "generator/console/idle_animation.h"
#include "generator/console/line_editor.h"
#include "generator/console/markup.h"

namespace {

// Moves a marker over the fields and edits the selected answer in place, redrawing after each key
// other than Escape. Between keys the cursor rests on the drawn marker, and the redraw relies on
// that to find the cell it must restore. Edits go straight into the caller's array, so Escape
// discards nothing already entered.
constexpr std::uint8_t kLightGrey = 7;
constexpr std::uint8_t kWhite = 15;
constexpr std::uint8_t kDarkGrey = 8;
constexpr std::uint8_t kMarker = 0xAF;  // »
constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEscape = 27;
constexpr std::uint8_t kUp = 72;
constexpr std::uint8_t kDown = 80;

int AnswerColumn(const FormField& field) { return field.marker_column + 2; }

}  // namespace

void RunFormFields(std::span<const FormField, kAnswerCount> fields,
                   std::array<std::string, kAnswerCount>& answers) {
  SetBackgroundColour(kLightGrey);
  SetTextColour(kWhite);
  std::size_t selected = 0;
  MoveCursor(fields[selected].marker_column, fields[selected].row);
  WriteChar(kMarker);
  // Writing the marker moved the cursor on; it returns so that the first redraw hits this cell.
  MoveCursor(fields[selected].marker_column, fields[selected].row);
  for (;;) {
    IdleAnimation();
    std::uint8_t key = ReadKey();
    if (key == 0) {
      key = ReadKey();
      if (key == kUp && selected > 0) --selected;
      if (key == kDown && selected + 1 < fields.size()) ++selected;
    }
    if (key == kEscape) return;

    const FormField& field = fields[selected];
    SetTextColour(kDarkGrey);
    // The selection may have changed already, but the cursor is still on the old marker, so the
    // dot must be written before any move.
    WriteChar(kMiddleDot);
    SetTextColour(kWhite);
    MoveCursor(field.marker_column, field.row);
    WriteChar(kMarker);
    MoveCursor(AnswerColumn(field), field.row);
    std::string& answer = answers[selected];
    if (key == kEnter) answer = EditLine(answer, field.max_length);
    SetTextColour(kDarkGrey);
    MoveCursor(AnswerColumn(field), field.row);
    WriteText(answer);
    MoveCursor(field.marker_column, field.row);
  }
}
