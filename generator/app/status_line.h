// The status line at the bottom of the menu screen: a magenta rule along row 23 with a key help
// on it, which the menu and the info viewer each write while they wait for keys.
#pragma once

#include <string_view>

// Where both key helps start on the rule.
inline constexpr int kStatusHelpColumn = 47;

// Covers columns 45 to 77 of row 23 with a magenta rule, then writes the markup message from the
// given column of that row.
void ShowStatusLine(int column, std::string_view message);
