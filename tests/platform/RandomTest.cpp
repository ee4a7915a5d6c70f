/*
 * Draws from two generators built with one seed in lockstep and requires equal results, while
 * checking that integer ranges leave out their upper bound and float ranges may reach it.
 */
#include "platform/engine/Random.h"

#include <gtest/gtest.h>

#include <set>

using platform::Random;

TEST(RandomTest, SameSeedSameSequenceAndRangesHold)
{
    Random a(1234), b(1234);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int x = a.Range(1, 7);
        ASSERT_EQ(x, b.Range(1, 7));
        ASSERT_GE(x, 1);
        ASSERT_LT(x, 7);
        seen.insert(x);
        float f = a.Range(-2.0f, 3.0f);
        ASSERT_EQ(f, b.Range(-2.0f, 3.0f));
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 3.0f);
        float v = a.value();
        ASSERT_EQ(v, b.value());
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
    }
    EXPECT_EQ(seen.size(), 6u); // every value of the range comes up
    // A maximum at or below the minimum gives the minimum back.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(5, 2), 5);
    EXPECT_EQ(a.Range(INT32_MIN, INT32_MIN + 1), INT32_MIN);

    a.seed(99);
    b.seed(99);
    EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
    // Seed zero has to be replaced by some nonzero seed.
    Random clock(0);
    EXPECT_NE(clock.currentSeed(), 0u);
}
