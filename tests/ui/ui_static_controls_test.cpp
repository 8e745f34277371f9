// Labels, pictures, the tab strip and the resize grip, with six-pixel fonts
// and the recording window services.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "files/formats/bitmap_res.h"
#include "render/dc_bitmap.h"
#include "text/language_globals.h"
#include "ui/controls/ui_resizer.h"
#include "ui/controls/ui_static_bitmap.h"
#include "ui/controls/ui_static_text.h"
#include "ui/controls/ui_tab.h"
#include "fake_window_services.h"
#include "fixed_width_fonts.h"

namespace {

// A parent recording the mouse calls and messages its children pass on.
class Panel : public UIWindow {
public:
    // Mouse calls put their position in a and b, the wheel puts its delta in a, and a message
    // keeps its first three arguments. The defaulted comparison lets a test compare whole vectors,
    // so the order of the calls counts as well as their values.
    struct Call {
        std::string what;
        intptr_t a, b, c;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    void OnLBtnDown(int x, int y) override { calls.push_back({"down", x, y, 0}); }
    void OnLBtnDblClk(int x, int y) override { calls.push_back({"dblclk", x, y, 0}); }
    void OnMouseMove(int x, int y) override { calls.push_back({"move", x, y, 0}); }
    void OnSetCursor(int x, int y) override { calls.push_back({"cursor", x, y, 0}); }
    void OnLBtnUp(int x, int y) override { calls.push_back({"up", x, y, 0}); }
    void OnRBtnDown(int x, int y) override { calls.push_back({"rdown", x, y, 0}); }
    void OnRBtnUp(int x, int y) override { calls.push_back({"rup", x, y, 0}); }
    void OnWheel(int delta) override { calls.push_back({"wheel", delta, 0, 0}); }
    void SnapToEdges() override { calls.push_back({"snap", 0, 0, 0}); }
    // The message number becomes part of the name, so message 14 is recorded as "msg14". The
    // sender and the last argument are dropped, and the answer is 0.
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t) override {
        calls.push_back({"msg" + std::to_string(message), a, b, c});
        return 0;
    }
};

class StaticControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Installed before the panel is created and taken out in TearDown. The panel and its
        // children are destroyed after that, with the fixture's members, so their destructors run
        // with no services installed.
        shell::Install<IWindowServices>(&services);
        panel.Create(200, 100);
        panel.Move(50, 60);
    }
    void TearDown() override { shell::Install<IWindowServices>(nullptr); }
    // Creates, places and attaches a control in one step; trailing arguments go to its
    // constructor. The position is relative to the panel, which stands at (50, 60), so a label
    // added at (10, 20) is at (60, 80) on the screen. Tests keep the plain pointer and never
    // delete it.
    template <typename Control, typename... Args>
    Control* Add(int w, int h, int x, int y, Args... args) {
        auto* control = new Control(args...);
        control->Create(w, h);
        control->Move(x, y);
        panel.AddChild(control);
        return control;
    }

    FixedWidthFonts fonts;
    FakeWindowServices services;
    Panel panel;
};

TEST_F(StaticControlsTest, WideTextEndsInDotsAndHoverShowsIt) {
    auto* label = Add<UIStaticText>(100, 14, 10, 20);
    const std::string text(50, 'M');  // 300 pixels
    label->SetTextEllipsis(text.c_str());
    // Thirteen letters take 78 pixels and the dots 18, which makes 96. A fourteenth letter would
    // make 102, more than the label's 100. The full text stays available through GetText.
    EXPECT_EQ(label->m_shownText, std::string(13, 'M') + "...");  // 96 pixels
    EXPECT_EQ(label->GetText(), text);
    label->OnMouseHover(0, 0);
    ASSERT_EQ(services.balloons.size(), 1u);
    // The balloon carries the uncut text and is placed in screen coordinates: the panel's position
    // plus the label's, less 6 and 4, which gives (54, 76).
    EXPECT_EQ(services.balloons[0], (FakeWindowServices::Balloon{text, 50 + 10 - 6, 60 + 20 - 4, 0xFFFFFFFFu}));

    // One character wider than the label keeps that character.
    auto* narrow = Add<UIStaticText>(3, 14, 0, 0);
    narrow->SetTextEllipsis("W");
    EXPECT_EQ(narrow->m_shownText, "W...");
    // A text that fits is shown as it is, with no balloon.
    label->SetTextEllipsis("Short");
    EXPECT_EQ(label->m_shownText, "Short");
    // Drops the balloon of the first hover, so that an empty list speaks for the second hover
    // alone.
    services.balloons.clear();
    label->OnMouseHover(0, 0);
    EXPECT_TRUE(services.balloons.empty());
}

TEST_F(StaticControlsTest, EllipsisStepsBackByWholeDoubleByteCharacters) {
    // The code page is a global that decides where characters begin. It is put back to 0 before
    // the check, so later tests do not inherit it.
    g_codePage = 949;
    // Double-byte characters whose second byte is below 0x80.
    std::string text;
    // The second byte, 0x41, is also the letter A. Cutting byte by byte could therefore split a
    // pair and leave a lone lead byte before the dots.
    for (int i = 0; i < 20; ++i) text += "\xb0\x41";
    auto* label = Add<UIStaticText>(30, 14, 0, 0);
    label->SetTextEllipsis(text.c_str());
    g_codePage = 0;
    // Two characters of six pixels and three dots make 12 + 18 = 30, exactly the label's width; a
    // third character would make 36.
    EXPECT_EQ(label->m_shownText, "\xb0\x41\xb0\x41...");
}

TEST_F(StaticControlsTest, NumbersAndFittedWidths) {
    auto* label = Add<UIStaticText>(100, 14, 0, 0);
    // INT_MIN has no positive counterpart, so a conversion that negates the number first would
    // overflow on it.
    for (int n : {-5, 0, 1234, INT_MIN}) {
        label->SetTextNumber(n);
        EXPECT_EQ(label->m_shownText, std::to_string(n));
    }
    label->SetTextFitWidth("abc");
    EXPECT_EQ(label->m_w, 3 * 6 + 2);
    label->SetTextAutoFit("ab");  // narrows to the text
    EXPECT_EQ(label->m_w, 2 * 6);
    EXPECT_EQ(label->m_shortened, 0);
    // Ten letters need 60 pixels against the present 12. The width stays and m_shortened is set
    // instead, so the outcome depends on the narrowing done by the call before.
    label->SetTextAutoFit(std::string(10, 'x').c_str());  // never widens: shortened
    EXPECT_EQ(label->m_w, 2 * 6);
    EXPECT_EQ(label->m_shortened, 1);
}

TEST_F(StaticControlsTest, LabelDrawsShadowOutlineAndText) {
    auto* label = Add<UIStaticText>(100, 14, 0, 0);
    label->SetText("Grenmoor", true);
    label->m_shadow = 1;
    label->SetTextColor(1, 2, 3);
    // Forgets whatever was recorded during the setup, leaving only the runs made by OnDraw.
    fonts.runs.clear();
    label->OnDraw();
    const std::u16string t = u"Grenmoor";
    // The order is part of the check, because later runs paint over earlier ones: the shadow lies
    // at the bottom, then the outline copies to the left, right and below, then the text itself.
    // The colour set as (1, 2, 3) arrives as 0x030201, with red in the low byte.
    const std::vector<TextRun> expected = {{1, 1, t, 0xFFFFFF},
                                           {-1, 0, t, UIStaticText::kOutlineColor},
                                           {1, 0, t, UIStaticText::kOutlineColor},
                                           {0, 1, t, UIStaticText::kOutlineColor},
                                           {0, 0, t, 0x030201}};
    EXPECT_EQ(fonts.runs, expected);
}

TEST_F(StaticControlsTest, LabelPassesTheMouseToItsParentTranslated) {
    auto* label = Add<UIStaticText>(40, 14, 10, 20);
    label->OnLBtnDown(1, 2);
    label->OnLBtnDblClk(1, 2);
    label->OnMouseMove(1, 2);
    label->OnSetCursor(1, 2);
    label->OnLBtnUp(1, 2);
    label->OnRBtnDown(1, 2);
    label->OnRBtnUp(1, 2);
    label->OnWheel(-120);
    // The label's own position is added to each point: (1, 2) becomes (10 + 1, 20 + 2) = (11, 22).
    // The wheel has no position and its delta passes unchanged.
    const std::vector<Panel::Call> expected = {{"down", 11, 22, 0},  {"dblclk", 11, 22, 0}, {"move", 11, 22, 0},
                                               {"cursor", 11, 22, 0}, {"up", 11, 22, 0},     {"rdown", 11, 22, 0},
                                               {"rup", 11, 22, 0},    {"wheel", -120, 0, 0}};
    EXPECT_EQ(panel.calls, expected);
}

TEST_F(StaticControlsTest, TabStripPicksByEvenThirds) {
    auto* tab = Add<UITab>(20, 90, 0, 0);
    struct Case {
        int y, selected;
        bool told;
    };
    // Each third is 90 / 3 = 30 pixels high, so 29 is still tab 0 and 30 is tab 1. The rows build
    // on each other: 89 falls on tab 2, which the row before selected, so the panel hears nothing.
    // A press at 200, below the strip, also leaves tab 2 selected in silence.
    const Case cases[] = {{0, 0, false}, {29, 0, false}, {30, 1, true}, {60, 2, true}, {89, 2, false}, {200, 2, false}};
    for (const Case& c : cases) {
        panel.calls.clear();
        tab->OnLBtnDown(5, c.y);
        EXPECT_EQ(tab->m_state, c.selected) << c.y;
        if (c.told)
            EXPECT_EQ(panel.calls, (std::vector<Panel::Call>{{"msg22", c.selected, 0, 0}})) << c.y;
        else
            EXPECT_TRUE(panel.calls.empty()) << c.y;
    }
    EXPECT_EQ(tab->SendMsg(nullptr, UITab::kMsgSelect, 1), 0);
    EXPECT_EQ(tab->m_state, 1);
    EXPECT_EQ(tab->SendMsg(nullptr, UIWindow::kMsgEnter), 0);
    // Enter must not reach the panel as message 0. The check allows an empty list or another last
    // message, so it does not settle whether kMsgSelect told the panel anything.
    EXPECT_TRUE(panel.calls.empty() || panel.calls.back().what != "msg0");
}

TEST_F(StaticControlsTest, TabStripWithoutRoomForItsTabsSelectsNothing) {
    auto* none = Add<UITab>(20, 90, 0, 0);
    // With no tabs there is no share of the height to work out; dividing 90 by the count would
    // divide by zero.
    none->m_tabCount = 0;
    // An even share would be 2 / 3, which is 0 in whole numbers, so the press position could not
    // be divided by it either.
    auto* flat = Add<UITab>(20, 2, 0, 0);  // lower than its three tabs
    none->OnLBtnDown(5, 50);
    flat->OnLBtnDown(5, 1);
    EXPECT_EQ(none->m_state, 0);
    EXPECT_EQ(flat->m_state, 0);
    EXPECT_TRUE(panel.calls.empty());
}

TEST_F(StaticControlsTest, GripAsksForTheDraggedSize) {
    struct Case {
        int kind, width, height;
    };
    // The drag is (+20, +10) on a panel of 200 x 100. A right edge adds 20 and a left edge takes
    // 20 away; a bottom edge adds 10 and a top edge takes 10 away. An edge that is not dragged
    // keeps its size. The panel only records the request and is never resized, so every row starts
    // from 200 x 100.
    const Case cases[] = {{UIResizer::kBottomRight, 220, 110}, {UIResizer::kLeft, 180, 100},
                          {UIResizer::kBottom, 200, 110},      {UIResizer::kTopLeft, 180, 90},
                          {UIResizer::kTopRight, 220, 90},     {UIResizer::kBottomLeft, 180, 110}};
    auto* grip = Add<UIResizer>(10, 10, 190, 90);
    for (const Case& c : cases) {
        panel.calls.clear();
        grip->SetType(c.kind);
        grip->OnLBtnDown(5, 5);
        EXPECT_EQ(services.capture, grip);
        grip->OnMouseMove(25, 15);  // (+20, +10)
        grip->OnLBtnUp(25, 15);
        // The press itself reports nothing. The move sends message 14 with the kind and the wanted
        // size, and the release asks the panel to snap and gives up the capture.
        const std::vector<Panel::Call> expected = {{"msg14", c.kind, c.width, c.height}, {"snap", 0, 0, 0}};
        EXPECT_EQ(panel.calls, expected) << c.kind;
        EXPECT_EQ(services.capture, nullptr);
    }
    // Without the capture a move and a release do nothing.
    panel.calls.clear();
    grip->OnMouseMove(25, 15);
    grip->OnLBtnUp(25, 15);
    EXPECT_TRUE(panel.calls.empty());
    // The first point lies inside the 10 x 10 grip and sets the resize cursor; the second is past
    // its right edge and sets action 0.
    grip->OnSetCursor(3, 3);
    grip->OnSetCursor(30, 3);
    EXPECT_EQ(services.cursorActions, (std::vector<int>{UIResizer::kCursorResize, 0}));
}

TEST_F(StaticControlsTest, GripDrawsItsColours) {
    auto* grip = Add<UIResizer>(10, 6, 0, 0);
    // These colours hold red in the low byte while the surface holds it in the third, so
    // 0xFF0000FF is read back as 0xFFFF0000. Green sits in the same place in both, so only the
    // line's colour proves the swap.
    grip->SetColors(0xFF0000FFu, 0xFF00FF00u);
    grip->OnDraw();
    const uint32_t* px = grip->GetSurface()->Pixels();
    const int stride = grip->GetSurface()->Width();
    EXPECT_EQ(px[1 * stride + 5], 0xFFFF0000u);  // the line, red
    EXPECT_EQ(px[4 * stride + 5], 0xFF00FF00u);  // the fill, green
}

TEST_F(StaticControlsTest, PictureTakesItsSizeShowsAndHides) {
    CBitmapRes picture;
    picture.m_width = 8;
    picture.m_height = 4;
    picture.m_pixels.assign(32, 0xFF123456u);
    services.bitmaps["slot.bmp"] = &picture;
    auto* bitmap = new UIStaticBitmap;
    // A size unlike the picture's shows that a missing file leaves the size alone and that a found
    // one replaces it.
    bitmap->m_w = 3;
    bitmap->m_h = 3;
    bitmap->SetBitmap("missing.bmp");
    EXPECT_EQ(bitmap->m_w, 3);
    bitmap->SetBitmap("slot.bmp");
    EXPECT_EQ(bitmap->m_w, 8);
    EXPECT_EQ(bitmap->m_h, 4);
    bitmap->Create(bitmap->m_w, bitmap->m_h);
    panel.AddChild(bitmap);
    bitmap->OnDraw();
    // On a surface 8 pixels wide, index 9 is column 1 of row 1.
    EXPECT_EQ(bitmap->GetSurface()->Pixels()[9], 0xFF123456u);
    bitmap->m_state = 1;
    bitmap->OnDraw();
    // State 1 hides the picture, and drawing must wipe what the earlier draw left, back to the
    // colour key.
    EXPECT_EQ(bitmap->GetSurface()->Pixels()[9], UIWindow::kColorKey);

    bitmap->SetToolTip("Slot");
    // A null tip keeps the earlier one, as the hover below still shows "Slot".
    bitmap->SetToolTip(nullptr);
    bitmap->OnMouseHover(0, 0);
    ASSERT_EQ(services.balloons.size(), 1u);
    EXPECT_EQ(services.balloons[0].text, "Slot");
    EXPECT_EQ(services.balloons[0].y, 60 - 20);
}

TEST_F(StaticControlsTest, SlotTellsItsParentTheSlotThenTheCommand) {
    // The last argument reaches the constructor and comes back as the slot number in message 13.
    auto* slot = Add<UISlotBitmap>(10, 10, 0, 0, 2);
    slot->m_id = 167;
    slot->OnLBtnDown(1, 1);
    slot->OnLBtnDblClk(1, 1);
    slot->OnRBtnDown(1, 1);
    // A press sends the slot first and then its command, m_id. The double click sends only command
    // 147, with no slot before it. The right press repeats the first pair but adds 189 as the
    // second argument.
    const std::vector<Panel::Call> expected = {{"msg13", 2, 0, 0}, {"msg6", 167, 0, 0}, {"msg6", 147, 0, 0},
                                               {"msg13", 2, 0, 0}, {"msg6", 167, 189, 0}};
    EXPECT_EQ(panel.calls, expected);
    slot->SendMsg(nullptr, UISlotBitmap::kMsgSetState, 1);
    EXPECT_EQ(slot->m_state, 1);
}

} // namespace
