// PCG32 and unbiased range reduction; see random.h.
#include "pc/random.h"

#include "pc/machine.h"

namespace pc {
namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;  // odd: a full period of 2^64

std::uint64_t g_state = 0;

std::uint32_t Next() {
  const std::uint64_t old = g_state;
  g_state = old * kMultiplier + kIncrement;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
  const auto rotation = static_cast<std::uint32_t>(old >> 59);
  return (xorshifted >> rotation) | (xorshifted << ((32 - rotation) & 31));
}

}  // namespace

void Randomize() {
  const auto now = static_cast<std::uint64_t>(NowMicros());
  SeedRandom(static_cast<std::uint32_t>(now ^ (now >> 32)));
}

void ResetRandom() { g_state = 0; }

void SeedRandom(std::uint32_t seed) {
  g_state = 0;
  Next();
  g_state += seed;
  Next();
}

std::uint16_t Random(std::uint16_t n) {
  if (n == 0) return 0;
  // Multiply-shift onto 0..n-1, rejecting the few low products that would favour some values.
  const std::uint32_t threshold = (0x100000000ULL - n) % n;
  std::uint64_t product = std::uint64_t{Next()} * n;
  while (static_cast<std::uint32_t>(product) < threshold) product = std::uint64_t{Next()} * n;
  return static_cast<std::uint16_t>(product >> 32);
}

}  // namespace pc
