// The IME windows drawn on their surfaces, their sizes and places in the
// window manager, and the candidate paging after a handled IME message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/dc_bitmap.h"
#include "text/ime_context.h"
#include "text/language.h"
#include "text/language_globals.h"
#include "text/language_variants.h"
#include "ui/controls/ime_windows.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"
#include "ui/skin/skin_mgr.h"

namespace {

// Swaps the red and blue bytes of a 0x00BBGGRR colour and makes it opaque, because surface pixels
// are ARGB: 0x112233 becomes 0xFF332211.
uint32_t Rgb(uint32_t bgr) { return 0xFF000000u | (bgr & 0xFF) << 16 | (bgr & 0xFF00) | (bgr >> 16 & 0xFF); }

// The surface may be wider than the window after it shrank.
uint32_t PixelAt(UIWindow& w, int x, int y) { return w.GetSurface()->Pixels()[y * w.GetSurface()->Width() + x]; }

// A fake IME with a candidate list the test sets.
class CandidateIme final : public IImeContext {
public:
    // An empty list makes GetCandidateList return no bytes at all, not an encoded list of zero
    // entries. The selection is an index into the whole list, not into a page.
    std::vector<std::u16string> candidates;
    uint32_t selection = 0;
    std::u16string GetCompositionString() override { return u"x"; }
    std::u16string GetResultString() override { return {}; }
    std::vector<uint8_t> GetCandidateList() override {
        if (candidates.empty()) return {};
        return ime::BuildCandidateList(candidates, selection);
    }
    void CancelComposition() override {}
};

// Runs the language object against the global window manager with the fake IME installed. The
// globals outlive each test, so both SetUp and TearDown clear the manager's windows.
class ImeWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_windowMgr.DestroyAllWindows();
        g_windowMgr.SetScreenSize(800, 600);
        shell::Install<IImeContext>(&ime);
        g_language = &language;
    }
    void TearDown() override {
        // Windows go first, while the IME and the language object they may depend on are still
        // installed. The kind is reset because tests change it and the next one expects 0.
        g_windowMgr.DestroyAllWindows();
        shell::Install<IImeContext>(nullptr);
        g_language = nullptr;
        g_languageKind = 0;
    }
    // The language object opens its candidate list; the window procedure refreshes.
    void Candidates(int count, int selection) {
        // Builds one-letter candidates "a", "b", "c" and so on, so a text tells its index in the
        // list: "j" is index 9. Counts above 26 would run past the letters.
        ime.candidates.clear();
        for (int i = 0; i < count; ++i) ime.candidates.push_back(std::u16string(1, char16_t(u'a' + i)));
        ime.selection = static_cast<uint32_t>(selection);
        bool handled = false;
        // The fake's list must be filled before this message. If the assertion below fails, it
        // leaves only this helper: the refresh is skipped and the calling test goes on.
        language.OnImeMessage(ImeMessage::Notify, kImnOpenCandidate, 0, handled);
        ASSERT_TRUE(handled);
        RefreshImeWindows(language, host);
    }
    // Gives null both when no window has the id and when the window found is of another type.
    UICandidateWnd* Window() {
        return dynamic_cast<UICandidateWnd*>(g_windowMgr.FindWindowById(window_ids::kCandidateWnd));
    }

    struct Host final : IImeWindowHost {
        UIWindow* OpenWindowById(int id) override { return g_windowMgr.OpenWindowById(id); }
        void CloseWindowById(int id) override { g_windowMgr.CloseWindowById(id); }
    } host;
    CandidateIme ime;
    CLanguageTC language{0x0404, 0x0404};
};

TEST_F(ImeWindowsTest, WindowsOpenAtTheirSizesAndPlaces) {
    struct Case {
        int kind, id, w, h, x, y;
    };
    // The candidate window sits in the bottom right corner of the 800 x 600 screen, so its place
    // follows from its size: 292 x 34 lands at 508, 566. The key stroke window's y is 300 * 600 /
    // 480 - 60 = 315.
    const Case cases[] = {
        {0, window_ids::kCandidateWnd, 292, 34, 800 - 292, 600 - 34},
        {2, window_ids::kCandidateWnd, 120, 212, 800 - 120, 600 - 212},
        {0, window_ids::kCompositionWnd, 34, 34, 0, 0},
        {0, window_ids::kKeyStrokeWnd, 60, 18, 185 + 80, 300 * 600 / 480 - 60},
    };
    for (const Case& c : cases) {
        g_languageKind = c.kind;
        UIWindow* w = g_windowMgr.OpenWindowById(c.id);
        ASSERT_NE(w, nullptr);
        // Opening an id that is already open returns the existing window instead of making a
        // second one.
        EXPECT_EQ(g_windowMgr.OpenWindowById(c.id), w);
        EXPECT_EQ((std::vector<int>{w->m_w, w->m_h, w->m_x, w->m_y}), (std::vector<int>{c.w, c.h, c.x, c.y})) << c.id;
        g_windowMgr.CloseWindowById(c.id);
        EXPECT_EQ(g_windowMgr.FindWindowById(c.id), nullptr);
    }
    EXPECT_EQ(g_windowMgr.OpenWindowById(9999), nullptr);
}

TEST_F(ImeWindowsTest, FiveCandidatesOnePageBothArrowsGrey) {
    Candidates(5, 0);
    UICandidateWnd* w = Window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Page().page, 0);
    EXPECT_EQ(w->Page().lastPage, 0);
    EXPECT_EQ(w->Page().count, 5);
    EXPECT_EQ(w->Texts()[4], "e");
    EXPECT_EQ(w->Texts()[5], "");
    // Labels such as "1 a" stand side by side, each taking its text width plus 8, and the window
    // adds 22 to their sum. The expectation is measured with the window's own font, so it holds
    // whatever font is in use.
    int expected = 0;
    for (int i = 0; i < 5; ++i) {
        const std::string label = std::to_string(i + 1) + " " + char('a' + i);
        expected += w->GetTextWidth(label.c_str(), 0, 0, 12, false) + 8;
    }
    EXPECT_EQ(w->m_w, expected + 22);
    EXPECT_EQ(w->m_h, 34);
    w->DrawTree(false);
    EXPECT_EQ(PixelAt(*w, 12, 18), Rgb(UICandidateWnd::kInactiveArrow));
    EXPECT_EQ(PixelAt(*w, w->m_w - 12, 18), Rgb(UICandidateWnd::kInactiveArrow));
}

TEST_F(ImeWindowsTest, TwentyCandidatesPagesAndArrows) {
    // Pages hold nine candidates, so index 9 is entry 0 of page 1, which shows "j" to "r". Twenty
    // candidates end on page 2, leaving pages on both sides and both arrows active.
    Candidates(20, 9);
    UICandidateWnd* w = Window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Page().selection, 0);
    EXPECT_EQ(w->Page().page, 1);
    EXPECT_EQ(w->Page().lastPage, 2);
    EXPECT_EQ(w->Page().count, 9);
    EXPECT_EQ(w->Texts()[0], "j");
    EXPECT_EQ(w->Texts()[8], "r");
    w->DrawTree(false);
    EXPECT_EQ(PixelAt(*w, 12, 18), Rgb(UICandidateWnd::kActiveArrow));
    EXPECT_EQ(PixelAt(*w, w->m_w - 12, 18), Rgb(UICandidateWnd::kActiveArrow));

    // Index 19 is entry 1 of the last page, which holds only indices 18 and 19. The pointer from
    // the first call is used again, so the refresh has to update the open window rather than
    // replace it.
    Candidates(20, 19);
    EXPECT_EQ(w->Page().count, 2);
    EXPECT_EQ(w->Page().selection, 1);
    w->DrawTree(false);
    EXPECT_EQ(PixelAt(*w, 12, 18), Rgb(UICandidateWnd::kActiveArrow));
    EXPECT_EQ(PixelAt(*w, w->m_w - 12, 18), Rgb(UICandidateWnd::kInactiveArrow));

    // The first handled message without candidates closes the window.
    bool handled = false;
    // The fake still holds its twenty candidates here, so it is the close message that empties the
    // language object's list, not the IME.
    language.OnImeMessage(ImeMessage::Notify, kImnCloseCandidate, 0, handled);
    RefreshImeWindows(language, host);
    EXPECT_EQ(Window(), nullptr);
}

TEST_F(ImeWindowsTest, KindTwoListsOneLabelPerRowWithACounter) {
    // Set before the candidates arrive, since the refresh lays out the window by the kind. Rows
    // are stacked here, so the widest label sets the width instead of the sum.
    g_languageKind = 2;
    Candidates(20, 9);
    UICandidateWnd* w = Window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_h, 194);
    int widest = 0;
    for (int i = 0; i < 9; ++i) {
        const std::string label = std::to_string(i + 1) + " " + char('j' + i);
        widest = std::max(widest, w->GetTextWidth(label.c_str(), 0, 0, 12, false) + 8);
    }
    EXPECT_EQ(w->m_w, widest + 22);
    // At its own height of 194 the window would cut off nearly all of the counter, whose rows 192
    // to 205 are searched below.
    w->Resize(120, 212);  // room for the counter at y 192
    w->DrawTree(false);
    // The counter "2 / 3" ends at x 110.
    const int counterWidth = w->GetTextWidth("2 / 3", 0, 0, 12, false);
    // Any pixel that differs from the one at 60, 150 counts as ink, so that spot must show plain
    // background, clear of the row labels.
    bool inked = false;
    for (int y = 192; y < 206 && !inked; ++y)
        for (int x = 110 - counterWidth; x < 110; ++x)
            if (PixelAt(*w, x, y) != PixelAt(*w, 60, 150)) inked = true;
    EXPECT_TRUE(inked);
    // The selected row's box in colour chip (6, 2).
    uint8_t r, g, b;
    // Index 9 is the first entry of its page, so the selected box is in the top row, where the
    // pixel at 8, 10 lies.
    GetSkinMgr().GetColorChip(6, 2, r, g, b);
    EXPECT_EQ(PixelAt(*w, 8, 10), 0xFF000000u | r << 16 | g << 8 | b);
}

TEST_F(ImeWindowsTest, CompositionWidthsSnapToTwentyEights) {
    UIWindow* w = g_windowMgr.OpenWindowById(window_ids::kCompositionWnd);
    ASSERT_NE(w, nullptr);
    // Widths from the font: the text's width + 20, up to a multiple of 28, at least 34.
    for (const char* text : {"", "ab", "abcdefghij", "a much longer composition text"}) {
        w->SendMsg(nullptr, kMsgSetComposition, reinterpret_cast<intptr_t>(text));
        const int raw = w->GetTextWidth(text, 0, 0, 12, false) + 20;
        // Adding 27 before the integer division rounds up: a text 12 wide gives 32, then 59 / 28 *
        // 28 = 56. An empty text gives 20, which rounds to 28 and is raised to the minimum of 34.
        EXPECT_EQ(w->m_w, std::max(34, (raw + 27) / 28 * 28)) << text;
        EXPECT_EQ(w->m_h, 34);
    }
    w->SendMsg(nullptr, kMsgSetComposition, 0);  // a null text changes nothing
    EXPECT_EQ(static_cast<UICompositionWnd*>(w)->Text(), "a much longer composition text");
}

TEST_F(ImeWindowsTest, KeyStrokeWindowFollowsTheReading) {
    g_languageKind = 4;
    // The two keys are typed before the composition starts, and the refresh then opens the window
    // with the reading they made: an initial and a tone, with nothing between them.
    language.OnImeKeyDown('1');
    language.OnImeKeyDown('3');
    bool handled = false;
    language.OnImeMessage(ImeMessage::StartComposition, 0, 0, handled);
    RefreshImeWindows(language, host);
    UIWindow* w = g_windowMgr.FindWindowById(window_ids::kKeyStrokeWnd);
    ASSERT_NE(w, nullptr);
    w->DrawTree(false);
    uint8_t r, g, b;
    GetSkinMgr().GetColorChip(2, 2, r, g, b);
    const uint32_t inside = 0xFF000000u | r << 16 | g << 8 | b;
    // True if any pixel in columns x0 to x1 - 1 differs from the background chip. Rows 2 to 16 are
    // searched, which keeps the window's border out of the result.
    auto inkedIn = [&](int x0, int x1) {
        for (int y = 2; y < 17; ++y)
            for (int x = x0; x < x1; ++x)
                if (PixelAt(*w, x, y) != inside) return true;
        return false;
    };
    g_codePage = 950;
    EXPECT_TRUE(inkedIn(2, 16));    // the initial at x 2
    EXPECT_FALSE(inkedIn(17, 43));  // empty medial and final slots
    EXPECT_TRUE(inkedIn(44, 58));   // the tone at x 44
    g_codePage = 0;
    language.OnImeMessage(ImeMessage::EndComposition, 0, 0, handled);
    RefreshImeWindows(language, host);
    EXPECT_EQ(g_windowMgr.FindWindowById(window_ids::kKeyStrokeWnd), nullptr);
}

TEST(UIWindowDrawingTest, ColourCodesSwitchTheTextColourAndBoxesClip) {
    UIFrameWnd w;
    w.Create(120, 20);
    w.FillBox(-5, -5, 200, 200, 0xFFFFFFFF);  // clipped to the surface
    EXPECT_EQ(PixelAt(w, 119, 19), 0xFFFFFFFFu);
    uint32_t colour = 0;
    w.TextOutWithColorCodes(2, 2, "^FF0000MM^0000FFMM", 0, &colour, 0, 12);
    const int half = w.GetTextWidth("MM", 0, 0, 12, false);
    // A length of 7 measures just the colour code at the front, while 0 measures the whole string.
    EXPECT_EQ(w.GetTextWidth("^FF0000MM", 7, 0, 12, false), w.GetTextWidth("^FF0000", 0, 0, 12, false));
    int red = 0, blue = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 120; ++x) {
            // Glyph edges may blend with the white background, so pixels are sorted by their
            // stronger channel rather than by exact colour. The bounds let red and blue overlap by
            // a pixel or so where the two halves meet.
            const uint32_t p = PixelAt(w, x, y) & 0xFFFFFF;
            if (p == 0xFFFFFF) continue;
            const int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
            if (r > b && g < r) {
                red++;
                EXPECT_LT(x, 2 + half + 1);
            } else if (b > r && g < b) {
                blue++;
                EXPECT_GE(x, 2 + half - 1);
            }
        }
    }
    // Without a minimum of inked pixels, the position checks above would pass on an empty surface.
    EXPECT_GT(red, 10);
    EXPECT_GT(blue, 10);
    // Triangles fill the pixels whose centres are inside or on an edge.
    UIFrameWnd t;
    t.Create(20, 20);
    t.FillBox(0, 0, 20, 20, 0xFF000000);
    // The slanted edge is x + y = 14. Pixel 11, 2 has its centre at 11.5, 2.5, exactly on that
    // edge, and is filled; pixel 12, 2 sums to 15 and is not.
    t.FillTriangle(2, 2, 12, 2, 2, 12, 0x00FF00);
    EXPECT_EQ(PixelAt(t, 3, 3), Rgb(0x00FF00));
    EXPECT_EQ(PixelAt(t, 11, 2), Rgb(0x00FF00));
    EXPECT_EQ(PixelAt(t, 12, 2), Rgb(0));
    EXPECT_EQ(PixelAt(t, 11, 11), Rgb(0));
}

TEST(UIEditCtrlWheelTest, WheelGoesToTheParent) {
    // Declared before the edit control, so it is destroyed after it and the raw parent pointer
    // stays valid throughout.
    struct Parent : UIWindow {
        int delta = 0;
        void OnWheel(int d) override { delta = d; }
    } parent;
    UIEditCtrlWheel edit;
    edit.OnWheel(120);  // no parent: nothing
    edit.m_parent = &parent;
    edit.OnWheel(-120);
    EXPECT_EQ(parent.delta, -120);
}

} // namespace
