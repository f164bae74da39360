// SPDX-License-Identifier: GPL-3.0-or-later
// The pseudo-random generator the tips, the quotes and the remarks draw from.
#include "core/files/random.h"

#include <gtest/gtest.h>

namespace {

TEST(Random, UniformAndRepeatableForASeed) {
    odp::RandomGenerator a, b;
    a.Seed(42);
    b.Seed(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Next(), b.Next());
    int counts[34] = {};
    for (int i = 0; i < 34000; ++i) ++counts[a.Below(34)];
    for (int c : counts) {
        EXPECT_GT(c, 800);
        EXPECT_LT(c, 1200);
    }
    EXPECT_EQ(a.Below(0), 0u);
    EXPECT_EQ(a.Below(1), 0u);
}

}  // namespace
