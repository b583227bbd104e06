// The terminal's current colours and attributes as the presenter last set them, and the SGR
// sequence that takes them to a cell's look (pc/present/terminal/cell_looks.h), in the codes of the
// terminal's colour depth. Depth 8 and no colour use only SGR 0, 1, 7, 30-37 and 40-47, which
// every PC-ANSI terminal knows; leaving bold or reverse video takes an SGR 0 and the colours again.
#pragma once

#include <cstdint>
#include <string>

#include "pc/present/terminal/cell_looks.h"
#include "pc/present/terminal/terminal_capabilities.h"

namespace pc {

// Appends the number in decimal digits, as control sequences take their parameters.
void AppendNumber(std::string& out, unsigned value);

class SgrPen {
 public:
  explicit SgrPen(ColourDepth depth) : depth_(depth) {}

  // The terminal's state is unknown (it was reset, or something else wrote to it).
  void Forget();

  // Whether a cell in these colour codes is drawn as it should be without an SGR.
  bool Draws(std::uint32_t fg, std::uint32_t bg) const {
    return (fg == kAnyColour || fg == fg_) && (bg == kAnyColour || bg == bg_);
  }

  // Appends the SGR that makes it draw in these codes, if any is needed.
  void Set(std::uint32_t fg, std::uint32_t bg, std::string& out);

 private:
  static constexpr std::uint32_t kUnknown = 0xFFFFFFFF;

  struct Sequence;  // an SGR being written

  // Each adds its parameters to the sequence.
  void SetExtended(std::uint32_t fg, std::uint32_t bg, Sequence& out);
  void SetEightColours(std::uint32_t fg, std::uint32_t bg, Sequence& out);
  void SetMonochrome(std::uint32_t fg, std::uint32_t bg, Sequence& out);

  ColourDepth depth_;
  std::uint32_t fg_ = kUnknown;  // code of the colour or attribute set, as CellLook has it
  std::uint32_t bg_ = kUnknown;
  bool attributes_known_ = false;  // bold and reverse are as below (after an SGR 0)
  bool bold_ = false;
  bool reverse_ = false;
};

}  // namespace pc
