// Cells -> looks in the terminal's colours; see cell_looks.h.
#include "pc/present/terminal/cell_looks.h"

#include <algorithm>
#include <span>

#include "pc/present/terminal/xterm_colours.h"
#include "pc/text/text_palette.h"

namespace pc {
namespace {

// Light enough to show as lit on a terminal without colour: light blue is, brown is not (by
// brightness as the eye weighs the components).
bool Lit(Rgb colour) { return 2 * colour.r + 5 * colour.g + colour.b >= 800; }

// The bright VGA colours (all but dark grey) have a full component.
bool Bright(Rgb colour) { return std::max({colour.r, colour.g, colour.b}) >= 0xF0; }

constexpr bool IsHalfBlock(std::uint8_t character) {
  return character >= kLowerHalfBlock && character <= kUpperHalfBlock;  // ▄ ▌ ▐ ▀
}

constexpr std::uint32_t Packed(Rgb colour) {
  return (std::uint32_t{colour.r} << 16) | (std::uint32_t{colour.g} << 8) | colour.b;
}

}  // namespace

CellLooks::CellLooks(ColourDepth depth) : depth_(depth) {
  const std::span<const Rgb> text_palette(kTextPalette);
  switch (depth) {
    case ColourDepth::k256: palette_ = std::make_unique<NearestColour>(XtermFixedColours()); break;
    case ColourDepth::k16: palette_ = std::make_unique<NearestColour>(text_palette); break;
    case ColourDepth::k8: palette_ = std::make_unique<NearestColour>(text_palette); break;
    case ColourDepth::kNone:
    case ColourDepth::k24Bit: break;
  }
}

std::uint32_t CellLooks::Foreground(Rgb colour) {
  switch (depth_) {
    case ColourDepth::k24Bit: return Packed(colour);
    case ColourDepth::k256: return kXtermFirstFixedColour + palette_->Nearest(colour);
    default: return palette_->Nearest(colour);
  }
}

// With eight colours a bright background is shown as its plain twin, as a PC does when the
// attribute's top bit means blink: light blue as blue, dark grey as black.
std::uint32_t CellLooks::Background(Rgb colour) {
  if (depth_ == ColourDepth::k8) return palette_->Nearest(colour) & 7;
  return Foreground(colour);
}

CellLook CellLooks::Look(const GridCell& cell) {
  if (depth_ == ColourDepth::kNone) return MonochromeLook(cell);
  const std::uint32_t bg = Background(cell.bg);
  if (IsBlankCharacter(cell.character)) return {' ', kAnyColour, bg};
  const std::uint32_t fg = Foreground(cell.fg);
  if (cell.character == kFullBlock) {
    // A bright colour that only a foreground can show stays a block.
    const std::uint32_t as_background = Background(cell.fg);
    if (as_background == fg) return {' ', kAnyColour, fg};
    return {kFullBlock, fg, kAnyColour};
  }
  if (fg == bg) return {' ', kAnyColour, bg};
  return {cell.character, fg, bg};
}

CellLook CellLooks::MonochromeLook(const GridCell& cell) {
  const std::uint32_t lit_bg = Lit(cell.bg) ? 1 : 0;
  if (IsBlankCharacter(cell.character)) return {' ', kAnyColour, lit_bg};
  const std::uint32_t lit_fg = Lit(cell.fg) ? 1 : 0;
  if (cell.character == kFullBlock) return {' ', kAnyColour, lit_fg};
  if (IsHalfBlock(cell.character)) {
    // The glyph's part is drawn lit, or unlit on a lit background in reverse video.
    if (lit_fg == lit_bg) return {' ', kAnyColour, lit_fg};
    return {cell.character, 0, lit_bg};
  }
  if (cell.fg == cell.bg) return {' ', kAnyColour, lit_bg};
  return {cell.character, Bright(cell.fg) ? 1u : 0u, lit_bg};
}

}  // namespace pc
