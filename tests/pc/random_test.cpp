// The PC's random numbers: range, uniformity, repeatability and seeding from the host's clock.
#include "pc/random.h"

#include <gtest/gtest.h>

#include <vector>

#include "pc/host/scripted/scripted_host.h"
#include "pc/machine.h"

namespace {

std::vector<std::uint16_t> Draw(int count, std::uint16_t n) {
  std::vector<std::uint16_t> numbers;
  for (int i = 0; i < count; ++i) numbers.push_back(pc::Random(n));
  return numbers;
}

TEST(RandomTest, StaysInRange) {
  pc::SeedRandom(1);
  for (std::uint16_t n : {0, 1, 2, 3, 54, 199, 320, 65535}) {
    const std::uint16_t bound = n == 0 ? 1 : n;  // Random(0) is 0
    for (std::uint16_t v : Draw(10000, n)) ASSERT_LT(v, bound) << "n " << n;
  }
}

TEST(RandomTest, IsUniformOverTheRange) {
  // Chi-square against equal counts; the limits are the 99.9 % quantiles for n - 1 degrees of
  // freedom, and the seed is fixed, so a pass is stable.
  struct Case {
    std::uint16_t n;
    double limit;
  };
  for (const Case& c : {Case{2, 10.83}, Case{7, 22.46}, Case{54, 90.6}, Case{320, 402.8}}) {
    pc::SeedRandom(12345);
    const int draws = 1000 * c.n;
    std::vector<int> counts(c.n, 0);
    for (std::uint16_t v : Draw(draws, c.n)) ++counts[v];
    double chi_square = 0;
    for (int count : counts) chi_square += (count - 1000.0) * (count - 1000.0) / 1000.0;
    EXPECT_LT(chi_square, c.limit) << "n " << c.n;
  }
}

TEST(RandomTest, TheSameSeedRepeatsTheSequence) {
  pc::SeedRandom(42);
  const auto first = Draw(100, 1000);
  pc::SeedRandom(42);
  EXPECT_EQ(Draw(100, 1000), first);
  pc::SeedRandom(43);
  EXPECT_NE(Draw(100, 1000), first);
}

std::vector<std::uint16_t> DrawAfterRandomize(pc::Micros clock_start) {
  pc::ScriptedHost host;
  host.StartClockAt(clock_start);
  pc::Boot(host);
  pc::Randomize();
  return Draw(20, 320);
}

TEST(RandomTest, RandomizeSeedsFromTheHostsClock) {
  EXPECT_EQ(DrawAfterRandomize(1000), DrawAfterRandomize(1000));
  EXPECT_NE(DrawAfterRandomize(1000), DrawAfterRandomize(1001));
  EXPECT_NE(DrawAfterRandomize(0), DrawAfterRandomize(pc::Micros{1} << 32));
}

}  // namespace
