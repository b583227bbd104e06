// The one-line editor of the forms: it shows an answer where the caller put the cursor, appends
// typed characters at the end, rubs them out from the end with Backspace and returns the text on
// Enter. No cursor movement inside the text, no insert mode, no cancel.
#pragma once

#include <cstdint>
#include <string>

// The editor's key loop on its own, from the text already on screen behind the cursor: reads
// keys until Enter (13). Backspace (8) rubs out the last character (8, blank, 8 through the
// console) unless the text is empty; a code of 32 or above is written and appended while the
// text is shorter than limit; every other code is ignored, so an extended key's 0 is dropped and
// its scan code typed. With animate, the idle animation runs before every key read. Sets no
// colour and no cursor shape.
std::string ReadLineKeys(std::string text, std::uint8_t limit, bool animate);

// Edits current in place: shows the cursor, writes current in white on the caller's background,
// runs ReadLineKeys with the idle animation, hides the cursor and returns the edited text. The
// caller puts the cursor on the answer area's first column and sets the background first. A
// current longer than limit is kept whole until Backspace shortens it.
std::string EditLine(const std::string& current, std::uint8_t limit);
