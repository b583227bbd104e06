// The line editor; see line_editor.h.
#include "generator/console/line_editor.h"

#include "generator/console/console.h"
#include "generator/console/idle_animation.h"

namespace {

constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kFirstPrintable = 32;
constexpr std::uint8_t kWhite = 15;

}  // namespace

std::string ReadLineKeys(std::string text, std::uint8_t limit, bool animate) {
  for (;;) {
    // Comes back once a key is waiting. The animation changes cells directly, so the cursor and
    // the typing colour stay as they were.
    if (animate) IdleAnimation();
    const std::uint8_t key = ReadKey();
    if (key == kEnter) return text;
    if (key == kBackspace) {
      if (!text.empty()) {
        // Backspace only moves the cursor, so a blank covers the character and a second backspace
        // returns to its place.
        WriteText("\b \b");
        text.pop_back();
      }
    } else if (key >= kFirstPrintable && text.size() < limit) {
      WriteChar(key);
      text += static_cast<char>(key);
    }
  }
}

std::string EditLine(const std::string& current, std::uint8_t limit) {
  SetCursorShape(pc::kCursorVisible);
  SetTextColour(kWhite);
  WriteText(current);
  // The text just written leaves the cursor behind its last character, where ReadLineKeys expects
  // it.
  std::string edited = ReadLineKeys(current, limit, true);
  SetCursorShape(pc::kCursorHidden);
  return edited;
}
