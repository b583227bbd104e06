// Sharp scaling of the screen in software; see sharp_scaler.h.
#include "pc/present/picture/sharp_scaler.h"

#include <algorithm>
#include <cstring>

namespace pc {
namespace {

// The shape of the picture on the monitor: 4:3, whatever its dots.
constexpr int kRatioWidth = 4;
// Only the ratio of the two is used, and always by multiplying before dividing, so the integer
// division loses less than one pixel.
constexpr int kRatioHeight = 3;
// The full weight. A pixel's two shares always add up to this, and taps hold 0 to 255.
constexpr int kWeightOne = 256;

// a and b mixed with weight / 256 of b, each 8-bit channel rounded. One pixel or two at once:
// every channel gets a 16-bit lane of its own, where 255 * 256 + 128 still fits.
std::uint64_t Blend(std::uint64_t a, std::uint64_t b, std::uint64_t weight) {
  constexpr std::uint64_t kLanes = 0x00FF00FF00FF00FFu;
  constexpr std::uint64_t kHalf = 0x0080008000800080u;
  // keep + weight is 256, so a lane's sum is at most 255 * 256 + 128 = 65408 and never carries
  // into its neighbour.
  const std::uint64_t keep = kWeightOne - weight;
  const std::uint64_t even = ((a & kLanes) * keep + (b & kLanes) * weight + kHalf) >> 8 & kLanes;
  // The odd channels were shifted down before multiplying, so their results already stand in the
  // high bytes of the lanes: masking replaces the shift. A channel of 0 mixed with 255 at weight
  // 64 gives 16320 + 128, whose high byte is 64.
  const std::uint64_t odd = ((a >> 8 & kLanes) * keep + (b >> 8 & kLanes) * weight + kHalf) &
                            ~kLanes;
  return even | odd;
}

// A row between two widened rows.
void BlendRow(const std::uint32_t* first, const std::uint32_t* second, std::uint64_t weight,
              std::size_t width, std::uint32_t* out) {
  std::size_t x = 0;
  for (; x + 2 <= width; x += 2) {
    std::uint64_t a, b;
    // Copied with memcpy because a pair of 32-bit pixels need not be aligned for a 64-bit read.
    std::memcpy(&a, first + x, sizeof a);
    std::memcpy(&b, second + x, sizeof b);
    const std::uint64_t mixed = Blend(a, b, weight);
    std::memcpy(out + x, &mixed, sizeof mixed);
  }
  // An odd width leaves one pixel. It is blended alone, as a 64-bit access here would run past the
  // row.
  if (x < width) out[x] = static_cast<std::uint32_t>(Blend(first[x], second[x], weight));
}

}  // namespace

PictureRect LetterboxedPicture(int output_width, int output_height) {
  int width = std::min(output_width, output_height * kRatioWidth / kRatioHeight);
  // The + 1 makes up for the width having been rounded down: 100 output rows give width 133, and
  // (399 + 1) / 4 is 100 again, where 399 / 4 would lose a row.
  int height = std::min(output_height, (width * kRatioHeight + 1) / kRatioWidth);
  width = std::max(width, 1);
  height = std::max(height, 1);
  return {(output_width - width) / 2, (output_height - height) / 2, width, height};
}

std::vector<ScaleTap> SharpScaleTaps(int screen_size, int picture_size) {
  // The enlargement's size, and the centre of picture pixel p in its pixels:
  // (p + 1/2) * enlarged / picture - 1/2 = ((2p + 1) * enlarged - picture) / (2 * picture).
  const int multiple = (picture_size + screen_size - 1) / screen_size;
  // Never smaller than the picture, so the numerators below are not negative and division rounds
  // down. Samples lie at least one enlarged pixel apart, and the last falls no later than the last
  // enlarged pixel, which keeps `second` inside the screen without a clamp.
  const long long enlarged = static_cast<long long>(screen_size) * multiple;
  const long long denominator = 2LL * picture_size;
  std::vector<ScaleTap> taps(static_cast<std::size_t>(picture_size));
  for (int p = 0; p < picture_size; ++p) {
    const long long numerator = (2LL * p + 1) * enlarged - picture_size;
    long long left = numerator / denominator;
    long long weight = (numerator % denominator * kWeightOne + denominator / 2) / denominator;
    // A weight rounded up to 256 is the next pixel exactly. Carrying it over keeps weights below
    // 256 and turns the tap into a plain copy.
    if (weight == kWeightOne) {
      ++left;
      weight = 0;
    }
    ScaleTap& tap = taps[static_cast<std::size_t>(p)];
    tap.first = static_cast<std::uint16_t>(left / multiple);
    tap.second = static_cast<std::uint16_t>((left + (weight > 0 ? 1 : 0)) / multiple);
    // Two enlarged pixels of the same dot have one colour, so no blend is needed. From 200 dots to
    // 300 pixels the multiple is 2: pixel 0 copies dot 0, pixel 1 mixes dots 0 and 1 at weight
    // 128, and pixel 2 copies dot 1.
    tap.weight = tap.second == tap.first ? 0 : static_cast<std::uint16_t>(weight);
  }
  return taps;
}

SharpScaler::SharpScaler(int screen_width, int screen_height, int width, int height)
    : screen_height_(screen_height), width_(width),
      columns_(static_cast<std::size_t>(screen_width)),
      rows_(SharpScaleTaps(screen_height, height)),
      widened_(static_cast<std::size_t>(screen_height) * static_cast<std::size_t>(width)) {
  // Taps come in rising order, so a column's copies precede its blend, and counting them is enough
  // to replay the row. No column has more than one blend, since samples are at least as far apart
  // as the gap between two blocks is wide. Copies and blends together make exactly `width` pixels.
  for (const ScaleTap& tap : SharpScaleTaps(screen_width, width)) {
    ColumnRun& run = columns_[tap.first];
    if (tap.weight == 0) {
      ++run.copies;
    } else {
      run.weight = tap.weight;
    }
  }
}

void SharpScaler::Widen(const std::uint8_t* screen, const std::array<std::uint32_t, 256>& colours,
                        RowSpan rows) {
  const std::size_t width = static_cast<std::size_t>(width_);
  const int screen_width = ScreenWidth();
  for (int y = rows.first; y <= rows.last; ++y) {
    const std::uint8_t* source = screen + y * screen_width;
    std::uint32_t* out = widened_.data() + y * width;
    for (int x = 0; x < screen_width; ++x) {
      const ColumnRun& run = columns_[static_cast<std::size_t>(x)];
      const std::uint32_t colour = colours[source[x]];
      out = std::fill_n(out, run.copies, colour);
      // The last column never has a weight, so x + 1 stays within the row. When the picture is
      // smaller than the screen, a column may have neither copies nor a blend and is skipped.
      if (run.weight != 0) {
        *out++ = static_cast<std::uint32_t>(Blend(colour, colours[source[x + 1]], run.weight));
      }
    }
  }
}

RowSpan SharpScaler::Draw(const std::uint8_t* screen, const std::array<std::uint32_t, 256>& colours,
                          std::uint32_t* pixels, int pitch_pixels) {
  // Taking the whole screen as changed fills all of widened_, which later DrawChanged calls read
  // for rows outside their band.
  return DrawChanged(screen, colours, {0, screen_height_ - 1}, pixels, pitch_pixels);
}

RowSpan SharpScaler::DrawChanged(const std::uint8_t* screen,
                                 const std::array<std::uint32_t, 256>& colours, RowSpan changed,
                                 std::uint32_t* pixels, int pitch_pixels) {
  changed.first = std::max(changed.first, 0);
  changed.last = std::min(changed.last, screen_height_ - 1);
  if (changed.Empty()) return {};
  Widen(screen, colours, changed);
  const std::size_t width = static_cast<std::size_t>(width_);
  const auto reached = [&](int row) { return row >= changed.first && row <= changed.last; };
  RowSpan drawn;
  for (int y = 0; y < Height(); ++y) {
    const ScaleTap& tap = rows_[static_cast<std::size_t>(y)];
    // A blended row is redrawn when either of its screen rows changed; the other comes from
    // widened_ as an earlier call left it. With 200 rows on 300, a change in screen row 1 redraws
    // picture rows 1 and 2.
    if (!reached(tap.first) && !reached(tap.second)) continue;
    // Taps rise and `second` is at most one past `first`, so the rows drawn are consecutive and
    // one span describes them. When shrinking, a changed row may reach no picture row, and the
    // span stays as it began.
    if (drawn.Empty()) drawn.first = y;
    drawn.last = y;
    std::uint32_t* out = pixels + static_cast<std::ptrdiff_t>(y) * pitch_pixels;
    const std::uint32_t* first = widened_.data() + tap.first * width;
    if (tap.weight == 0) {
      std::memcpy(out, first, width * sizeof(std::uint32_t));
    } else {
      BlendRow(first, widened_.data() + tap.second * width, tap.weight, width, out);
    }
  }
  return drawn;
}

}  // namespace pc
