/*
 * Pins the generator to fixed numbers, so that a change to its arithmetic shows as another
 * sequence for the same seed.
 */
#include "look/random_generator.h"

#include <gtest/gtest.h>

namespace rf {
namespace {

TEST(RandomGenerator, FollowsTheLinearCongruentialSequence) {
  RandomGenerator generator;
  generator.Seed(1);
  EXPECT_EQ(generator.Next(), 41);
  EXPECT_EQ(generator.Next(), 18467);
  EXPECT_EQ(generator.Next(), 6334);
  // Seeding again discards the earlier state: 162 comes first after 38, whatever was drawn before.
  generator.Seed(38);
  for (const int expected : {162, 22942, 11948, 32107, 7593}) EXPECT_EQ(generator.Next(), expected);
  generator.Seed(0xFFFFFFFFu);
  for (int i = 0; i < 1000; ++i) {
    const int value = generator.Next();
    ASSERT_GE(value, 0);
    ASSERT_LE(value, RandomGenerator::kMax);
  }
}

}  // namespace
}  // namespace rf
