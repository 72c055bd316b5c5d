/*
 * Checks that NullableInt treats INT_MIN as its null and the values next to it as plain numbers,
 * and that a copy keeps its value when the source changes.
 */
#include "library/database/lib/nullableint.h"

#include <climits>

#include <gtest/gtest.h>

namespace {

TEST(NullableInt, IntMinIsTheOnlyNull)
{
    const NullableInt zero(0);
    EXPECT_FALSE(zero.isNull());
    EXPECT_TRUE(zero == 0);
    EXPECT_EQ(zero.value(), 0);

    // Equal to INT_MIN, but written as a long long, since 2147483648 does not fit an int before
    // the minus applies.
    const NullableInt null(-2147483648LL);
    EXPECT_TRUE(null.isNull());
    EXPECT_TRUE(null == INT_MIN);
    EXPECT_FALSE(null != INT_MIN);
    EXPECT_EQ(null.value(), INT_MIN);

    EXPECT_TRUE(NullableInt().isNull());
    EXPECT_FALSE(NullableInt(INT_MAX).isNull());
    EXPECT_FALSE(NullableInt(INT_MIN + 1).isNull());
}

TEST(NullableInt, CopiesAndTakesNewValues)
{
    NullableInt id(42);
    const NullableInt copy(id);
    EXPECT_TRUE(copy == 42);
    EXPECT_TRUE(copy != 41);

    id = NullableInt(INT_MIN); // back to null
    EXPECT_TRUE(id.isNull());
    EXPECT_TRUE(copy == 42);
    id = 7;
    EXPECT_EQ(id.value(), 7);
}

} // namespace
