// Colour codes, item links, the two line breakers and window-edge snapping.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "text/language_globals.h"
#include "text/rect_edges.h"
#include "text/text_markup.h"
#include "text_test_util.h"

using texttest::Encode;
using Lines = std::vector<std::string>;

namespace {

// Stands in for the item table. It records each id it is asked for, so a test can also prove that
// a lookup did not happen, and it answers an unknown id with a single space.
class FixedNames final : public IItemNameSource {
public:
    std::map<int, std::string> names;
    std::vector<int> asked;
    std::string GetIdentifiedItemName(int itemId) override {
        asked.push_back(itemId);
        auto it = names.find(itemId);
        return it == names.end() ? " " : it->second;
    }
};

// The wrappers read the code page and the escape mode from globals, so tests set what they need
// and TearDown puts both back. Each helper starts with an empty list because the wrap functions
// append.
class MarkupTest : public ::testing::Test {
protected:
    void TearDown() override {
        g_codePage = 0;
        g_fontEscapeMode = false;
    }
    static Lines Wrap(const std::string& text, unsigned width) {
        Lines lines;
        WrapText(text.c_str(), lines, width);
        return lines;
    }
    Lines WrapMarkup(const std::string& text, int width, bool crMode = false) {
        Lines lines;
        WrapMarkupText(text.c_str(), lines, width, crMode, names);
        return lines;
    }
    FixedNames names;
};

TEST_F(MarkupTest, ColourCodes) {
    struct Case {
        std::string text;
        int expected;
    };
    // A code is a caret and six hex digits, so seven bytes are the least that can match. The
    // literal with \xB0 is split because the hex escape would otherwise swallow the digits after
    // it.
    const Case cases[] = {
        {"^FF00aa", 1}, {"^FF00aaxyz", 1}, {"^FF00a", 0}, {"^FF00aG", 0}, {"FF00aa0", 0}, {"^FF\xB0" "0aa", 0}, {"", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsColourCode(c.text.data(), c.text.data() + c.text.size()), c.expected) << c.text;
    }
}

TEST_F(MarkupTest, ItemLinks) {
    struct Case {
        std::string text;
        int expected, length, id;
    };
    // The tag itself takes nine bytes and the link runs on to a space or the end of the text.
    // "^nItemID^12ab" is therefore 13 long, though its id stops at 12. In the last row the eleven
    // digits kept exceed an int, and the id is held at the largest one.
    const Case cases[] = {
        {"^nItemID^ ", 0, -1, -1},
        {"^nItemID^", 0, -1, -1},
        {"^nItemID^501 x", 1, 12, 501},
        {"^nItemID^12ab", 1, 13, 12},
        {"^nItemID^ab", 1, 11, 0},
        {"^nItemid^501", 0, -1, -1},
        // Only the first 11 digits of a long run make the id; the link keeps the whole run.
        {"^nItemID^0000000000123456", 1, 25, 1},  // "00000000001"
        {"^nItemID^99999999999999", 1, 23, 2147483647},
    };
    for (const Case& c : cases) {
        // Reset for every row, so the -1 in the refused rows shows that a failed parse leaves both
        // outputs untouched.
        int length = -1, id = -1;
        EXPECT_EQ(ParseItemLinkTag(c.text.data(), c.text.data() + c.text.size(), &length, &id), c.expected) << c.text;
        EXPECT_EQ(length, c.length) << c.text;
        EXPECT_EQ(id, c.id) << c.text;
    }
}

TEST_F(MarkupTest, PlainWrapping) {
    // A word longer than the width is cut at the width; where there is a space, the line ends
    // after it.
    EXPECT_EQ(Wrap("abcdefghij", 4), (Lines{"abcd", "efgh", "ij"}));
    EXPECT_EQ(Wrap("abc def", 4), (Lines{"abc ", "def"}));
    // Spaces stay with the line they end, even past the width: this first line has five characters
    // for a width of 4.
    EXPECT_EQ(Wrap("ab   cd", 4), (Lines{"ab   ", "cd"}));
    EXPECT_EQ(Wrap("", 4), Lines{});
    Lines appended{"kept"};
    WrapText("xy", appended, 4);
    EXPECT_EQ(appended, (Lines{"kept", "xy"}));
}

TEST_F(MarkupTest, PlainWrappingNeverCutsADoubleByteCharacter) {
    g_codePage = 949;
    const std::string text = "a" + Encode("CP949", "가나다");
    // The single "a" shifts the text so that a width of 2 falls inside the first Hangul character.
    // That character is kept whole, which makes the first line three bytes long.
    EXPECT_EQ(Wrap(text, 2), (Lines{"a" + Encode("CP949", "가"), Encode("CP949", "나"), Encode("CP949", "다")}));
    EXPECT_EQ(Wrap("ab\xB0", 2), (Lines{"ab", "\xB0"}));  // a lone lead byte at the end
}

TEST_F(MarkupTest, FontEscapeStartsEveryLineAfterTheFirst) {
    g_fontEscapeMode = true;
    // The break drops no text: the escape is added in front of the second line, since each line is
    // drawn on its own. With the mode off, "|81" is ordinary text and is not repeated.
    EXPECT_EQ(Wrap("|81abc def", 6), (Lines{"|81abc ", "|81def"}));
    g_fontEscapeMode = false;
    EXPECT_EQ(Wrap("|81abc def", 6), (Lines{"|81abc ", "def"}));
    g_fontEscapeMode = true;
    EXPECT_EQ(WrapMarkup("|81ab\nc", 20), (Lines{"|81ab", "|81\nc"}));
    // A colour code at the start of the new line stays first, and the escape goes in behind it.
    EXPECT_EQ(WrapMarkup("|81ab\r\n^00ff00cd", 20, true), (Lines{"|81ab", "^00ff00|81cd"}));
    EXPECT_EQ(WrapMarkup("|81ab", 20), (Lines{"|81ab"}));
}

TEST_F(MarkupTest, MarkupWrapping) {
    // Colour codes take no width.
    EXPECT_EQ(WrapMarkup("^ff0000abcd^00ff00ef", 4), (Lines{"^ff0000abcd", "^00ff00ef"}));
    // Line feeds break; the line feed begins the next line.
    EXPECT_EQ(WrapMarkup("ab\ncd", 10), (Lines{"ab", "\ncd"}));
    // Carriage-return mode drops the pair.
    EXPECT_EQ(WrapMarkup("first\r\nsecond", 20, true), (Lines{"first", "second"}));
    // Each pair closes a line even when nothing stands before it, hence two empty lines. An empty
    // text, by contrast, gives no line at all.
    EXPECT_EQ(WrapMarkup("\r\n\r\nx", 20, true), (Lines{"", "", "x"}));
    EXPECT_EQ(WrapMarkup("", 10), Lines{});
}

TEST_F(MarkupTest, ItemLinksBecomeNameLines) {
    names.names[501] = "Brass Lantern";
    // The breaks come from the link, not the width: the whole sentence with the name would fit
    // into 30.
    EXPECT_EQ(WrapMarkup("see ^nItemID^501 now", 30), (Lines{"see ", "Brass Lantern", " now"}));
    // Id 0 still splits the text but gives no name line, and the source is not asked, as the list
    // of ids below confirms.
    EXPECT_EQ(WrapMarkup("see ^nItemID^0 now", 30), (Lines{"see ", " now"}));
    // A link at the very start leaves an empty line before it. The second line is the space
    // FixedNames gives for an unknown id.
    EXPECT_EQ(WrapMarkup("^nItemID^777", 30), (Lines{"", " "}));
    EXPECT_EQ(names.asked, (std::vector<int>{501, 777}));
}

TEST(RectEdgesTest, SetAndMirror) {
    CRectEdges e;
    // The arguments are x, y, width and height. An edge has its position in "at" and its far end
    // in "to": the left edge lies at x 10 and runs down to y 20 + 50 = 70.
    e.Set(10, 20, 100, 50);
    EXPECT_EQ(e.left.at, 10);
    EXPECT_EQ(e.left.to, 70);
    EXPECT_EQ(e.right.at, 110);
    EXPECT_EQ(e.top.to, 110);
    EXPECT_EQ(e.bottom.at, 70);
    // Opposite edges trade positions: left and right swap 10 and 110, top and bottom swap 20 and
    // 70.
    e.Mirror();
    EXPECT_EQ(e.left.at, 110);
    EXPECT_EQ(e.right.at, 10);
    EXPECT_EQ(e.top.at, 70);
    EXPECT_EQ(e.bottom.at, 20);
}

TEST(RectEdgesTest, SnapWithinTenPixels) {
    struct Case {
        int fx, fy, mx, my;
        int dx, dy;
    };
    // Fixed 100 x 100 at (fx, fy); moving 50 x 50 at (mx, my).
    const Case cases[] = {
        {100, 0, 40, 200, 0, 0},     // no overlap at all
        {100, 0, 40, 30, 10, 0},     // left edge 10 right of the moving right edge
        {100, 0, 39, 30, 0, 0},      // 11 pixels: out of reach
        {100, 0, 45, 3, 5, -3},      // and the tops within reach
        {0, 100, 30, 45, 0, 5},      // top edge below the moving bottom
        {0, 100, 2, 45, -2, 5},      // and the left edges within reach
        {0, 0, 105, 20, -5, 0},      // moving left edge onto the fixed right edge
    };
    for (const Case& c : cases) {
        CRectEdges fixed, moving;
        fixed.Set(c.fx, c.fy, 100, 100);
        moving.Set(c.mx, c.my, 50, 50);
        // Starts at 99 so that an expected 0 must have been written by the call.
        int dx = 99, dy = 99;
        // The result is what to add to the moving rectangle. At (45, 3) its right edge is at 95,
        // so it needs 5 to reach 100, and its top needs -3 to reach 0.
        fixed.GetSnapDelta(moving, &dx, &dy);
        EXPECT_EQ(dx, c.dx) << c.fx << "," << c.fy << " " << c.mx << "," << c.my;
        EXPECT_EQ(dy, c.dy) << c.fx << "," << c.fy << " " << c.mx << "," << c.my;
    }
}

TEST(RectEdgesTest, ScreenTurnedByMirrorKeepsWindowsInside) {
    CRectEdges screen;
    screen.Set(0, 0, 640, 480);
    // Snapping joins a moving right edge to a fixed left edge, as for windows side by side. After
    // Mirror the screen's left edge is at 640, so the moving right edge at 584 + 50 = 634 is drawn
    // 6 outwards to the screen's inner side.
    screen.Mirror();
    CRectEdges moving;
    moving.Set(584, 428, 50, 50);  // 6 from the right side, 2 from the bottom
    int dx = 0, dy = 0;
    screen.GetSnapDelta(moving, &dx, &dy);
    EXPECT_EQ(dx, 6);
    EXPECT_EQ(dy, 2);
}

} // namespace
