/*
 * Checks how a font kind and height are settled from language, service and user language, how
 * charset escapes cut a string into runs, and what CTextDC then asks of the font engine. The
 * fixture links a recording engine, a font cache built on it and a small bitmap, so a test can
 * read back the fonts requested and the runs drawn. Language, service and escape mode are globals,
 * reset before a test and set by it before the call that depends on them.
 */
#include "render/dc_bitmap.h"
#include "render/text/font_escape.h"
#include "render/text/embed_font.h"
#include "render/text/font_kinds.h"
#include "render/text/text_dc.h"
#include "render/text/fake_font_engine.h"
#include "render/text/language_values.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class TextDcTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_languageKind = 0;
        g_serviceType = 0;
        g_fontEscapeMode = false;
        shell::Install<IFontLanguage>(nullptr);
    }
    // An installed language object may be a local of the test body, so the pointer is taken out
    // before another test could reach it.
    void TearDown() override {
        g_fontEscapeMode = false;
        shell::Install<IFontLanguage>(nullptr);
    }

    // Draws with kind 1 (ANSI) unless told otherwise; runs are recorded.
    std::vector<DrawnRun> Draw(const char* text, bool escapes, int kind = 1) {
        g_fontEscapeMode = escapes;
        CTextDC dc(&target, cache);
        dc.SetFont(kind, 12, false);
        dc.TextOut(100, 7, text, static_cast<int>(std::strlen(text)));
        // The engine's list keeps growing from call to call, so a test that draws twice clears
        // engine.runs in between.
        return engine.runs;
    }

    // Declared before the cache because members are built in order and the cache is built from the
    // engine.
    RecordingFontEngine engine;
    CFontCache cache{engine};
    CDCBitmap target{64, 32};
};

TEST(FontKinds, KindZeroFollowsTheLanguage) {
    // Inputs first, then the expected kind and height. User language 31 outweighs the service:
    // 6/18/31 gives kind 6 at 15 pixels, while 6/18/9 gives kind 7 at 13. Languages 8, 10 and 12
    // fall back to kind 0 at the height asked for.
    struct Case {
        int language, service, userLanguage;
        int kind, height;
    } cases[] = {
        {0, 0, 9, 0, 12},  {1, 6, 9, 8, 14},   {1, 14, 9, 9, 15},  {1, 0, 31, 6, 15}, {1, 0, 9, 1, 15},
        {2, 0, 9, 2, 12},  {3, 0, 9, 3, 12},   {4, 0, 9, 4, 12},   {5, 0, 9, 5, 15},  {6, 12, 9, 7, 13},
        {6, 18, 31, 6, 15}, {6, 18, 9, 7, 13}, {6, 0, 9, 7, 15},   {7, 0, 9, 10, 15}, {11, 0, 9, 11, 15},
        {8, 0, 9, 0, 12},  {10, 0, 9, 0, 12},  {12, 0, 9, 0, 12},
    };
    for (const Case& c : cases) {
        const FontChoice f = ChooseFont(0, 12, c.language, c.service, c.userLanguage);
        EXPECT_EQ(f.kind, c.kind) << c.language << "/" << c.service;
        EXPECT_EQ(f.height, c.height) << c.language << "/" << c.service;
        EXPECT_EQ(f.charset, CharsetOfKind(c.kind, c.language));
    }
    EXPECT_EQ(ChooseFont(0, 12, 0, 0, 9).charset, 129);
    const FontChoice embedded = ChooseFont(21, 12, 0, 0, 9);
    EXPECT_EQ(embedded.kind, 21);
    EXPECT_EQ(embedded.height, 12);
    EXPECT_EQ(embedded.charset, 129);
    EXPECT_EQ(ChooseFont(3, 20, 1, 0, 9).charset, 134);  // another kind keeps kind and height
}

TEST_F(TextDcTest, SetFontReadsTheUserLanguageOfTheLanguageObject) {
    struct TurkishUser final : IFontLanguage {
        // The low byte, 0x1F, is the 31 of the table above. With language 1 it leads to kind 6,
        // and the height of 12 asked for becomes 15.
        uint16_t GetUserLanguage() const override { return 0x041F; }
    } turkish;
    shell::Install<IFontLanguage>(&turkish);
    g_languageKind = 1;
    CTextDC dc(&target, cache);
    dc.SetFont(0, 12, true);
    EXPECT_EQ(dc.Kind(), 6);
    EXPECT_EQ(dc.Height(), 15);
    EXPECT_EQ(dc.Charset(), 162);
    EXPECT_TRUE(dc.Bold());
}

TEST(FontEscape, FindsOnlyBarAndTwoHexDigits) {
    // A miss answers the text's length: "ab|8" is one digit short and gives 4, and with the mode
    // off "ab|81cd" gives 7. An escape with nothing after it still counts, so "abc|81" gives 3.
    struct Case {
        const char* text;
        bool mode;
        int expected;
    } cases[] = {
        {"ab|81cd", false, 7}, {"ab|81cd", true, 2}, {"|81abc", true, 0}, {"ab|8", true, 4},
        {"ab|zz", true, 5},    {"ab|8F", true, 2},   {"abc|81", true, 3}, {"ab|81cd|86ef", true, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindCharsetEscape(c.text, static_cast<int>(std::strlen(c.text)), c.mode), c.expected) << c.text;
    // The search ends at the terminating zero; a miss answers the length given.
    EXPECT_EQ(FindCharsetEscape("ab\0|81", 6, true), 6);
    EXPECT_EQ(EscapeCharset("|8F"), 143);
    EXPECT_EQ(EscapeCharset("|8f"), 143);
}

TEST_F(TextDcTest, EscapeModeOffDrawsTheEscapeAsText) {
    EXPECT_EQ(Draw("ab|81cd", false), (std::vector<DrawnRun>{{0, 100, 7, u"ab|81cd"}}));
}

TEST_F(TextDcTest, EscapeRunsAreDrawnInTheirCharsetsOneAfterAnother) {
    EXPECT_EQ(Draw("|81abc", true), (std::vector<DrawnRun>{{129, 100, 7, u"abc"}}));
    engine.runs.clear();
    // The recording engine advances 10 pixels a character, so two letters move the pen from 100 to
    // 120, then to 140. The escapes themselves take no width.
    EXPECT_EQ(Draw("ab|81cd|86ef", true),
              (std::vector<DrawnRun>{{0, 100, 7, u"ab"}, {129, 120, 7, u"cd"}, {134, 140, 7, u"ef"}}));
    engine.runs.clear();
    // Nothing follows the escape, so no empty run reaches the engine.
    EXPECT_EQ(Draw("abc|81", true), (std::vector<DrawnRun>{{0, 100, 7, u"abc"}}));
    engine.runs.clear();
    EXPECT_EQ(Draw("ab|8F", true), (std::vector<DrawnRun>{{0, 100, 7, u"ab"}}));
    engine.runs.clear();
    EXPECT_EQ(Draw("ab|zz", true), (std::vector<DrawnRun>{{0, 100, 7, u"ab|zz"}}));
}

TEST_F(TextDcTest, ExtentHonoursOnlyTheFirstEscape) {
    g_fontEscapeMode = true;
    CTextDC dc(&target, cache);
    dc.SetFont(1, 12, false);
    TextSize size;
    // The second escape is measured as plain text, 7 characters at 10 pixels. The answer is
    // therefore 90, although TextOut draws this string 60 wide.
    dc.GetTextExtent("ab|81cd|86ef", 12, &size);
    EXPECT_EQ(size.cx, 20 + 70);  // "ab", then "cd|86ef" in charset 129
    EXPECT_EQ(size.cy, 12);
    dc.GetTextExtent("", 0, &size);
    EXPECT_EQ(size.cx, 0);
    EXPECT_EQ(size.cy, 0);
    dc.GetTextExtent(nullptr, 5, &size);
    EXPECT_EQ(size.cx, 0);
}

TEST_F(TextDcTest, OneFontPerKey) {
    {
        CTextDC a(&target, cache), b(&target, cache);
        a.SetFont(1, 12, false);
        b.SetFont(1, 12, false);
        TextSize s;
        a.GetTextExtent("x", 1, &s);
        b.GetTextExtent("x", 1, &s);
    }
    EXPECT_EQ(engine.requests.size(), 1u);
    // The key equals the one the two contexts used, so no new request is made. The bold font below
    // is the second and last one.
    EXPECT_EQ(cache.GetFont(1, 12, 0, false), cache.GetFont(1, 12, 0, false));
    EXPECT_NE(cache.GetFont(1, 12, 0, true), cache.GetFont(1, 12, 0, false));
    EXPECT_EQ(engine.requests.size(), 2u);
}

TEST_F(TextDcTest, EmbeddedKindIsMadeAtThirteenPixelsNormalWeight) {
    CTextDC dc(&target, cache);
    // Both the height of 12 and the bold flag given here are overridden when the font is
    // requested.
    dc.SetFont(21, 12, true);
    EXPECT_EQ(dc.Charset(), 129);
    TextSize s;
    dc.GetTextExtent("x", 1, &s);
    ASSERT_EQ(engine.requests.size(), 1u);
    EXPECT_EQ(engine.requests[0].faces, std::vector<std::string>{EmbeddedFontFileName(1)});
    EXPECT_EQ(engine.requests[0].height, -13);
    EXPECT_FALSE(engine.requests[0].bold);
}

TEST_F(TextDcTest, SystemKindAsksForPrimaryThenFallbackFace) {
    cache.GetFont(0, 12, 129, false);
    ASSERT_EQ(engine.requests.size(), 1u);
    EXPECT_EQ(engine.requests[0].faces, (std::vector<std::string>{"굴림", "Gulim"}));
    EXPECT_EQ(engine.requests[0].charset, 129);
}

TEST_F(TextDcTest, TargetWithoutPixelsDrawsAndMeasuresNothing) {
    // A 0 x 0 bitmap has no pixels, yet SetFont, TextOut and GetTextExtent must still be callable
    // on it.
    CDCBitmap empty(0, 0);
    CTextDC dc(&empty, cache);
    dc.SetFont(1, 12, false);
    dc.TextOut(0, 0, "abc", 3);
    TextSize s;
    dc.GetTextExtent("abc", 3, &s);
    EXPECT_TRUE(engine.runs.empty());
    EXPECT_EQ(s.cx, 0);
}

} // namespace
