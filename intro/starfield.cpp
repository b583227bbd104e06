// The starfield; see starfield.h.
#include "intro/starfield.h"

#include "intro/vga/drawing.h"
#include "pc/random.h"

std::array<Star, kStarCount> Stars{};
const std::array<std::uint8_t, 5> StarColours = {235, 238, 241, 244, 247};
// Read with the same index as StarColours, so the two tables must stay in step. The last two kinds
// both move one column a step and differ only in colour.
const std::array<std::int16_t, 5> StarSpeeds = {-4, -3, -2, -1, -1};

namespace {

constexpr std::uint16_t kKindDraw = 6;     // 0 and 1 both give kind 1
constexpr std::uint16_t kTopRow = 8;
constexpr std::uint16_t kFieldHeight = 190;
constexpr std::uint16_t kBandHeight = 16;  // the scroll band below the field
constexpr std::uint16_t kStartColumns = 316;
constexpr std::uint16_t kRightEdge = 318;
constexpr std::uint16_t kPageHeight = 200;

Star& StarNumber(int star) { return Stars[static_cast<std::size_t>(star - 1)]; }

std::uint8_t PictureUnder(const Star& s) {
  return GetPixel(static_cast<std::int16_t>(s.X), static_cast<std::int16_t>(s.Y), VirtualScreen());
}

}  // namespace

void ResetStar(int star) {
  Star& s = StarNumber(star);
  std::uint16_t kind = pc::Random(kKindDraw);
  if (kind == 0) kind = 1;
  s.X = 0;
  // Random(174) gives 0 to 173, so rows run from 8 to 181 and stay clear of the band that starts
  // at 184.
  s.Y = static_cast<std::uint16_t>(kTopRow + pc::Random(kFieldHeight - kBandHeight));
  s.Colour = StarColours[kind - 1];
  s.Under = PictureUnder(s);
  s.Speed = StarSpeeds[kind - 1];
}

void InitStars() {
  pc::Randomize();
  for (int star = 1; star <= kStarCount; ++star) {
    ResetStar(star);
    // A start at column 315 with speed -4 reaches 319 on its first move, so MoveStar sends that
    // star straight back to column 0.
    StarNumber(star).X = pc::Random(kStartColumns);
  }
}

void MoveStar(int star) {
  Star& s = StarNumber(star);
  // Subtracting the negative speed moves the star right: X 10 with speed -4 becomes 14.
  s.X = static_cast<std::uint16_t>(s.X - s.Speed);
  // Columns 318..321 read the first pixels of the next row, still inside the page (Y <= 181);
  // the reset replaces what they gave.
  s.Under = PictureUnder(s);
  if (s.X >= kRightEdge || s.Y >= kPageHeight) ResetStar(star);
}

void DrawStar(int star) {
  Star& s = StarNumber(star);
  s.Under = PictureUnder(s);
  // Under is recorded even when the star stays hidden, so the next EraseStar only writes the
  // picture's own pixel back.
  if (s.Under >= kFirstSkyIndex && s.Under <= kLastSkyIndex) {
    PutPixel(static_cast<std::int16_t>(s.X), static_cast<std::int16_t>(s.Y), s.Colour, Screen());
  }
}

void EraseStar(int star) {
  const Star& s = StarNumber(star);
  PutPixel(static_cast<std::int16_t>(s.X), static_cast<std::int16_t>(s.Y), s.Under, Screen());
}

void StepStars() {
  for (int star = 1; star <= kStarCount; ++star) {
    // Erasing comes first because it needs the old X and Under, which MoveStar overwrites. Stars
    // take turns, so a later star leaving a pixel can wipe an earlier one just drawn there, until
    // the next step.
    EraseStar(star);
    MoveStar(star);
    DrawStar(star);
  }
}
