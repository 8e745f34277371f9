// Integers as window text: zero-filled digits, separators and signs.
#include "ui/manager/number_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

TEST(NumberFormat, SeparatorsAndSigns) {
    struct Case {
        int value;
        bool separators, plus;
        const char* text;
    };
    // Separators split groups of three from the right, so 123 has none. The plus flag signs only
    // values above zero: 0 stays "0". INT_MIN is tried because its magnitude, 2147483648, doesn't
    // fit an int and plain negation would overflow.
    const Case cases[] = {
        {1234567, true, false, "1,234,567"}, {123, true, false, "123"},        {123456, true, false, "123,456"},
        {-1500, true, true, "-1,500"},       {1500, true, true, "+1,500"},     {0, true, true, "0"},
        {-5, false, true, "-5"},             {5, false, true, "5"},            {-999, true, false, "-999"},
        {INT_MIN, true, false, "-2,147,483,648"}, {INT_MAX, true, true, "+2,147,483,647"},
        {INT_MIN, false, false, "-2147483648"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.value, c.separators, c.plus), c.text) << c.value;
}

TEST(NumberFormat, SixtyFourBitsAlwaysSeparated) {
    // There is no separators flag here; the second argument is the plus sign.
    EXPECT_EQ(FormatNumber64(12345678901234, false), "12,345,678,901,234");
    EXPECT_EQ(FormatNumber64(1000, true), "+1,000");
    EXPECT_EQ(FormatNumber64(0, true), "0");
    EXPECT_EQ(FormatNumber64(INT64_MIN, false), "-9,223,372,036,854,775,808");
    EXPECT_EQ(FormatNumber64(INT64_MAX, false), "9,223,372,036,854,775,807");
}

TEST(NumberFormat, FixedDigits) {
    struct Case {
        int value, digits;
        const char* text;
    };
    // A count of 0 means as many digits as needed, and fill stops at ten, so 12 still gives
    // "0000000007". The lowest digits are kept: 123456 in 3 gives "456". The minus survives at 0
    // and 11 digits but not at 4.
    const Case cases[] = {
        {7, 4, "0007"},   {7, 0, "7"},  {7, 12, "0000000007"}, {-7, 0, "-7"},
        {-7, 4, "0007"},  {-7, 11, "-0000000007"}, {123456, 3, "456"},
    };
    for (const Case& c : cases) EXPECT_EQ(IntToString(c.value, c.digits), c.text) << c.value << "/" << c.digits;
}

} // namespace
