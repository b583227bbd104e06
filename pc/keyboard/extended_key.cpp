// DOS scan codes of the extended keys; see extended_key.h.
#include "pc/keyboard/extended_key.h"

#include <array>
#include <string_view>

namespace pc {
namespace {

// The codes a DOS program reads for one key; 0 where DOS has none for that modifier.
struct ScanCodes {
  std::uint8_t plain;
  std::uint8_t shift;
  std::uint8_t ctrl;
  std::uint8_t alt;
};

// In the order of ExtendedKey.
constexpr std::array<ScanCodes, 22> kScanCodes = {{
    {72, 0, 141, 152},   // Up
    {80, 0, 145, 160},   // Down
    {75, 0, 115, 155},   // Left
    {77, 0, 116, 157},   // Right
    {71, 0, 119, 151},   // Home
    {79, 0, 117, 159},   // End
    {73, 0, 132, 153},   // PageUp
    {81, 0, 118, 161},   // PageDown
    {82, 0, 146, 162},   // Insert
    {83, 0, 147, 163},   // Delete
    {59, 84, 94, 104},   // F1
    {60, 85, 95, 105},   // F2
    {61, 86, 96, 106},   // F3
    {62, 87, 97, 107},   // F4
    {63, 88, 98, 108},   // F5
    {64, 89, 99, 109},   // F6
    {65, 90, 100, 110},  // F7
    {66, 91, 101, 111},  // F8
    {67, 92, 102, 112},  // F9
    {68, 93, 103, 113},  // F10
    {133, 135, 137, 139},  // F11
    {134, 136, 138, 140},  // F12
}};

// Alt with a typing key, as the enhanced keyboard's BIOS reports it. The keys of the three letter
// rows give their own scan codes, counted along the row; the digit row gives 120 and up.
//   digit row   1 2 3 4 5 6 7 8 9 0 - =       120 121 122 123 124 125 126 127 128 129 130 131
//   top row     q w e r t y u i o p [ ]        16  17  18  19  20  21  22  23  24  25  26  27
//   home row    a s d f g h j k l ; ' `        30  31  32  33  34  35  36  37  38  39  40  41
//   bottom row  \ z x c v b n m , . /          43  44  45  46  47  48  49  50  51  52  53
struct AltRow {
  std::string_view keys;
  std::uint8_t first_scan_code;
};
constexpr AltRow kAltRows[] = {
    {"1234567890-=", 120},
    {"qwertyuiop[]", 16},
    {"asdfghjkl;'`", 30},
    {"\\zxcvbnm,./", 43},
};

}  // namespace

std::optional<std::uint8_t> AltScanCode(char key) {
  const char lower = key >= 'A' && key <= 'Z' ? static_cast<char>(key - 'A' + 'a') : key;
  for (const AltRow& row : kAltRows) {
    if (const std::size_t at = row.keys.find(lower); at != std::string_view::npos) {
      return static_cast<std::uint8_t>(row.first_scan_code + at);
    }
  }
  return std::nullopt;
}

std::uint8_t DosScanCode(ExtendedKey key, KeyModifiers modifiers) {
  const ScanCodes& codes = kScanCodes[static_cast<std::size_t>(key)];
  const std::uint8_t bits = modifiers.bits;
  const std::uint8_t held = (bits & KeyModifiers::kAlt)     ? codes.alt
                            : (bits & KeyModifiers::kCtrl)  ? codes.ctrl
                            : (bits & KeyModifiers::kShift) ? codes.shift
                                                            : codes.plain;
  return held != 0 ? held : codes.plain;
}

}  // namespace pc
