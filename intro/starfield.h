// The starfield: 54 one-pixel stars flying left to right across the picture's sky at five speeds
// in five greys, the fastest brightest. A star shows only where the picture's pixel beneath it is
// sky (indices 112..143), so it passes behind everything else. Stars are drawn and erased on the
// screen; VirtualScreen, which holds the picture, is only read, to decide visibility and to give
// back the pixel a star leaves.
//
// Stars are numbered 1..54 (star n at Stars[n - 1]) and always handled in that order. Kinds are
// 1..5 (kind k at StarColours[k - 1] and StarSpeeds[k - 1]); kind 1 comes twice as often.
#pragma once

#include <array>
#include <cstdint>

struct Star {
  std::uint16_t X = 0;      // 0..317 whenever the star is drawn
  std::uint16_t Y = 0;      // 8..181, above the scroll band; fixed until the star is reset
  std::uint8_t Colour = 0;  // from the star's kind
  std::uint8_t Under = 0;   // the VirtualScreen pixel at (X, Y) as last recorded
  std::int16_t Speed = 0;   // subtracted from X at each move; negative, so stars move right
};

inline constexpr int kStarCount = 54;
inline constexpr std::uint8_t kFirstSkyIndex = 112;
inline constexpr std::uint8_t kLastSkyIndex = 143;

extern std::array<Star, kStarCount> Stars;
extern const std::array<std::uint8_t, 5> StarColours;
extern const std::array<std::int16_t, 5> StarSpeeds;

// A new random kind and row, column 0, and the pixel there recorded.
void ResetStar(int star);

// Seeds the random numbers from the clock and resets every star to a random column 0..315. The
// recorded pixels are still those of column 0: move every star once before the first StepStars.
void InitStars();

// Advances the star by its speed and records the pixel under it; a star that reaches column 318
// or beyond starts again at the left edge.
void MoveStar(int star);

// Records the pixel under the star and draws the star if that pixel is sky.
void DrawStar(int star);

// Puts the recorded pixel back on the screen, whether or not the star was drawn.
void EraseStar(int star);

// Erases, moves and draws each star in turn, 1 to 54.
void StepStars();
