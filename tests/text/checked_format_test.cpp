#include <gtest/gtest.h>

#include "text/checked_format.h"

namespace {

using text::CheckedFormat;

TEST(CheckedFormat, FillsTheConversionsItTakes) {
    EXPECT_EQ(CheckedFormat("%s left", {"Ossery"}), "Ossery left");
    EXPECT_EQ(CheckedFormat("%d:%02d", {4, 7}), "4:07");
    EXPECT_EQ(CheckedFormat("%i/%u", {3, 42}), "3/42");
    EXPECT_EQ(CheckedFormat("[%5s][%3d]", {"ab", 7}), "[   ab][  7]");
    EXPECT_EQ(CheckedFormat("%03d", {-5}), "-05");
    EXPECT_EQ(CheckedFormat("100%% sure %s", {"now"}), "100% sure now");
    EXPECT_EQ(CheckedFormat("no marks", {1, "x"}), "no marks");  // unused arguments
}

TEST(CheckedFormat, AnythingElseLeavesTheTextAsItStands) {
    const char* kept[] = {
        "%s%n",          // a conversion it does not take
        "%x apples",     // another
        "%.3s",          // precision of a text
        "%.3d",          // precision of an integer
        "%.99f",         // a precision it does not take
        "%f",            // a text for a real number
        "%ld",           // length modifier
        "%s and %s",     // one argument short
        "%d left",       // a text for a number
        "trailing %",
        "%99s",          // a width it does not take
    };
    for (const char* format : kept) EXPECT_EQ(CheckedFormat(format, {"Tarnwick"}), format) << format;
    EXPECT_EQ(CheckedFormat("%s", {3}), "%s");  // a number for a text
    EXPECT_EQ(CheckedFormat("%f", {3}), "%f");  // an integer for a real number
    EXPECT_EQ(CheckedFormat("%d", {2.5}), "%d");  // a real number for an integer
}

TEST(CheckedFormat, RealNumbersTakeTheirPrecision) {
    const struct {
        const char* format;
        double value;
        const char* shown;
    } cases[] = {
        {"x%.2f", 1.255 + 1e-9, "x1.26"}, {"%f", 0.5, "0.500000"}, {"%.0f", 2.5, "2"},
        {"[%6.1f]", -3.25, "[  -3.2]"}, {"%07.2f", -1.5, "-001.50"}, {"%.1f%%", 12.34, "12.3%"},
        {"%.1f", 1e300, nullptr},  // every digit, no cut-off
    };
    for (const auto& c : cases) {
        const std::string shown = CheckedFormat(c.format, {c.value});
        if (c.shown) EXPECT_EQ(shown, c.shown) << c.format;
        else EXPECT_EQ(shown.size(), 303u) << c.format;
    }
    EXPECT_EQ(CheckedFormat("%d hours, rate %.2f", {5, 1.5}), "5 hours, rate 1.50");
}

TEST(CheckedFormat, ArgumentsAreNeverFormats) {
    EXPECT_EQ(CheckedFormat("name: %s", {"%s%n%d"}), "name: %s%n%d");
    EXPECT_EQ(CheckedFormat("%s %d", {"%%", 1}), "%% 1");
}

} // namespace
