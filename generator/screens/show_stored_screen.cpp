// Clearing and decoding a stored screen; see show_stored_screen.h.
#include "generator/screens/show_stored_screen.h"

#include "generator/console/console.h"
#include "generator/screens/uncrunch_screen.h"

void ShowStoredScreen(std::span<const std::uint8_t> screen) {
  SetBackgroundColour(0);
  ClearScreen();
  UncrunchScreen(screen, ScreenCells(), 0, static_cast<std::uint16_t>(screen.size()));
}
