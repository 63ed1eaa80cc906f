// The random source's range rules, seeding and scripting.

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "platform/engine/Random.h"

namespace {

// Checks the range rules of engine::Random and that its draws can be repeated. Each test begins
// with InitState, because the random state is shared and the draws would otherwise depend on what
// ran before. Integer ranges leave out the upper bound, float ranges may reach both ends, and
// scripted results come ahead of the seeded stream.
TEST(RandomTest, IntegerRangesExcludeTheUpperBound) {
  engine::Random::InitState(42);
  struct Case {
    int min, max;
  };
  for (Case c : {Case{0, 1}, Case{1, 11}, Case{-5, 5}, Case{0, 3}}) {
    std::set<int> seen;
    // No range here has more than 10 values, so 2000 draws are ample to meet each one, and the
    // fixed seed makes the outcome repeatable.
    for (int i = 0; i < 2000; ++i) {
      const int value = engine::Random::Range(c.min, c.max);
      ASSERT_GE(value, c.min);
      ASSERT_LT(value, c.max);
      seen.insert(value);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << "every value is reachable";
  }
  // An empty range gives the bound itself.
  EXPECT_EQ(engine::Random::Range(7, 7), 7);
}

TEST(RandomTest, ReversedIntegerBoundsAreSwapped) {
  engine::Random::InitState(11);
  struct Case {
    int first, second;
  };
  for (Case c : {Case{5, 2}, Case{1, -3}, Case{10, 9}}) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(engine::Random::Range(c.first, c.second));
    // For {5, 2} the draws are 2, 3 and 4: the smallest is 2, the largest 5 - 1 = 4, and the count
    // 5 - 2 = 3.
    EXPECT_EQ(*seen.begin(), c.second) << "the smaller bound is included";
    EXPECT_EQ(*seen.rbegin(), c.first - 1) << "the larger bound is excluded";
    EXPECT_EQ(static_cast<int>(seen.size()), c.first - c.second);
  }
}

TEST(RandomTest, FloatRangesIncludeBothEnds) {
  engine::Random::InitState(3);
  float lowest = 1.f, highest = 0.f;
  for (int i = 0; i < 100000; ++i) {
    const float value = engine::Random::Range(-0.06f, 0.06f);
    ASSERT_GE(value, -0.06f);
    ASSERT_LE(value, 0.06f);
    const float unit = engine::Random::value();
    lowest = std::min(lowest, unit);
    highest = std::max(highest, unit);
  }
  // Hitting an exact end is too rare to wait for, so coming close to both is enough.
  EXPECT_LT(lowest, 0.001f);
  EXPECT_GT(highest, 0.999f);
  EXPECT_EQ(engine::Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, SameSeedSameDrawsAndScriptedResultsComeFirst) {
  auto draw = [] {
    std::vector<int> values;
    for (int i = 0; i < 20; ++i) values.push_back(engine::Random::Range(0, 1000));
    return values;
  };
  engine::Random::InitState(9);
  const auto first = draw();
  engine::Random::InitState(9);
  EXPECT_EQ(draw(), first);

  engine::Random::InitState(9);
  // Handed out in list order: 55 to the integer draw, then 0.25 to value().
  engine::Random::Script({55, 0.25});
  EXPECT_EQ(engine::Random::Range(1, 101), 55);
  EXPECT_FLOAT_EQ(engine::Random::value(), 0.25f);
  EXPECT_EQ(engine::Random::scriptedLeft(), 0u);
  EXPECT_EQ(engine::Random::Range(0, 1000), first[0]) << "scripted results do not consume the stream";
}

TEST(RandomTest, ASeedGivesTheSameValuesAsItAlwaysHas) {
  // Every seeded run depends on this sequence: spans of one, powers of two, others, reversed and the widest.
  struct Bounds {
    int min, max;
  };
  const Bounds bounds[] = {{0, 1},    {0, 2}, {0, 8},  {1, 101},      {0, 7}, {-5, 5}, {5, 2}, {INT_MIN, INT_MAX},
                           {0, 1000}, {3, 4}, {0, 64}, {-100, 100000}};
  engine::Random::InitState(2027);
  std::vector<int> values;
  for (int round = 0; round < 2; ++round)
    for (Bounds b : bounds) values.push_back(engine::Random::Range(b.min, b.max));
  // One row for each round over the bounds, in the same order.
  const std::vector<int> expected = {0, 0, 5, 36, 6, 3, 4, -614149463,  428, 3, 50, 49580,
                                     0, 0, 4, 44, 1, 4, 4, -1591222995, 313, 3, 38, 80260};
  EXPECT_EQ(values, expected);
  // This draw follows the 24 integer draws, so it also changes if any of them takes more or less
  // from the stream.
  EXPECT_FLOAT_EQ(engine::Random::Range(0.f, 1.f), 0.182422414f);
}

}  // namespace
