// The marker-and-edit loop that both forms run over their fields: Up and Down (extended keys
// only) move the "»" marker without wrapping, Enter edits the selected answer with the line
// editor, Escape leaves. The idle animation runs before every key read.
#pragma once

#include <array>
#include <span>
#include <string>

#include "generator/app/application.h"

// One answer's place on its form: the marker cell (the screen's middle dot) and the longest
// answer, which is written from two columns right of the marker.
struct FormField {
  int row;
  int marker_column;
  std::uint8_t max_length;
};

// Runs the loop over the fields (one per answer, in order) from the first field until Escape.
// Every other key puts back the dark grey dot at the previous marker, draws "»" in white at the
// selected field's marker and, after an edit on Enter, redraws the whole answer in dark grey on
// light grey. Stored answers are shown only as their field is selected.
void RunFormFields(std::span<const FormField, kAnswerCount> fields,
                   std::array<std::string, kAnswerCount>& answers);
