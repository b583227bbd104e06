// Key presses on a desktop - the SDL window, and any host whose keys come named the same way -
// as DOS keys. Typed characters come from the desktop's text input (UTF-8, decoded like the
// terminal's); this maps the presses that type nothing there: the cursor block and function keys
// (extended keys with their scan code, modifiers included), Enter, Esc, Backspace and Tab as their
// characters, Ctrl+letter as its control code, Alt+letter, digit, - and = as the extended keys the
// PC's keyboard BIOS gives them, and Ctrl+C and Ctrl+Break as the break request. Two presses
// belong to the host's window itself and never reach the program: Alt+Enter (fullscreen) and F12
// (a screenshot).
//
// Keys are named by their USB HID keyboard usage, which is what SDL's scancodes are, so the table
// is plain data that tests and other hosts read without SDL; letters by the layout's lower-case
// letter, which is SDL's keycode for them. The digit row and - and = go by their place, as on the
// PC.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "pc/keyboard/extended_key.h"
#include "pc/keyboard/key_event.h"

namespace pc {

// USB HID keyboard usages of the keys mapped here.
inline constexpr int kUsbDigit1 = 30;  // through 9 at 38, then 0 at 39
inline constexpr int kUsbDigit0 = 39;
inline constexpr int kUsbEnter = 40;
inline constexpr int kUsbEscape = 41;
inline constexpr int kUsbBackspace = 42;
inline constexpr int kUsbTab = 43;
inline constexpr int kUsbMinus = 45;
inline constexpr int kUsbEquals = 46;
inline constexpr int kUsbF1 = 58;   // through F12 at 69
inline constexpr int kUsbF12 = 69;
inline constexpr int kUsbPause = 72;  // Pause, which is Break with Ctrl
inline constexpr int kUsbInsert = 73;
inline constexpr int kUsbHome = 74;
inline constexpr int kUsbPageUp = 75;
inline constexpr int kUsbDelete = 76;
inline constexpr int kUsbEnd = 77;
inline constexpr int kUsbPageDown = 78;
inline constexpr int kUsbRight = 79;
inline constexpr int kUsbLeft = 80;
inline constexpr int kUsbDown = 81;
inline constexpr int kUsbUp = 82;
inline constexpr int kUsbKeypadEnter = 88;
inline constexpr int kUsbKeypad1 = 89;  // through keypad 9 at 97
inline constexpr int kUsbKeypad0 = 98;
inline constexpr int kUsbKeypadPeriod = 99;

struct DesktopKeyPress {
  int usage = 0;              // the key's USB HID usage (SDL_Scancode)
  std::int32_t keycode = 0;   // what the layout makes of it (SDL_Keycode): 'a'..'z' for letters
  KeyModifiers modifiers{};
  bool num_lock = false;
};

namespace desktop_keys_detail {

inline std::optional<ExtendedKey> CursorBlockKey(int usage) {
  switch (usage) {
    case kUsbUp: return ExtendedKey::Up;
    case kUsbDown: return ExtendedKey::Down;
    case kUsbLeft: return ExtendedKey::Left;
    case kUsbRight: return ExtendedKey::Right;
    case kUsbHome: return ExtendedKey::Home;
    case kUsbEnd: return ExtendedKey::End;
    case kUsbPageUp: return ExtendedKey::PageUp;
    case kUsbPageDown: return ExtendedKey::PageDown;
    case kUsbInsert: return ExtendedKey::Insert;
    case kUsbDelete: return ExtendedKey::Delete;
    default: return std::nullopt;
  }
}

// The keypad's digits and point are the cursor block while Num Lock is off, as on the PC.
inline std::optional<ExtendedKey> KeypadKey(int usage) {
  switch (usage) {
    case kUsbKeypad1: return ExtendedKey::End;
    case kUsbKeypad1 + 1: return ExtendedKey::Down;
    case kUsbKeypad1 + 2: return ExtendedKey::PageDown;
    case kUsbKeypad1 + 3: return ExtendedKey::Left;
    case kUsbKeypad1 + 5: return ExtendedKey::Right;
    case kUsbKeypad1 + 6: return ExtendedKey::Home;
    case kUsbKeypad1 + 7: return ExtendedKey::Up;
    case kUsbKeypad1 + 8: return ExtendedKey::PageUp;
    case kUsbKeypad0: return ExtendedKey::Insert;
    case kUsbKeypadPeriod: return ExtendedKey::Delete;
    default: return std::nullopt;
  }
}

inline KeyEvent Character(std::uint8_t code) { return {KeyEvent::Kind::Character, code}; }

// The scan code the keyboard BIOS gives for Alt with the key: the letters row by row (Q-P from
// 16, A-L from 30, Z-M from 44), 1-9 and 0 from 120, then - and =.
inline std::optional<std::uint8_t> AltScanCode(const DesktopKeyPress& press) {
  struct LetterRow {
    std::string_view letters;
    std::uint8_t first_code;
  };
  constexpr LetterRow kRows[] = {{"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}};
  for (const LetterRow& row : kRows) {
    const std::size_t place = row.letters.find(static_cast<char>(press.keycode));
    if (press.keycode > 0 && press.keycode < 128 && place != std::string_view::npos) {
      return static_cast<std::uint8_t>(row.first_code + place);
    }
  }
  if (press.usage >= kUsbDigit1 && press.usage <= kUsbDigit0) {
    return static_cast<std::uint8_t>(120 + press.usage - kUsbDigit1);
  }
  if (press.usage == kUsbMinus) return 130;
  if (press.usage == kUsbEquals) return 131;
  return std::nullopt;
}

}  // namespace desktop_keys_detail

// What the window does itself with a press, before the program could see it.
enum class WindowCommand {
  kNone,              // the press is the program's
  kToggleFullscreen,  // Alt+Enter
  kScreenshot,        // F12 alone
};

inline WindowCommand WindowCommandOf(const DesktopKeyPress& press) {
  const std::uint8_t bits = press.modifiers.bits;
  if ((bits & KeyModifiers::kAlt) != 0 && (bits & KeyModifiers::kCtrl) == 0 &&
      (press.usage == kUsbEnter || press.usage == kUsbKeypadEnter)) {
    return WindowCommand::kToggleFullscreen;
  }
  if (bits == 0 && press.usage == kUsbF12) return WindowCommand::kScreenshot;
  return WindowCommand::kNone;
}

// The DOS key of a press, or nothing when the press types a character through text input (or
// is no key a DOS program knows). With Alt held, a letter, digit, - or = is its Alt key and types
// nothing: the window host drops the text input that follows such a press.
inline std::optional<KeyEvent> MapDesktopKeyPress(const DesktopKeyPress& press) {
  using namespace desktop_keys_detail;
  const bool ctrl = press.modifiers.bits & KeyModifiers::kCtrl;
  if (press.modifiers.bits & KeyModifiers::kAlt) {
    if (const std::optional<std::uint8_t> code = AltScanCode(press)) {
      return KeyEvent{KeyEvent::Kind::Extended, *code};
    }
  }
  std::optional<ExtendedKey> key = CursorBlockKey(press.usage);
  if (!key && !press.num_lock) key = KeypadKey(press.usage);
  if (!key && press.usage >= kUsbF1 && press.usage < kUsbF1 + 12) {
    key = static_cast<ExtendedKey>(static_cast<int>(ExtendedKey::F1) + press.usage - kUsbF1);
  }
  if (key) return KeyEvent{KeyEvent::Kind::Extended, DosScanCode(*key, press.modifiers)};

  switch (press.usage) {
    case kUsbEnter:
    case kUsbKeypadEnter: return Character(13);
    case kUsbEscape: return Character(27);
    case kUsbBackspace: return Character(8);
    case kUsbTab:
      if (press.modifiers.bits & KeyModifiers::kShift) {
        return KeyEvent{KeyEvent::Kind::Extended, kShiftTabScanCode};
      }
      return Character(9);
    default: break;
  }
  if (ctrl && press.usage == kUsbPause) return KeyEvent{KeyEvent::Kind::Break, 0};
  if (ctrl && press.keycode >= 'a' && press.keycode <= 'z') {
    if (press.keycode == 'c') return KeyEvent{KeyEvent::Kind::Break, 0};
    return Character(static_cast<std::uint8_t>(press.keycode - 'a' + 1));
  }
  return std::nullopt;
}

}  // namespace pc
