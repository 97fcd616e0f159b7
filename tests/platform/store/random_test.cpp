/*
 * Checks that seeding makes the shared generator behind Random repeat its sequence, and that
 * ranged draws respect their bounds. The state is static, so each test seeds first, and the order
 * of draws matters: one extra draw shifts the values after it.
 */
#include "platform/store/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace platform {
namespace {

TEST(StoreRandom, SeedGivesTheReferenceSequence) {
  // The first outputs of the published PCG32 demo (seed 42, stream 54): any platform or library
  // must give exactly these.
  Random::Seed(42);
  for (std::uint32_t expected : {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu})
    EXPECT_EQ(Random::NextUInt(), expected);

  // Interleaves integer, float and unit draws, 150 values in all, so the comparison after
  // reseeding covers the three kinds together.
  auto draw = [] {
    std::vector<float> values;
    for (int i = 0; i < 50; ++i) {
      values.push_back(static_cast<float>(Random::Range(0, 1000)));
      values.push_back(Random::Range(-1.0f, 1.0f));
      values.push_back(Random::Value());
    }
    return values;
  };
  Random::Seed(7);
  const auto first = draw();
  Random::Seed(7);
  EXPECT_EQ(draw(), first);
  Random::Seed(8);
  EXPECT_NE(draw(), first);
}

TEST(StoreRandom, RangesStayInsideTheirBoundsAndCoverThem) {
  Random::Seed(1);
  struct IntCase {
    int min, maxExclusive;
  };
  for (const IntCase& c : {IntCase{0, 6}, IntCase{-3, 3}, IntCase{10, 11}, IntCase{INT_MAX - 2, INT_MAX}}) {
    SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.maxExclusive));
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = Random::Range(c.min, c.maxExclusive);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.maxExclusive);
      seen.insert(v);
    }
    // The set reaches this size only if no value was missed: -3 to 3 must yield six different
    // integers.
    EXPECT_EQ(static_cast<int>(seen.size()), c.maxExclusive - c.min);
  }
  for (int i = 0; i < 2000; ++i) {
    // This span is 2^32 - 1, which an int subtraction of the bounds could not hold.
    const int wide = Random::Range(INT_MIN, INT_MAX);
    ASSERT_LT(wide, INT_MAX);
    const float f = Random::Range(2.5f, 7.5f);
    ASSERT_GE(f, 2.5f);
    ASSERT_LE(f, 7.5f);
    const float reversed = Random::Range(1.0f, -1.0f);
    ASSERT_GE(reversed, -1.0f);
    ASSERT_LE(reversed, 1.0f);
    const float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
  // An empty or reversed integer range returns its first argument, while the reversed floats above
  // still span both ends.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

}  // namespace
}  // namespace platform
