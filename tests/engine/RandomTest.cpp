/*
 * Holds the number generator to its contract: a seed fixes the whole sequence, integer ranges
 * leave out the upper bound and float ranges reach both ends. Fixed seeds make the outcome the
 * same on each run.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace {

TEST(Random, TheSameSeedGivesTheSameSequence) {
  engine::RandomGenerator a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    std::uint32_t x = a.NextU32();
    EXPECT_EQ(x, b.NextU32());
    differs |= x != c.NextU32();
  }
  EXPECT_TRUE(differs);
}

TEST(Random, IntegerRangesExcludeTheUpperBound) {
  engine::RandomGenerator r(7);
  int seen[3] = {0, 0, 0};
  for (int i = 0; i < 3000; ++i) {
    int v = r.Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    ++seen[v];
  }
  // An even spread gives each value about 1000 of the 3000 draws.
  for (int count : seen) EXPECT_GT(count, 800);
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
  // This span does not fit in an int, so its width needs a wider or unsigned type.
  int lo = r.Range(std::numeric_limits<int>::lowest(), std::numeric_limits<int>::max());
  EXPECT_LT(lo, std::numeric_limits<int>::max());
}

TEST(Random, FloatRangesIncludeBothEnds) {
  EXPECT_EQ(engine::RandomGenerator::UnitFromBits(0u), 0.f);
  EXPECT_EQ(engine::RandomGenerator::UnitFromBits(0xffffffffu), 1.f);
  engine::RandomGenerator r(9);
  for (int i = 0; i < 1000; ++i) {
    float v = r.Range(-2.f, 3.f);
    ASSERT_GE(v, -2.f);
    ASSERT_LE(v, 3.f);
  }
  EXPECT_EQ(r.Range(1.5f, 1.5f), 1.5f);
}

}  // namespace
