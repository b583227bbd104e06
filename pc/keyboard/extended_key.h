// The PC's extended keys - the cursor block and the function keys - and the scan code a DOS
// program reads for each (after the 0 that announces an extended key), with Shift, Ctrl or Alt
// held; and the extended keys that Alt makes of the typing keys. Shared by every host that turns
// its own key names into DOS keys.
#pragma once

#include <cstdint>
#include <optional>

namespace pc {

enum class ExtendedKey : std::uint8_t {
  Up, Down, Left, Right, Home, End, PageUp, PageDown, Insert, Delete,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

// Bit values as a terminal counts them (its modifier parameter is 1 + these bits).
struct KeyModifiers {
  static constexpr std::uint8_t kShift = 1;
  static constexpr std::uint8_t kAlt = 2;
  static constexpr std::uint8_t kCtrl = 4;
  std::uint8_t bits = 0;
};

// The scan code of a key with its modifiers. As on the PC, Alt wins over Ctrl and Ctrl over
// Shift; a combination for which DOS has no code of its own gives the plain key's code.
std::uint8_t DosScanCode(ExtendedKey key, KeyModifiers modifiers);

// Shift+Tab, which DOS reports as an extended key of its own.
inline constexpr std::uint8_t kShiftTabScanCode = 15;

// The scan code DOS reads for Alt with a typing key, named by the character the key types
// without Shift (letters in either case): a letter, a digit or one of - = [ ] ; ' ` \ , . /.
// Nothing for any other character.
std::optional<std::uint8_t> AltScanCode(char key);

// Ctrl+@ (the terminal's byte 0), an extended key for DOS because 0 itself announces one.
inline constexpr std::uint8_t kCtrlAtScanCode = 3;

}  // namespace pc
