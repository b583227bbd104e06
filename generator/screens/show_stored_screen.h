// Shows one of the stored crunched screens as a full-screen backdrop, the way every screen that
// has one begins.
#pragma once

#include <cstdint>
#include <span>

// Sets the background to black (the foreground stays), clears the screen (cursor to row 1,
// column 1) and decodes the whole screen into the cells from cell 0. The console's cursor and
// colour are otherwise untouched.
void ShowStoredScreen(std::span<const std::uint8_t> screen);
