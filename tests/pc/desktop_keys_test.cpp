// Key presses in the SDL2 window as DOS keys.
#include "pc/keyboard/desktop_keys.h"

#include <gtest/gtest.h>

namespace {

using Kind = pc::KeyEvent::Kind;
constexpr std::uint8_t kShift = pc::KeyModifiers::kShift;
constexpr std::uint8_t kCtrl = pc::KeyModifiers::kCtrl;
constexpr std::uint8_t kAlt = pc::KeyModifiers::kAlt;

TEST(DesktopKeysTest, MapsPressesThatTypeNoText) {
  struct Case {
    int usage;
    std::int32_t keycode;
    std::uint8_t modifiers;
    bool num_lock;
    std::optional<pc::KeyEvent> expected;
  };
  const auto extended = [](std::uint8_t code) { return pc::KeyEvent{Kind::Extended, code}; };
  const auto character = [](std::uint8_t code) { return pc::KeyEvent{Kind::Character, code}; };
  const Case cases[] = {
      {pc::kUsbUp, 0, 0, true, extended(72)},
      {pc::kUsbDown, 0, 0, true, extended(80)},
      {pc::kUsbLeft, 0, 0, true, extended(75)},
      {pc::kUsbRight, 0, 0, true, extended(77)},
      {pc::kUsbHome, 0, 0, true, extended(71)},
      {pc::kUsbEnd, 0, 0, true, extended(79)},
      {pc::kUsbPageUp, 0, 0, true, extended(73)},
      {pc::kUsbPageDown, 0, 0, true, extended(81)},
      {pc::kUsbInsert, 0, 0, true, extended(82)},
      {pc::kUsbDelete, 0, 0, true, extended(83)},
      {pc::kUsbF1, 0, 0, true, extended(59)},
      {pc::kUsbF1 + 9, 0, 0, true, extended(68)},
      {pc::kUsbF1 + 10, 0, 0, true, extended(133)},
      {pc::kUsbF1 + 11, 0, 0, true, extended(134)},
      // Modifiers give the DOS codes of the combinations.
      {pc::kUsbF1, 0, kShift, true, extended(84)},
      {pc::kUsbLeft, 0, kCtrl, true, extended(115)},
      {pc::kUsbF1 + 11, 0, kAlt, true, extended(140)},
      // Keys that are characters for DOS but type no text in the window.
      {pc::kUsbEnter, '\r', 0, true, character(13)},
      {pc::kUsbKeypadEnter, 0, 0, true, character(13)},
      {pc::kUsbEscape, 27, 0, true, character(27)},
      {pc::kUsbBackspace, 8, 0, true, character(8)},
      {pc::kUsbTab, 9, 0, true, character(9)},
      {pc::kUsbTab, 9, kShift, true, extended(15)},
      // Control letters by the layout's letter, not the key's place.
      {20, 'a', kCtrl, true, character(1)},
      {29, 'z', kCtrl, true, character(26)},
      {6, 'c', kCtrl, true, pc::KeyEvent{Kind::Break, 0}},
      {pc::kUsbPause, 0, kCtrl, true, pc::KeyEvent{Kind::Break, 0}},
      {pc::kUsbPause, 0, 0, true, std::nullopt},
      // The keypad is the cursor block without Num Lock, and digits (typed text) with it.
      {pc::kUsbKeypad1 + 7, 0, 0, false, extended(72)},
      {pc::kUsbKeypad1, 0, 0, false, extended(79)},
      {pc::kUsbKeypad1 + 8, 0, 0, false, extended(73)},
      {pc::kUsbKeypad0, 0, 0, false, extended(82)},
      {pc::kUsbKeypadPeriod, 0, 0, false, extended(83)},
      {pc::kUsbKeypad1 + 4, 0, 0, false, std::nullopt},
      {pc::kUsbKeypad1 + 7, 0, 0, true, std::nullopt},
      // Letters and digits arrive as text.
      {4, 'a', 0, true, std::nullopt},
      {4, 'a', kShift, true, std::nullopt},
      {30, '1', kCtrl, true, std::nullopt},
      // Alt with a letter (by the layout's letter), a digit, - or = (by the key's place) is the
      // PC's Alt key: Q-P from 16, A-L from 30, Z-M from 44, 1-9 and 0 from 120, then - and =.
      {20, 'q', kAlt, true, extended(16)},
      {19, 'p', kAlt, true, extended(25)},
      {4, 'a', kAlt, true, extended(30)},
      {15, 'l', kAlt, true, extended(38)},
      {29, 'z', kAlt, true, extended(44)},
      {16, 'm', kAlt, true, extended(50)},
      {4, 'q', kAlt, true, extended(16)},  // a French layout's Q where a US one has A
      {6, 'c', kAlt | kShift, true, extended(46)},
      {6, 'c', kAlt | kCtrl, true, extended(46)},  // Alt wins over Ctrl, as on the PC
      {pc::kUsbDigit1, '1', kAlt, true, extended(120)},
      {pc::kUsbDigit1 + 8, '9', kAlt, true, extended(128)},
      {pc::kUsbDigit0, '0', kAlt, true, extended(129)},
      {pc::kUsbDigit0, 224, kAlt, true, extended(129)},  // the French layout's digit row
      {pc::kUsbMinus, '-', kAlt, true, extended(130)},
      {pc::kUsbEquals, '=', kAlt, true, extended(131)},
      {pc::kUsbF1 + 3, 0, kAlt, true, extended(107)},
      // Alt with what has no Alt key of its own types nothing either; it is no key at all.
      {54, ',', kAlt, true, std::nullopt},
  };
  for (const Case& c : cases) {
    const pc::DesktopKeyPress press{c.usage, c.keycode, pc::KeyModifiers{c.modifiers}, c.num_lock};
    EXPECT_EQ(pc::MapDesktopKeyPress(press), c.expected)
        << "usage " << c.usage << " keycode " << c.keycode << " modifiers " << int{c.modifiers};
  }
}

TEST(DesktopKeysTest, AltEnterAndF12AloneAreTheWindowsOwn) {
  struct Case {
    int usage;
    std::uint8_t modifiers;
    pc::WindowCommand command;
  };
  const Case cases[] = {
      {pc::kUsbEnter, kAlt, pc::WindowCommand::kToggleFullscreen},
      {pc::kUsbKeypadEnter, kAlt, pc::WindowCommand::kToggleFullscreen},
      {pc::kUsbEnter, kAlt | kShift, pc::WindowCommand::kToggleFullscreen},
      {pc::kUsbEnter, kAlt | kCtrl, pc::WindowCommand::kNone},
      {pc::kUsbEnter, 0, pc::WindowCommand::kNone},
      {pc::kUsbF12, 0, pc::WindowCommand::kScreenshot},
      {pc::kUsbF12, kShift, pc::WindowCommand::kNone},  // Shift+F12 stays the program's key
      {pc::kUsbF12, kAlt, pc::WindowCommand::kNone},
      {pc::kUsbF1 + 10, 0, pc::WindowCommand::kNone},
  };
  for (const Case& c : cases) {
    const pc::DesktopKeyPress press{c.usage, 0, pc::KeyModifiers{c.modifiers}, true};
    EXPECT_EQ(pc::WindowCommandOf(press), c.command)
        << "usage " << c.usage << " modifiers " << int{c.modifiers};
  }
}

}  // namespace
