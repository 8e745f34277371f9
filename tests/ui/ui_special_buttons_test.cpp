// Colour, text, tree-view, click-reporting picture and menu buttons driven
// through their mouse calls, with the recording window services and
// six-pixel fonts; the menu bar's hover count through the manager's mouse
// pass.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "files/formats/bitmap_res.h"
#include "render/dc_bitmap.h"
#include "ui/controls/ui_click_bitmap_buttons.h"
#include "ui/controls/ui_color_button.h"
#include "ui/controls/ui_menu_button.h"
#include "ui/controls/ui_text_button.h"
#include "ui/controls/ui_tv_text_button.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/skin/skin_mgr.h"
#include "fake_window_mgr_input.h"
#include "fake_window_services.h"
#include "fixed_width_fonts.h"

namespace {

// A parent recording the messages its children send, the hovers and drops
// passed up to it, and whether it was asked to draw again.
class Panel : public UIWindow {
public:
    // Keeps three of the four values; the sender and the last value are dropped, so no test here
    // can check them.
    struct Msg {
        int message;
        intptr_t a, b, c;
        bool operator==(const Msg&) const = default;
    };
    std::vector<Msg> messages;
    std::vector<std::pair<int, int>> hovers, drops;
    // Does not pass the message on to UIWindow, so a child's report has no effect beyond this
    // record.
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t) override {
        messages.push_back({message, a, b, c});
        return 0;
    }
    // The point arrives in this panel's coordinates, after the child has added its own position.
    void OnMouseHover(int x, int y) override { hovers.emplace_back(x, y); }
    void DragAndDrop(int x, int y, const DRAG_INFO*) override { drops.emplace_back(x, y); }
};

// The main-menu bar as its menu buttons see it.
class MenuBarProbe : public UIWindow, public IMenuButtonBar {
public:
    // Menu buttons recognise their bar by this id; the last test changes it to 5 and the bar is
    // then left alone.
    MenuBarProbe() { m_id = UIMenuButton::kMenuBarId; }
    // Returns the total after the change, so the caller can see when it falls to 0.
    int ChangeHoveredButtonCount(int delta) override { return hovered += delta; }
    void SetButtonColor(uint32_t argb) override { color = argb; }
    int hovered = 0;
    // Starts translucent, so an opaque colour can only come from a button's call.
    uint32_t color = UIMenuButton::kBarTranslucent;
};

// Chip pixels that name their own place: 0xFF, column, row, 0x40.
struct ChipColours final : ISkinResources {
    void UnloadBitmaps() override {}
    // The column lands in the red byte and the row in the green one, so (18, 2) gives 0xFF120240
    // and a wrong pixel tells which chip place was read instead.
    uint32_t ColorChipPixel(int x, int y) override {
        return 0xFF000000u | static_cast<uint32_t>(x) << 16 | static_cast<uint32_t>(y) << 8 | 0x40;
    }
};

// Chip (column, row) as a surface pixel.
uint32_t ChipPixel(int column, int row) { return ChipColours{}.ColorChipPixel(column, row); }

// googletest builds a new fixture for each test, so panel, runs and recorded calls start empty.
class SpecialButtonsTest : public ::testing::Test {
protected:
    void SetUp() override {
        shell::Install<IWindowServices>(&services);
        shell::Install<ISkinResources>(&chips);
        panel.Create(200, 100);
        // The offset is not zero, so that balloon positions on the screen differ from positions in
        // the panel.
        panel.Move(50, 60);
        panel.m_id = 7;
    }
    // Both globals are emptied before the members they point to are destroyed.
    void TearDown() override {
        shell::Install<ISkinResources>(nullptr);
        shell::Install<IWindowServices>(nullptr);
    }
    // The panel takes the control and the caller only borrows the pointer. Tests that loop remove
    // theirs with DeleteChild, so that no control is left from one round to the next.
    template <typename Control>
    Control* Add(int w, int h, int x, int y) {
        auto* control = new Control;
        control->Create(w, h);
        control->Move(x, y);
        panel.AddChild(control);
        return control;
    }
    // Coordinates are the window's own, and the surface is read row by row as y * width + x. There
    // is no range check, so the point must lie inside the window.
    static uint32_t PixelAt(UIWindow& window, int x, int y) {
        return window.GetSurface()->Pixels()[y * window.GetSurface()->Width() + x];
    }

    FixedWidthFonts fonts;
    FakeWindowServices services;
    ChipColours chips;
    Panel panel;
};

TEST_F(SpecialButtonsTest, ColourButtonFillAndRaisedCaptionByState) {
    // The white copy is drawn first, one pixel right of and below the black one, which then covers
    // it. State 2 moves both by one pixel; state 5 is filled like the border and has no caption.
    struct Case {
        int state;
        uint32_t inside;      // pixel (1, 1)
        int whiteX, whiteY;   // -1: no caption
        int blackX, blackY;
    };
    // 60 x 20 with "OK" (12 pixels wide): centred at (24, 4).
    const Case cases[] = {
        {0, ChipPixel(18, 2), 25, 5, 24, 4},
        {1, ChipPixel(6, 2), 25, 5, 24, 4},
        {2, ChipPixel(6, 2), 26, 6, 25, 5},
        {5, ChipPixel(22, 2), -1, -1, -1, -1},
    };
    auto* button = Add<UIColorButton>(60, 20, 0, 0);
    button->SetCaption("OK");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        fonts.runs.clear();
        // The state is set directly, so that each look is tested without going through the mouse
        // calls.
        button->m_state = c.state;
        button->OnDraw();
        // Two opposite corners are read, since the border keeps the same chip colour in every
        // state listed.
        EXPECT_EQ(PixelAt(*button, 0, 0), ChipPixel(22, 2));
        EXPECT_EQ(PixelAt(*button, 59, 19), ChipPixel(22, 2));
        EXPECT_EQ(PixelAt(*button, 1, 1), c.inside);
        std::vector<TextRun> expected;
        if (c.whiteX >= 0) expected = {{c.whiteX, c.whiteY, u"OK", 0xFFFFFF}, {c.blackX, c.blackY, u"OK", 0}};
        // The whole list is compared, so a run too many fails as well, and state 5 must draw none.
        EXPECT_EQ(fonts.runs, expected);
    }
}

TEST_F(SpecialButtonsTest, ColourButtonCentresWithTruncatingDivisions) {
    // 61 x 21 and a 3-character caption (18 wide): (43 / 2, 9 / 2) = (21, 4).
    auto* button = Add<UIColorButton>(61, 21, 0, 0);
    button->SetCaption("abc");
    button->OnDraw();
    ASSERT_EQ(fonts.runs.size(), 2u);
    // Run 1 is the black copy, which lies at the centred position itself; run 0 is the white one
    // beside it.
    EXPECT_EQ(fonts.runs[1].x, 21);
    EXPECT_EQ(fonts.runs[1].y, 4);
    // A caption wider than the button goes left of it: (10 - 18) / 2 = -4.
    auto* narrow = Add<UIColorButton>(10, 14, 0, 0);
    narrow->SetCaption("abc");
    fonts.runs.clear();
    narrow->OnDraw();
    ASSERT_EQ(fonts.runs.size(), 2u);
    EXPECT_EQ(fonts.runs[1].x, -4);
    // Vertically (14 - 12) / 2 = 1, for text 12 high.
    EXPECT_EQ(fonts.runs[1].y, 1);
}

TEST_F(SpecialButtonsTest, TextButtonSizesFromTheByteCountAndTheMeasuredText) {
    auto* button = Add<UITextButton>(1, 1, 0, 0);
    // The width here is an estimate from the byte count and the font height, not a measurement;
    // FitToText below does the measuring.
    button->SetText("abcdefghij", 0x112233, 0, 12, false, false);
    EXPECT_EQ(button->m_w, 72);  // 12 x 10 / 2 + 16 - 4
    EXPECT_EQ(button->m_h, 14);
    EXPECT_EQ(button->GetSurface()->Width(), 72);
    // SetText also sets the hover colour to the text colour, so a different hover colour has to be
    // assigned after it.
    EXPECT_EQ(button->m_hoverColor, 0x112233u);
    button->SetText("abcdefghij", 0x112233, 0, 12, true, false);
    // With the fifth argument set, the 4 is no longer taken off: 60 + 16 = 76.
    EXPECT_EQ(button->m_w, 76);

    button->FitToText();  // 10 characters of 6 pixels, plus 2
    EXPECT_EQ(button->m_w, 62);
    EXPECT_EQ(button->m_h, 14);
    button->LimitWidth(100, 20);  // fits: stays fitted
    EXPECT_EQ(button->m_w, 62);
    EXPECT_EQ(button->m_shownText, "abcdefghij");
    button->LimitWidth(40, 20);  // (40 - 18) / 6 = 3 characters and "..."
    EXPECT_EQ(button->m_w, 40);
    EXPECT_EQ(button->m_h, 20);
    // 3 characters and three dots take 36 pixels, within the 40 allowed.
    EXPECT_EQ(button->m_shownText, "abc...");
    // Only the shown text is cut. The full caption stays, so a later call can start from it again.
    EXPECT_EQ(button->m_caption, "abcdefghij");

    // A button without text ignores both calls: its width stays 5 and does not become 1.
    auto* empty = Add<UITextButton>(5, 5, 0, 0);
    empty->FitToText();
    empty->LimitWidth(1, 1);
    EXPECT_EQ(empty->m_w, 5);
}

TEST_F(SpecialButtonsTest, TextButtonClicksAndColours) {
    struct Case {
        const char* name;
        bool disabled;
        int releaseX;  // pressed at (2, 2); 40 wide
        int state;
        uint32_t color;
        std::vector<Panel::Msg> messages;
    };
    // A click is message 98 with the button's id and its m_commandParam. State 1 is hovered, 2 is
    // pressed, and 0 is normal.
    const Case cases[] = {
        {"released inside", false, 5, 1, 0xBB, {{98, 31, 9, 0}}},
        {"dragged out and released outside", false, 45, 0, 0xAA, {}},
        {"disabled", true, 5, 0, 0xAA, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel.messages.clear();
        auto* button = Add<UITextButton>(1, 1, 0, 0);
        button->SetText("link", 0xAA, 0, 12, false, false);
        // SetText made the button 12 * 4 / 2 + 16 - 4 = 36 wide; it is set to 40 so that the
        // release points 5 and 45 lie clearly inside and outside.
        button->Resize(40, 14);
        // Must come after SetText, which would overwrite it with the text colour.
        button->m_hoverColor = 0xBB;
        button->m_id = 31;
        button->m_commandParam = 9;
        button->SetDisabled(c.disabled);
        button->OnLBtnDown(2, 2);
        button->OnMouseMove(2, 2);
        if (!c.disabled) {
            EXPECT_EQ(button->m_state, 2);
            EXPECT_EQ(button->m_currentColor, 0xBBu);
        }
        // Moves to the release point first, as a real mouse would, so the button learns that it
        // was left before the release arrives.
        button->OnMouseMove(c.releaseX, 2);
        button->OnLBtnUp(c.releaseX, 2);
        EXPECT_EQ(button->m_state, c.state);
        EXPECT_EQ(button->m_currentColor, c.color);
        EXPECT_EQ(panel.messages, c.messages);
        // The capture must be given up however the press ended, or later mouse input would still
        // go to this button.
        EXPECT_EQ(services.capture, nullptr);
        panel.DeleteChild(button);
    }
}

TEST_F(SpecialButtonsTest, TextButtonRightClicksHoverParamsAndDrawing) {
    auto* button = Add<UITextButton>(1, 1, 10, 20);
    // The last argument asks for the underline that is checked at the end.
    button->SetText("name", 0xFF0000FF, 0, 12, false, true);
    button->m_id = 3;
    button->OnRBtnDown(1, 1);
    button->OnRBtnUp(1, 1);  // no capture: one message
    EXPECT_EQ(panel.messages, (std::vector<Panel::Msg>{{99, 3, 0, 0}}));

    button->SetToolTip("tip");
    button->OnMouseHover(4, 5);
    // The button sits at (10, 20), so its point (4, 5) reaches the panel as (14, 25). The panel
    // hears of the hover even though the button shows its own balloon.
    EXPECT_EQ(panel.hovers, (std::vector<std::pair<int, int>>{{14, 25}}));
    ASSERT_EQ(services.balloons.size(), 1u);
    EXPECT_EQ(services.balloons[0].text, "tip");
    EXPECT_EQ(button->m_state, 1);

    button->AddParam("first");
    // A null text, an index past the end and a negative index all read back as empty text.
    button->AddParam(nullptr);
    EXPECT_EQ(button->GetParam(0), "first");
    EXPECT_EQ(button->GetParam(1), "");
    EXPECT_EQ(button->GetParam(2), "");
    EXPECT_EQ(button->GetParam(-1), "");

    // Cleared so that the check below proves the draw itself makes the panel dirty.
    panel.m_isDirty = 0;
    fonts.runs.clear();
    button->OnDraw();
    EXPECT_TRUE(panel.IsInvalidated());
    EXPECT_EQ(fonts.runs, (std::vector<TextRun>{{1, 1, u"name", 0x0000FF}}));
    // Text colours keep red in the low byte and surface pixels keep it in the third, so 0xFF0000FF
    // becomes 0xFFFF0000 here.
    EXPECT_EQ(PixelAt(*button, 0, button->m_h - 1), 0xFFFF0000u);  // the underline
    // What the text and line leave uncovered keeps the colour key.
    EXPECT_EQ(PixelAt(*button, 0, 0), UIWindow::kColorKey);
}

TEST_F(SpecialButtonsTest, PictureButtonsReportClicksWithTheirIdOrRowKey) {
    struct Case {
        const char* name;
        bool rowButton;
        std::vector<Panel::Msg> messages;
    };
    // A left press held while the right button goes down and up, then the
    // left release: 101 twice (the right release takes the capture), and the
    // left release no longer holds it.
    const Case cases[] = {
        {"plain: the id", false, {{101, 12, 0, 0}, {101, 12, 0, 0}}},
        {"tree-view row: the key", true, {{101, 4242, 0, 0}, {101, 4242, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel.messages.clear();
        // Both kinds are driven through their common base, so the same calls must give different
        // first values.
        UIBitmapButton* button = nullptr;
        if (c.rowButton) {
            auto* row = Add<UITVBitmapButton>(20, 10, 0, 0);
            row->m_rowKey = 4242;
            button = row;
        } else {
            button = Add<UIBitmapButton2>(20, 10, 0, 0);
        }
        // The row button gets an id as well, which proves that its key is reported in place of the
        // id.
        button->m_id = 12;
        button->OnLBtnDown(2, 2);
        button->OnRBtnDown(2, 2);
        button->OnRBtnUp(2, 2);
        button->OnLBtnUp(2, 2);
        EXPECT_EQ(panel.messages, c.messages);
        // A plain left click, and a right click alone: 100, then 101 once.
        panel.messages.clear();
        // Starts from a released button, so 100 and 101 appear once each, in the order of the
        // clicks.
        button->OnLBtnDown(2, 2);
        button->OnLBtnUp(2, 2);
        button->OnRBtnDown(2, 2);
        button->OnRBtnUp(2, 2);
        const intptr_t a = c.rowButton ? 4242 : 12;
        EXPECT_EQ(panel.messages, (std::vector<Panel::Msg>{{100, a, 0, 0}, {101, a, 0, 0}}));
        // Disabled: nothing.
        panel.messages.clear();
        button->SetDisabled(true);
        button->OnRBtnDown(2, 2);
        button->OnLBtnDown(2, 2);
        button->OnLBtnUp(2, 2);
        EXPECT_TRUE(panel.messages.empty());
        panel.DeleteChild(button);
    }
}

// The trade window, as far as a drop asks: whether it is open.
struct TradeOpenServices final : FakeWindowServices {
    bool tradeOpen = false;
    // 31 has to be the id the button looks up; any other id gives null, as if that window were
    // closed.
    UIWindow* FindWindowById(int id) override { return id == 31 && tradeOpen ? &trade : nullptr; }
    UIWindow trade;
};

TEST_F(SpecialButtonsTest, PictureButtonDropsGoToTheParentUnlessTradeIsOpen) {
    TradeOpenServices trading;
    // Takes the place of the fixture's services for the rest of this test; TearDown then installs
    // null.
    shell::Install<IWindowServices>(&trading);
    auto* button = Add<UIBitmapButton2>(20, 10, 0, 0);
    button->DragAndDrop(3, 4, nullptr);
    // The button lies at (0, 0), so the point is the same for the panel.
    EXPECT_EQ(panel.drops, (std::vector<std::pair<int, int>>{{3, 4}}));
    EXPECT_TRUE(trading.modeMessages.empty());
    trading.tradeOpen = true;
    button->DragAndDrop(3, 4, nullptr);
    EXPECT_EQ(panel.drops.size(), 1u);
    // With the trade window open, the button ends the drag itself with message 18 and the panel
    // hears nothing.
    EXPECT_EQ(trading.modeMessages, std::vector<int>{18});
}

TEST_F(SpecialButtonsTest, TreeViewRowReportsPressReleaseAndHover) {
    struct Step {
        const char* name;
        std::function<void(UITVTextButton&)> act;
        std::vector<Panel::Msg> messages;
    };
    auto* row = Add<UITVTextButton>(30, 14, 0, 0);
    row->m_rowKey = 77;
    // The steps share one row and build on each other, so their order matters: the release at (5,
    // 6) reports 98 only because of the press before it, and the same release again reports 109.
    // In the last step the row is entered while pressed, so no 108 follows the 107.
    const Step steps[] = {
        {"moving onto the row", [](UITVTextButton& b) { b.OnMouseMove(2, 2); }, {{108, 77, 0, 0}}},
        {"moving on it again", [](UITVTextButton& b) { b.OnMouseMove(3, 2); }, {}},
        {"press", [](UITVTextButton& b) { b.OnLBtnDown(3, 2); }, {{107, 77, 0, 0}}},
        {"release at the point", [](UITVTextButton& b) { b.OnLBtnUp(5, 6); }, {{98, 77, 5, 6}}},
        {"release without a press", [](UITVTextButton& b) { b.OnLBtnUp(5, 6); }, {{109, 77, 0, 0}}},
        {"double click", [](UITVTextButton& b) { b.OnLBtnDblClk(4, 3); }, {{97, 77, 4, 3}}},
        {"right down and up", [](UITVTextButton& b) { b.OnRBtnDown(1, 2); b.OnRBtnUp(1, 3); },
         {{99, 77, 1, 2}, {99, 77, 1, 3}}},
        {"off the row", [](UITVTextButton& b) { b.OnMouseMove(40, 2); }, {}},
        {"pressed, then onto the row", [](UITVTextButton& b) { b.OnLBtnDown(1, 1); b.OnMouseMove(40, 2); b.OnMouseMove(2, 2); },
         {{107, 77, 0, 0}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Only the record is cleared between steps; the row keeps its state.
        panel.messages.clear();
        step.act(*row);
        EXPECT_EQ(panel.messages, step.messages);
    }
    // Leaving clears the highlight the tree view set.
    row->m_box = true;
    row->SetSelected(true, 0x0000FF);
    // x = -1 is just left of the row, and one such move resets box, selection and state together.
    row->OnMouseMove(-1, 2);
    EXPECT_FALSE(row->m_box);
    EXPECT_FALSE(row->m_selected);
    EXPECT_EQ(row->m_state, 0);
    // Disabled: nothing; the arrow cursor in every state.
    panel.messages.clear();
    row->SetDisabled(true);
    row->OnLBtnDown(1, 1);
    row->OnMouseMove(2, 2);
    EXPECT_TRUE(panel.messages.empty());
    row->OnSetCursor(1, 1);
    // Exactly one action: none of the mouse calls above set a cursor, and a disabled row still
    // shows the arrow.
    EXPECT_EQ(services.cursorActions, std::vector<int>{0});
}

TEST_F(SpecialButtonsTest, TreeViewRowSizesAndDraws) {
    struct Case {
        bool frame;
        int fitW, fitH, widerW, narrowW;
    };
    // "branch": 36 pixels. Wider than now: 36 + 4 (-2 without a frame);
    // narrower (32): 32 + 2 (-2 without a frame).
    const Case cases[] = {{true, 40, 16, 40, 34}, {false, 38, 14, 38, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        auto* row = Add<UITVTextButton>(1, 1, 0, 0);
        // Must be set before SetText, which sizes the row and allows for the frame.
        row->m_frame = c.frame;
        row->SetText("branch");
        EXPECT_EQ(row->m_w, c.fitW);
        EXPECT_EQ(row->m_h, c.fitH);
        // Asking for the present width returns early, so the height 30 is not taken over.
        row->LimitWidth(row->m_w, 30);  // the same width: nothing
        EXPECT_EQ(row->m_h, c.fitH);
        // 100 is more than the text needs: the width stays at what fits, and only the height
        // follows the call.
        row->LimitWidth(100, 18);
        EXPECT_EQ(row->m_w, c.widerW);
        EXPECT_EQ(row->m_h, 18);
        row->LimitWidth(32, 18);
        EXPECT_EQ(row->m_w, c.narrowW);
        EXPECT_EQ(row->m_shownText, "br...");  // within 30: (30 - 18) / 6 = 2 characters
        panel.DeleteChild(row);
    }
}

TEST_F(SpecialButtonsTest, TreeViewRowBoxFrameAndTextColours) {
    auto* row = Add<UITVTextButton>(30, 16, 0, 0);
    row->SetText("leaf");
    // SetText has sized the row to its text; this brings back the size that the pixel positions
    // below rely on.
    row->Resize(30, 16);
    row->m_frame = true;
    row->m_box = true;
    row->m_fill = true;
    // The frame and fill colours also keep red in the low byte, so this one shows as 0xFFFF0000 on
    // the surface. The fill reads the same in both orders.
    row->m_frameColor = 0xFF0000FF;
    row->m_fillColor = 0xFF00FF00;
    row->m_textColor = 0x00112233;
    fonts.runs.clear();
    row->OnDraw();
    EXPECT_EQ(PixelAt(*row, 0, 0), UIWindow::kColorKey);  // rounded corner
    EXPECT_EQ(PixelAt(*row, 10, 0), 0xFFFF0000u);          // frame
    EXPECT_EQ(PixelAt(*row, 1, 5), 0xFF00FF00u);           // fill inside the frame
    EXPECT_EQ(fonts.runs, (std::vector<TextRun>{{2, 2, u"leaf", 0x112233}}));
    // The colour given with the selection replaces m_textColor for as long as the row is selected.
    row->SetSelected(true, 0x00445566);
    row->m_frame = false;
    row->m_box = false;
    fonts.runs.clear();
    row->OnDraw();
    // Without frame and box the text moves one pixel left, from 2 to 1, while its y stays 2.
    EXPECT_EQ(fonts.runs, (std::vector<TextRun>{{1, 2, u"leaf", 0x445566}}));
    // The earlier frame pixel is the colour key again, so each draw clears the surface first;
    // m_fill is still set, but it does not colour this place.
    EXPECT_EQ(PixelAt(*row, 10, 0), UIWindow::kColorKey);
}

TEST_F(SpecialButtonsTest, MenuTooltipTableWithAndWithoutLuaText) {
    struct Case {
        int buttonId;
        int askedWindow;       // -1: the script is not asked
        const char* luaText;   // null: the call fails
        const char* tooltip;
    };
    // A known button shows its name followed by the script's text in brackets. Empty text or a
    // failed call leaves the name alone, 156 never asks, and an unlisted id such as 500 keeps the
    // tip its owner set.
    const Case cases[] = {
        {182, 140, "Alt+M", "map (Alt+M)"},
        {182, 140, "", "map"},
        {182, 140, nullptr, "map"},
        {155, 11, "Alt+A", "status (Alt+A)"},
        {156, -1, "never", "option"},
        {157, 8, "x", "item (x)"},
        {158, 10, "x", "equip (x)"},
        {159, 37, "x", "skill (x)"},
        {162, 69, "x", "party (x)"},
        {324, 134, "x", "quest (x)"},
        {336, 59, "x", "guild (x)"},
        {339, 157, "x", "battle (x)"},
        {342, 169, "x", "booking (x)"},
        {362, 198, "x", "rec (x)"},
        {375, 191, "x", "macro (x)"},
        {393, 203, "x", "navigation (x)"},
        {423, 263, "x", "ranking (x)"},
        {424, 268, "x", "bank (x)"},
        {500, -1, "x", "owner's"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttonId);
        // Assigning in place empties the recorded calls while the object keeps its address, so the
        // installed pointer stays valid.
        services = FakeWindowServices{};
        // For a null text nothing is filed, which makes the call fail. Cases that must not ask
        // file theirs under 156, and the request list shows whether a call was made.
        if (c.luaText) services.behaviorTexts[c.askedWindow < 0 ? 156 : c.askedWindow] = c.luaText;
        auto* button = Add<UIMenuButton>(20, 20, 30, 40);
        button->m_id = c.buttonId;
        // Set before the hover, to show that the table replaces it for known ids and leaves it for
        // others.
        button->SetToolTip("owner's");
        button->OnMouseHover(1, 1);
        EXPECT_EQ(button->m_tooltip, c.tooltip);
        EXPECT_EQ(services.behaviorRequests,
                  c.askedWindow < 0 ? std::vector<int>{} : std::vector<int>{c.askedWindow});
        ASSERT_EQ(services.balloons.size(), 1u);
        // The balloon is placed on the screen: the panel's (50, 60) plus the button's (30, 40),
        // then 20 up, gives (80, 80).
        EXPECT_EQ(services.balloons[0],
                  (FakeWindowServices::Balloon{c.tooltip, 50 + 30, 60 + 40 - 20, 0xFFFFFFFF}));
        panel.DeleteChild(button);
    }
}

TEST_F(SpecialButtonsTest, DisabledMenuButtonRebuildsItsTooltipButShowsNothing) {
    services.behaviorTexts[140] = "Alt+M";
    auto* button = Add<UIMenuButton>(20, 20, 0, 0);
    button->m_id = 182;
    button->SetDisabled(true);
    button->OnMouseHover(1, 1);
    // The text is made before the disabled check takes effect, so it is current although no
    // balloon appears and the state stays 0.
    EXPECT_EQ(button->m_tooltip, "map (Alt+M)");
    EXPECT_TRUE(services.balloons.empty());
    EXPECT_EQ(button->m_state, 0);
}

// The bar with two menu buttons side by side, on the real manager's mouse
// pass: the newly entered button is told before the one just left.
class MenuBarHoverTest : public SpecialButtonsTest {
protected:
    void SetUp() override {
        SpecialButtonsTest::SetUp();
        shell::Install<IWindowMgrInputNeighbours>(&input);
        shell::Install<IWindowMgrNeighbours>(&modes);
        bar = new MenuBarProbe;
        bar->Create(60, 20);
        bar->Move(100, 100);
        for (int i = 0; i < 2; ++i) {
            auto* button = new UIMenuButton;
            button->Create(20, 20);
            // On the screen the buttons cover x from 100 to 119 and from 120 to 139; the bar's
            // last 20 pixels stay bare for the step at 145.
            button->Move(i * 20, 0);
            button->m_id = i == 0 ? 157 : 158;
            bar->AddChild(button);
        }
        mgr.AddWindow(bar);
    }
    void TearDown() override {
        // The derived fixture removes its own two services first and then lets the base remove the
        // rest, the reverse of SetUp.
        shell::Install<IWindowMgrInputNeighbours>(nullptr);
        shell::Install<IWindowMgrNeighbours>(nullptr);
        SpecialButtonsTest::TearDown();
    }
    // Places the mouse for one frame and then runs a single pass, so each call is one move as the
    // manager sees it.
    void Pass(int x, int y) {
        input.Frame(x, y);
        mgr.HandleMouseInput();
    }
    FakeWindowMgrInput input;
    FakeWindowMgrModes modes;
    UIWindowMgr mgr;
    MenuBarProbe* bar = nullptr;
};

TEST_F(MenuBarHoverTest, OpaqueWhileOverAnyButtonTranslucentOffTheLast) {
    struct Step {
        int x, y;
        int hovered;
        uint32_t color;
    };
    // Going from the first button to the second, the count runs 1, 2, 1, since entering is told
    // before leaving. It never touches 0, so the bar does not turn translucent in between. At x =
    // 145, 45 pixels into the bar, there is no button and the count falls to 0.
    const Step steps[] = {
        {105, 105, 1, 0xFFFFFFFF},  // onto the first button
        {125, 105, 1, 0xFFFFFFFF},  // straight onto the second
        {145, 105, 0, 0x90FFFFFF},  // the bar between its buttons
        {115, 105, 1, 0xFFFFFFFF},
        {300, 300, 0, 0x90FFFFFF},  // off the bar
    };
    // The steps run on one manager, so each starts from where the one before left the mouse.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.x);
        Pass(step.x, step.y);
        EXPECT_EQ(bar->hovered, step.hovered);
        EXPECT_EQ(bar->color, step.color);
    }
}

TEST_F(SpecialButtonsTest, MenuButtonsUnderAnotherParentLeaveItAlone) {
    MenuBarProbe other;
    // This parent offers the same bar interface, and only its id differs, so the button must check
    // the id before it calls.
    other.m_id = 5;
    auto* button = new UIMenuButton;
    button->Create(10, 10);
    other.AddChild(button);
    button->OnMouseEnter();
    EXPECT_EQ(other.hovered, 0);
    EXPECT_EQ(other.color, UIMenuButton::kBarTranslucent);
}

} // namespace
