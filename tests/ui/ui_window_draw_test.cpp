// Drawing and text helpers of the window base, measured with fixed-width
// fonts (six pixels a character).
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <vector>

#include "files/formats/bitmap_res.h"
#include "render/dc_bitmap.h"
#include "text/language_globals.h"
#include "ui/fixed_width_fonts.h"
#include "ui/window/ui_window.h"

namespace {

// Opaque magenta, stored as 0xAARRGGBB. A freshly created window already holds it in the pixels no
// call has drawn on, which the first test relies on.
constexpr uint32_t kKey = 0xFFFF00FF;

class UIWindowDrawTest : public ::testing::Test {
protected:
    void SetUp() override { w.Create(12, 10); }
    // Pixels are stored row by row with the window's width as the stride, so (4, 5) in a window 12
    // wide is element 5 * 12 + 4 = 64. There is no bounds check, so callers stay inside 12 x 10.
    uint32_t Pixel(int x, int y) { return w.GetSurface()->Pixels()[y * w.m_w + x]; }
    // The surface as rows of '#' (not the colour key) and '.'.
    std::vector<std::string> Picture() {
        std::vector<std::string> rows;
        for (int y = 0; y < w.m_h; ++y) {
            rows.emplace_back();
            for (int x = 0; x < w.m_w; ++x) rows.back() += Pixel(x, y) == kKey ? '.' : '#';
        }
        return rows;
    }
    FixedWidthFonts fonts;
    UIWindow w;
};

std::string ToCp949(const std::string& utf8) {
    iconv_t cd = iconv_open("CP949", "UTF-8");
    std::string in = utf8, out(utf8.size() * 2, '\0');
    char* inp = in.data();
    char* outp = out.data();
    size_t inLeft = in.size(), outLeft = out.size();
    iconv(cd, &inp, &inLeft, &outp, &outLeft);
    iconv_close(cd);
    // iconv lowers outLeft by the bytes it writes, so the difference is the real length. A Hangul
    // syllable shrinks from three bytes in UTF-8 to two in CP949, so two of them turn 6 bytes into
    // 4 and the doubled buffer has room to spare.
    out.resize(out.size() - outLeft);
    return out;
}

} // namespace

TEST_F(UIWindowDrawTest, FillsAndBoxesAreClipped) {
    // The last two sizes are width and height: a box of 10 from -5 covers -5 to 4, so column and
    // row 4 are painted and 5 is not.
    w.FillBox(-5, -5, 10, 10, 0xFF0000FF);
    EXPECT_EQ(Pixel(0, 0), 0xFFFF0000u);  // red from 0xAABBGGRR
    EXPECT_EQ(Pixel(4, 4), 0xFFFF0000u);
    EXPECT_EQ(Pixel(5, 4), kKey);
    EXPECT_EQ(Pixel(4, 5), kKey);
    w.ClearDC(kKey);
    // The outline lies one pixel inside the given 6 x 6 square, on rows and columns 1 to 4.
    w.DrawRoundBox(0, 0, 6, 6, 0xFF000000);
    // The far edges would lie at 6 + 8 - 1 = 13, beyond the 12 x 10 surface, so just the top and
    // left edges show.
    w.DrawBox(6, 6, 8, 8, 0xFF000000);  // cut at the right and bottom edges
    const std::vector<std::string> expected = {
        "............",  //
        ".####.......",  //
        ".#..#.......",  //
        ".#..#.......",  //
        ".####.......",  //
        "............",  //
        "......######",  //
        "......#.....",  //
        "......#.....",  //
        "......#.....",  //
    };
    EXPECT_EQ(Picture(), expected);
}

TEST_F(UIWindowDrawTest, TriangleFillsPixelCentresInsideOrOnAnEdge) {
    // A pixel is tested at its centre. The slanted edge is x + y = 10, and pixel (8, 1) has its
    // centre at (8.5, 1.5), exactly on it, so row 1 gets eight pixels and each row below one
    // fewer.
    w.FillTriangle(1, 1, 9, 1, 1, 9, 0x00FF00);
    // The corners run the other way round from the first triangle. Only column 11 is on the
    // surface, and row 9 stays empty because its centre, 9.5, is below the bottom edge at 9.
    w.FillTriangle(11, 9, 20, 9, 11, -3, 0x00FF00);  // clipped, either winding
    const std::vector<std::string> expected = {
        "...........#",  //
        ".########..#",  //
        ".#######...#",  //
        ".######....#",  //
        ".#####.....#",  //
        ".####......#",  //
        ".###.......#",  //
        ".##........#",  //
        ".#.........#",  //
        "............",  //
    };
    EXPECT_EQ(Picture(), expected);
    EXPECT_EQ(Pixel(1, 1), 0xFF00FF00u);  // the brush is opaque
}

TEST_F(UIWindowDrawTest, BitmapsAreClippedAtEveryEdgeAndKeyed) {
    CBitmapRes bitmap;
    bitmap.m_width = 3;
    bitmap.m_height = 2;
    bitmap.m_pixels = {0xFF111111, kKey, 0xFF333333, 0xFF444444, 0xFF555555, 0xFF666666};
    w.ClearDC(0xFF000000);
    // Shifted by one in both directions, source pixel (1, 1) lands on (0, 0), so the second row of
    // the bitmap is what remains visible.
    w.DrawBitmap(-1, -1, &bitmap, true);
    EXPECT_EQ(Pixel(0, 0), 0xFF555555u);
    EXPECT_EQ(Pixel(1, 0), 0xFF666666u);
    w.DrawBitmap(10, 9, &bitmap, true);
    EXPECT_EQ(Pixel(10, 9), 0xFF111111u);
    EXPECT_EQ(Pixel(11, 9), 0xFF000000u);  // keyed: the colour key is skipped
    w.DrawBitmap(10, 9, &bitmap, false);
    EXPECT_EQ(Pixel(11, 9), kKey);
    // Wholly outside the surface: the call has to come back without touching a pixel.
    w.DrawBitmap(-100, 500, &bitmap, false);
    // Column 0 is 3 pixels into the stretched picture, so it takes source column 3 / 2 = 1, the
    // key colour, copied because keying is off. Column 1 takes 4 / 2 = 2.
    w.DrawBitmapStretch(-3, 8, 6, 4, &bitmap, false);  // each source pixel 2 x 2
    EXPECT_EQ(Pixel(0, 8), kKey);
    EXPECT_EQ(Pixel(1, 9), 0xFF333333u);
    w.DrawBitmap(0, 0, nullptr, false);
}

TEST_F(UIWindowDrawTest, ColourCodeRuns) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
        uint32_t last;
    };
    // Codes are written red first but colours keep red in the low byte, so FF0000 becomes
    // 0x0000FF. Green starts at x = 18 after three characters of six pixels. A code with bad
    // digits stays as text in the middle of a line, while at the start it is swallowed and gives
    // black.
    const Case cases[] = {
        {"^FF0000Red^00FF00Green", {{0, 0, u"Red", 0x0000FF}, {18, 0, u"Green", 0x00FF00}}, 0x00FF00},
        {"ab^GG0000cd", {{0, 0, u"ab^GG0000cd", 0x123456}}, 0x123456},
        {"^GG0000xy", {{0, 0, u"xy", 0x000000}}, 0x000000},
        {"^0000FF", {}, 0xFF0000},
        {"^12", {}, 0x000012},  // a short code at the start stops at the text's end
    };
    for (const Case& c : cases) {
        fonts.runs.clear();
        uint32_t colour = 0x123456;
        // The colour is passed in and out: it supplies the colour until the first code and
        // afterwards holds the last one read, even when nothing was drawn.
        w.TextOutWithColorCodes(0, 0, c.text, 0, &colour, 0, 12);
        EXPECT_EQ(fonts.runs, c.runs) << c.text;
        EXPECT_EQ(colour, c.last) << c.text;
    }
}

TEST_F(UIWindowDrawTest, MeasuringShorteningAndCutting) {
    EXPECT_EQ(w.GetColorTextWidth("^000000ab", 0, 0, 12, false), 54);
    EXPECT_EQ(w.GetColorTextWidth("ab", 0, 0, 12, false), 12);
    EXPECT_EQ(w.GetColorTextWidth("^FF0000ab", 0, 0, 12, false), 54 - 2 * 42 + 6);  // one code, by the table
    EXPECT_EQ(w.GetTextWidth("", 0, 0, 12, false), 0);
    EXPECT_EQ(w.GetTextHeightVertical("abc", 0, 0, 12, false), 36);

    const char* text = "abcdef";
    // Both sides are char pointers, so this compares addresses: a text that fits, here exactly 6 *
    // 6 = 36, is handed back itself and not as a copy.
    EXPECT_EQ(w.ShortenText(text, 36, 0, 12, false), text);
    // The three dots take 18 of the 30 pixels, which leaves 12 for two characters.
    EXPECT_STREQ(w.ShortenText(text, 30, 0, 12, false), "ab...");
    EXPECT_EQ(w.ShortenText(text, 20, 0, 12, false), text);  // not even the first character fits
    EXPECT_EQ(w.ShortenText(nullptr, 20, 0, 12, false), nullptr);

    // The code page is a global shared with other tests, so it is put back at the end.
    const int savedCodePage = g_codePage;
    g_codePage = 949;
    const std::string korean = ToCp949("가나");
    ASSERT_EQ(korean.size(), 4u);
    // Three bytes would split the second syllable, so the cut moves back to a character boundary
    // at 2.
    EXPECT_EQ(UIWindow::CutTextToLength(korean.c_str(), 3), korean.substr(0, 2));
    // One byte cannot hold the first character, and then the text comes back whole instead of
    // empty.
    EXPECT_EQ(UIWindow::CutTextToLength(korean.c_str(), 1), korean.c_str());
    EXPECT_EQ(UIWindow::CutTextToLength(korean.c_str(), 4), korean.c_str());
    const std::string five = ToCp949("가나다라마");
    // A two-byte character measures six pixels like any other, so five need 30 and are too wide
    // for 24. After the dots there is room for one.
    EXPECT_STREQ(w.ShortenText(five.c_str(), 6 + 18, 0, 12, false), (five.substr(0, 2) + "...").c_str());
    g_codePage = savedCodePage;
}

TEST_F(UIWindowDrawTest, AmountColoursAtEachBandEdge) {
    struct Case {
        long long amount;
        std::vector<std::pair<int, uint32_t>> drawn;  // (x, colour) per run
    };
    // Each band is checked at both of its ends. Where a band has a second run, it is drawn after
    // the first and one pixel to the left, at x = 4. Amounts below 10, negative ones included,
    // share the last band.
    const Case cases[] = {
        {1000000000, {{5, 0x7F00FF}, {4, 0x0000FF}}}, {999999999, {{5, 0x64C8C8}, {4, 0x000000}}},
        {100000000, {{5, 0x64C8C8}, {4, 0x000000}}},  {99999999, {{5, 0x0000FF}}},
        {10000000, {{5, 0x0000FF}}},                  {9999999, {{5, 0x00FF00}, {4, 0x000000}}},
        {1000000, {{5, 0x00FF00}, {4, 0x000000}}},    {999999, {{5, 0xFF0000}}},
        {100000, {{5, 0xFF0000}}},                    {99999, {{5, 0xFF1EFF}}},
        {10000, {{5, 0xFF1EFF}}},                     {9999, {{5, 0x00FFFF}, {4, 0x0000FF}}},
        {1000, {{5, 0x00FFFF}, {4, 0x0000FF}}},       {999, {{5, 0xFFFF00}, {4, 0xFF0000}}},
        {100, {{5, 0xFFFF00}, {4, 0xFF0000}}},        {99, {{5, 0xC800C8}, {4, 0xFF0000}}},
        {10, {{5, 0xC800C8}, {4, 0xFF0000}}},         {9, {{5, 0xFFFF00}, {4, 0x000000}}},
        {-5, {{5, 0xFFFF00}, {4, 0x000000}}},
    };
    for (const Case& c : cases) {
        fonts.runs.clear();
        w.DrawAmountText(c.amount, "1", 5, 0);
        std::vector<std::pair<int, uint32_t>> drawn;
        for (const TextRun& run : fonts.runs) drawn.emplace_back(run.x, run.color);
        EXPECT_EQ(drawn, c.drawn) << c.amount;
    }
}

TEST_F(UIWindowDrawTest, TextStyles) {
    // The start is 100 - 4 * 6 = 76: the full text is measured, while the length 2 limits what is
    // drawn.
    w.TextOutRightAlign(100, 0, "abcd", 2, 0, 12, 1);
    // The runs are compared in order, since later ones cover earlier ones: the shadow and the
    // outline have to come before the text itself.
    w.TextOutWithShadow(0, 0, "a", 0, 2, 3, 0, 12);
    w.TextOutWithOutline(0, 0, "a", 0, 4, 5, 0, 12, false);
    w.TextOutVertical(0, 0, "ab", 0, 0, 12, 6);
    const std::vector<TextRun> expected = {
        {76, 0, u"ab", 1},                                                                         //
        {1, 1, u"a", 3},       {0, 0, u"a", 2},                                                    //
        {-1, 0, u"a", 5},      {1, 0, u"a", 5},   {0, -1, u"a", 5}, {0, 1, u"a", 5}, {0, 0, u"a", 4},  //
        {0, 0, u"a", 6},       {0, 12, u"b", 6},                                                   //
    };
    EXPECT_EQ(fonts.runs, expected);
}

TEST(UIWindowWrapTest, LinesAndHardBreaks) {
    FixedWidthFonts fonts;
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines, plainLines;
        std::vector<bool> flags;
    };
    // For a blank line WrapText gives a single space and drops the break characters, while
    // WrapTextPlain keeps them in the line. A flag is true where a break in the text, not the
    // width, ended the line.
    const Case cases[] = {
        {"ab\r\n\r\ncd", 100, {"ab", " ", "cd"}, {"ab\r\n", "\r\n", "cd"}, {true, true, false}},
        // A character wider than the line goes on a line of its own.
        {"abc", 5, {"a", "b", "c"}, {"a", "b", "c"}, {false, false, false}},
        {"abcde", 12, {"ab", "cd", "e"}, {"ab", "cd", "e"}, {false, false, false}},
        // A colour code takes no room (the plain breaker measures it).
        {"^FF0000abc", 18, {"^FF0000abc"}, {"^FF", "000", "0ab", "c"}, {false, false, false, false}},
        // A lone carriage return keeps the character after it.
        {"ab\rcd", 100, {"ab", "cd"}, {"ab\r", "cd"}, {true, false}},
        {"", 100, {}, {}, {}},
    };
    for (const Case& c : cases) {
        // The entry already there must survive: WrapText appends to the caller's list.
        std::vector<std::string> lines{"kept"}, plain;
        std::vector<bool> flags;
        UIWindow::WrapText(c.text, lines, c.width);
        UIWindow::WrapTextPlain(c.text, plain, flags, c.width);
        std::vector<std::string> expected{"kept"};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(lines, expected) << c.text;
        EXPECT_EQ(plain, c.plainLines) << c.text;
        EXPECT_EQ(flags, c.flags) << c.text;
    }
    std::vector<std::string> none;
    UIWindow::WrapText(nullptr, none, 10);
    EXPECT_TRUE(none.empty());
}
