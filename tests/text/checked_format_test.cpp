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
        "%.3s",          // precision
        "%ld",           // length modifier
        "%s and %s",     // one argument short
        "%d left",       // a text for a number
        "trailing %",
        "%99s",          // a width it does not take
    };
    for (const char* format : kept) EXPECT_EQ(CheckedFormat(format, {"Tarnwick"}), format) << format;
    EXPECT_EQ(CheckedFormat("%s", {3}), "%s");  // a number for a text
}

TEST(CheckedFormat, ArgumentsAreNeverFormats) {
    EXPECT_EQ(CheckedFormat("name: %s", {"%s%n%d"}), "name: %s%n%d");
    EXPECT_EQ(CheckedFormat("%s %d", {"%%", 1}), "%% 1");
}

} // namespace
