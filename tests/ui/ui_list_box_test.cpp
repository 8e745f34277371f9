// The list box and its navigation, combo and server-list forms, driven
// through their messages and mouse calls with six-pixel fonts (each drawn
// run is recorded with its colour) and the recording window services.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "render/dc_bitmap.h"
#include "ui/balloon/ui_balloon_text.h"
#include "ui/controls/ui_list_box.h"
#include "ui/controls/ui_list_box_forms.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/skin/skin_mgr.h"
#include "ui/skin/ui_path.h"
#include "ui/window/ui_folder.h"
#include "fake_window_services.h"
#include "fixed_width_fonts.h"
#include "message_recorder.h"

namespace {

// Window services that find the test's windows by id.
struct ListServices : FakeWindowServices {
    // The map does not own its windows. An id that is not entered gives a null window, which is
    // how the tests play a window that is not open.
    std::map<int, UIWindow*> windows;
    UIWindow* FindWindowById(int id) override {
        auto it = windows.find(id);
        return it == windows.end() ? nullptr : it->second;
    }
};

// A colour chip of distinct colours: pixel (x, y) is 0xFF00xxyy.
struct ChipResources : ISkinResources {
    void UnloadBitmaps() override {}
    uint32_t ColorChipPixel(int x, int y) override { return 0xFF000000u | uint32_t(x) << 8 | uint32_t(y); }
};

// Text runs record their colour with red in the low byte, while surface pixels hold red above
// green and blue. The same red would be 0xFFFF0000 in a pixel check, so the two kinds of value
// must not be compared.
constexpr uint32_t kRedRef = 0x0000FF;  // red as 0x00BBGGRR

class ListBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The services go in before the first window is created, and TearDown takes them out again
        // before the fixture's members are destroyed.
        shell::Install<IWindowServices>(&services);
        panel.Create(300, 300);
        panel.Move(40, 50);
        panel.m_id = 9;
    }
    void TearDown() override {
        shell::Install<IWindowServices>(nullptr);
        // One test installs a local ChipResources that is gone by the time TearDown runs, so the
        // pointer must be cleared here or it would dangle into the next test.
        shell::Install<ISkinResources>(nullptr);
    }
    // A list of `lines` lines "line 0".. at (10, 20), 16-pixel lines.
    template <typename List = UIListBox>
    List* Make(int lines, int height, int width = 120) {
        auto* list = new List;
        list->CreateAt(10, 20, width, height, 0);
        list->m_id = 147;
        // The list is handed to the panel and the tests never delete it themselves. Those that
        // make one list per case drop it with DeleteChild. The id 147 set above comes back in the
        // messages that the panel records.
        panel.AddChild(list);
        for (int i = 0; i < lines; ++i) list->AddItem(("line " + std::to_string(i)).c_str());
        return list;
    }
    static uint32_t PixelAt(UIWindow& w, int x, int y) {
        return w.GetSurface()->Pixels()[static_cast<size_t>(y) * w.GetSurface()->Width() + x];
    }

    FixedWidthFonts fonts;
    // Declared before the panel and so destroyed after it, which keeps the services object alive
    // while the panel goes away.
    ListServices services;
    Recorder panel;
};

TEST_F(ListBoxTest, NewListSelectsZeroUntilTheFirstClick) {
    UIListBox* list = Make(0, 64);
    EXPECT_EQ(list->m_curSel, 0) << "empty, yet line 0 is selected";
    ASSERT_NE(list->m_vertBar, nullptr);
    EXPECT_EQ(list->m_vertBar->m_orientation, UIScrollBar::kVertical);
    // Both bars are 13 pixels thick and lie along the right and lower edges, here at x 107 and y
    // 51.
    EXPECT_EQ(list->m_vertBar->m_x, 120 - 13);
    EXPECT_EQ(list->m_horzBar->m_y, 64 - 13);
    for (int i = 0; i < 3; ++i) list->AddItem("x");
    list->OnLBtnDown(5, 40);  // row 2
    EXPECT_EQ(list->m_curSel, 2);
    // With 16-pixel lines y 50 falls in row 3, but the lines end at index 2. A press there clears
    // the selection instead of keeping the old one.
    list->OnLBtnDown(5, 50);  // below the last line
    EXPECT_EQ(list->m_curSel, -1);
}

// A height of 64 shows 64 / 16 = 4 lines, which is the bar's page. The bar comes into use only
// from the fifth line on, and its maximum is the line count less the page, not below 0: 20 - 4 =
// 16.
TEST_F(ListBoxTest, HitTestAndBarsFollowTheLineCount) {
    struct Case {
        int lines, height;
        int vertBarOn, maxPos;
    } cases[] = {
        {3, 64, 0, 0},  // fits
        {4, 64, 0, 0},  // exactly fills the view
        {5, 64, 1, 1},
        {20, 64, 1, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        UIListBox* list = Make(c.lines, c.height);
        EXPECT_EQ(list->m_vertBarOn, c.vertBarOn);
        EXPECT_EQ(list->m_vertBar->m_maxPos, c.maxPos);
        EXPECT_EQ(list->m_vertBar->m_page, 4);
        EXPECT_EQ(list->m_vertBar->m_total, c.lines);
        panel.DeleteChild(list);
    }
    UIListBox* list = Make(6, 64);
    list->SendMsg(nullptr, UIListBox::kMsgScrollV, 2);
    // The hit line is the first shown line plus the row under the pointer: y 63 is row 3, and 2 +
    // 3 = 5. The width and height themselves are already outside, so x 120 and y 64 give -1.
    const struct {
        int x, y, line;
    } hits[] = {{0, 0, 2}, {119, 63, 5}, {120, 0, -1}, {-1, 0, -1}, {0, 64, -1}, {0, -1, -1}};
    for (const auto& h : hits) EXPECT_EQ(list->HitTestLine(h.x, h.y), h.line) << h.x << "," << h.y;
}

// A page step moves one line less than the page, 3 of 4, so one line stays in view. The upper
// bound of 16 holds only for a list longer than its view; a shorter one can be scrolled past its
// last line, which drawing has to bear.
TEST_F(ListBoxTest, VerticalScrollClampsAndAnswersTheDistance) {
    struct Case {
        const char* name;
        int lines, start, message, a;
        int first, moved;
    } cases[] = {
        {"down three", 20, 0, 7, 3, 3, 3},
        {"up past the top", 20, 2, 7, -5, 0, -2},
        {"down past the end", 20, 10, 7, 100, 16, 6},
        {"page down", 20, 0, 10, 0, 3, 3},
        {"page up", 20, 10, 9, 0, 7, -3},
        {"list shorter than the view: only the lower bound", 2, 0, 7, 5, 5, 5},
        {"a huge step stays in range", 2, 0, 7, INT32_MAX, INT32_MAX, INT32_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIListBox* list = Make(c.lines, 64);
        // The field is set directly, so the bar still stands at 0. The message has to bring both
        // the view and the bar to the new line.
        list->m_firstLine = c.start;
        EXPECT_EQ(list->SendMsg(nullptr, c.message, c.a), c.moved);
        EXPECT_EQ(list->m_firstLine, c.first);
        EXPECT_EQ(list->m_vertBar->GetPos(), c.first);
        list->DrawTree(true);  // draws from that line without reading past the lines
        panel.DeleteChild(list);
    }
    // A list shorter than its view, scrolled: the lines from that index show.
    UIListBox* list = Make(3, 64);
    list->SendMsg(nullptr, UIListBox::kMsgScrollV, 1);
    // The draws in the loop above have recorded runs too. They are dropped so that the count below
    // covers this one draw.
    fonts.runs.clear();
    list->OnDraw();
    ASSERT_EQ(fonts.runs.size(), 2u);
    EXPECT_EQ(fonts.runs[0].text, u"line 1");
    EXPECT_EQ(fonts.runs[0].y, 0);
    EXPECT_EQ(fonts.runs[1].text, u"line 2");
}

// The furthest offset is the widest line less the view: 30 characters of 6 pixels are 180, and 180
// - 120 = 60. For "abc" this gives 18 - 120 = -102, and that upper bound wins over the lower bound
// of 0.
TEST_F(ListBoxTest, HorizontalScrollClampsToTheWidestLine) {
    struct Case {
        const char* name;
        const char* wide;  // the widest line
        int start, message, a;
        int scrollX;
    } cases[] = {
        {"right by 15", "123456789012345678901234567890", 0, 12, 0, 15},        // 180 px in 120
        {"left stops at 0", "123456789012345678901234567890", 10, 11, 0, 0},
        {"a step past the end", "123456789012345678901234567890", 0, 8, 500, 60},
        {"a short line pushes the text right", "abc", 0, 8, 5, -102},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIListBox* list = Make(0, 64);
        list->AddItem(c.wide);
        list->m_scrollX = c.start;
        // As with vertical scrolling, the answer is the change after clamping: the left step from
        // 10 stops at 0 and answers -10.
        EXPECT_EQ(list->SendMsg(nullptr, c.message, c.a), c.scrollX - c.start);
        EXPECT_EQ(list->m_scrollX, c.scrollX);
        panel.DeleteChild(list);
    }
}

TEST_F(ListBoxTest, SelectionMovesScrollOneLineAtMost) {
    struct Case {
        const char* name;
        int lines, sel, first, message, a;
        int newSel, newFirst;
    } cases[] = {
        {"up", 20, 5, 3, 18, 0, 4, 3},
        {"up above the view", 20, 3, 3, 18, 0, 2, 2},
        {"up stops at 0", 20, 0, 0, 18, 0, 0, 0},
        {"down", 20, 4, 3, 19, 0, 5, 3},
        {"down below the view", 20, 6, 3, 19, 0, 7, 4},
        {"down stops at the last", 20, 19, 16, 19, 0, 19, 16},
        {"down in an empty list is not clamped", 0, 0, 0, 19, 0, 1, 0},
        {"far line below: one line", 20, 0, 0, 40, 15, 15, 1},
        {"far line above: one line", 20, 0, 12, 40, 2, 2, 11},
        {"past the end", 20, 0, 0, 40, 99, 19, 1},
        {"negative", 20, 5, 0, 40, -4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIListBox* list = Make(c.lines, 64);
        list->m_curSel = c.sel;
        list->m_firstLine = c.first;
        // Selection messages answer 0 whether or not the view moved, unlike the scroll messages,
        // which answer a distance.
        EXPECT_EQ(list->SendMsg(nullptr, c.message, c.a), 0);
        EXPECT_EQ(list->m_curSel, c.newSel);
        EXPECT_EQ(list->m_firstLine, c.newFirst);
        panel.DeleteChild(list);
    }
}

TEST_F(ListBoxTest, WheelScrollsThreeLinesOnlyWithTheBarInUse) {
    // Four lines fill the view exactly, so the bar is not in use and the wheel is ignored. One
    // wheel notch is 120, and a negative value scrolls down.
    UIListBox* shortList = Make(4, 64);
    shortList->OnWheel(-120);
    EXPECT_EQ(shortList->m_firstLine, 0);
    UIListBox* list = Make(20, 64);
    list->OnWheel(-120);
    EXPECT_EQ(list->m_firstLine, 3);
    list->OnWheel(120);
    EXPECT_EQ(list->m_firstLine, 0);
}

TEST_F(ListBoxTest, DoubleClickTellsTheParentTheSelectedLine) {
    UIListBox* list = Make(2, 64);
    list->OnLBtnDown(3, 20);
    list->OnLBtnDblClk(3, 20);
    EXPECT_EQ(panel.messages, (std::vector<Recorder::Msg>{{list, 6, 147, 1}}));
    panel.messages.clear();
    // Row 2 does not exist in a list of two lines, so the press sets the selection to -1 and the
    // double click sends nothing.
    list->OnLBtnDown(3, 40);  // below the lines
    list->OnLBtnDblClk(3, 40);
    EXPECT_TRUE(panel.messages.empty());
}

TEST_F(ListBoxTest, ResetContentAndSetVertBarPos) {
    UIListBox* list = Make(20, 64);
    // Only the bar moves here. A caller that wants the lines to follow has to scroll the view as
    // well.
    list->SetVertBarPos(20);
    EXPECT_EQ(list->m_vertBar->GetPos(), 16) << "lowered to the bar's maximum";
    EXPECT_EQ(list->m_firstLine, 0) << "the view is the caller's";
    list->SendMsg(nullptr, UIListBox::kMsgScrollV, 5);
    list->ResetContent();
    EXPECT_EQ(list->m_curSel, -1);
    EXPECT_EQ(list->m_firstLine, 0);
    EXPECT_EQ(list->m_maxTextWidth, 0);
    EXPECT_EQ(list->m_vertBarOn, 0);
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(list->m_vertBar->m_maxPos, 0);
}

TEST_F(ListBoxTest, AllTextNeverReadsPastTheJoinedLines) {
    UIListBox* list = Make(0, 64);
    list->AddItem("abc");
    list->AddItem("");
    list->AddItem("defg");
    EXPECT_EQ(list->GetTotalTextLength(), 7);
    // A length of 0 asks for the whole text, and a length above the 7 joined characters is cut to
    // 7. A negative length copies nothing but still succeeds; only a null buffer fails.
    struct Case {
        int length;
        std::string copied;
    } cases[] = {{0, "abcdefg"}, {3, "abc"}, {7, "abcdefg"}, {40, "abcdefg"}, {-5, ""}};
    for (const Case& c : cases) {
        char buffer[64];
        // The filler makes each written byte visible, so a closing zero or a copy that runs too
        // far would replace the '#' checked below.
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_TRUE(list->GetAllText(buffer, c.length));
        EXPECT_EQ(std::string(buffer, c.copied.size()), c.copied) << c.length;
        EXPECT_EQ(buffer[c.copied.size()], '#') << "nothing after the copy, no zero";
    }
    EXPECT_FALSE(list->GetAllText(nullptr, 0));
}

TEST_F(ListBoxTest, DrawingFillsTheSelectionAndCarriesColourCodes) {
    UIListBox* list = Make(0, 64);
    list->m_bgRed = list->m_bgGreen = list->m_bgBlue = 240;
    list->AddItem("ab^FF0000cd");
    list->AddItem("ef");
    list->AddItem("gh");
    list->m_curSel = 1;
    list->m_scrollX = 1;
    list->OnDraw();
    EXPECT_EQ(PixelAt(*list, 60, 5), 0xFFF0F0F0u) << "background";
    EXPECT_EQ(PixelAt(*list, 60, 16), 0xFFCADFFBu) << "selected row";
    // Row 1 covers y 16 to 31, but the selection fill ends at 30 and leaves the background in the
    // last pixel row.
    EXPECT_EQ(PixelAt(*list, 60, 31), 0xFFF0F0F0u) << "the row's last pixel row stays";
    auto colours = fonts.RunColours();
    // A colour code splits its line into two runs, so "ab" and "cd" are recorded separately, each
    // with the colour in force at that point.
    EXPECT_EQ(colours[u"ab"], 0u);
    EXPECT_EQ(colours[u"cd"], kRedRef);
    EXPECT_EQ(colours[u"ef"], kRedRef) << "the code stays in force on the next line";
    EXPECT_EQ(colours[u"gh"], kRedRef);
    EXPECT_EQ(fonts.runs.front().x, 2) << "3 - scroll offset";
    EXPECT_EQ(fonts.runs.back().y, 32);
}

TEST_F(ListBoxTest, TransparentListClearsToTheKeyAndRedrawsItsParent) {
    auto* list = new UIListBox;
    list->CreateAt(0, 0, 100, 48, 0x101);  // only the low byte counts
    panel.AddChild(list);
    EXPECT_EQ(list->m_transparent, 1);
    for (int i = 0; i < 6; ++i) list->AddItem("x");
    // Creating and filling the list may already have marked the panel. Clearing the mark first
    // means that the redraw seen below comes from the scroll message.
    panel.m_isDirty = 0;
    list->SendMsg(nullptr, UIListBox::kMsgScrollV, 1);
    EXPECT_TRUE(panel.IsInvalidated());
    list->OnDraw();
    EXPECT_EQ(PixelAt(*list, 90, 40), UIWindow::kColorKey);
}

// --- Navigation list ---

TEST_F(ListBoxTest, NavigationListDimsFlaggedLinesAndResetsTheColourAfterThem) {
    auto* list = Make<UIListBoxNavi>(0, 64);
    list->AddItem("^FF0000aa");
    list->AddItem("bb");
    list->AddItem("cc");
    list->AddItem("dd");
    list->SetLineFlag(3, 0);  // flag base -1: line 2
    // The second call for the same line replaces the 0 with 1, and only then is the line drawn
    // dimmed.
    list->SetLineFlag(3, 1);
    list->OnDraw();
    auto colours = fonts.RunColours();
    EXPECT_EQ(colours[u"aa"], kRedRef);
    EXPECT_EQ(colours[u"bb"], kRedRef);
    EXPECT_EQ(colours[u"cc"], UIListBox::Rgb(210, 210, 210));
    EXPECT_EQ(colours[u"dd"], 0u) << "black after a dimmed line";

    struct Case {
        // The flagged line is base plus index and must lie among the four lines: 2 + 1 = 3 is set,
        // while 1 + 3 = 4 and -1 + 0 = -1 are ignored.
        int base, index;
        bool flagged;
    } flags[] = {{0, 0, true}, {0, 3, true}, {0, 4, false}, {1, 3, false}, {-1, 0, false}, {2, 1, true}};
    for (const Case& c : flags) {
        list->ClearLineFlags();
        list->SetFlagBase(c.base);
        list->SetLineFlag(c.index, 1);
        int set = 0;
        // Summing all the flags also catches a flag that lands on a line besides the wanted one.
        for (int flag : list->m_lineFlags) set += flag;
        EXPECT_EQ(set, c.flagged ? 1 : 0) << c.base << "+" << c.index;
    }
    list->ResetContent();
    EXPECT_TRUE(list->m_lineFlags.empty());
    // The last case left the base at 2, so this shows that a reset also brings it back to -1.
    EXPECT_EQ(list->GetFlagBase(), -1);
}

TEST_F(ListBoxTest, NavigationListChoosesOnOneClickExceptDuringPlayback) {
    auto* list = Make<UIListBoxNavi>(3, 64);
    list->OnLBtnDown(5, 17);
    EXPECT_EQ(panel.messages, (std::vector<Recorder::Msg>{{list, 6, 147, 1}}));
    list->OnLBtnDown(5, 60);
    EXPECT_EQ(list->m_curSel, -1);
    EXPECT_EQ(panel.messages.size(), 1u) << "no message below the lines";
    services.replayPlaying = true;
    list->OnLBtnDown(5, 1);
    EXPECT_EQ(list->m_curSel, -1);
    EXPECT_EQ(panel.messages.size(), 1u);
}

// --- Combo list ---

class ComboTest : public ListBoxTest {
protected:
    void SetUp() override {
        ListBoxTest::SetUp();
        combo = Make<UIComboBox>(0, 48);
        // The text is passed as a pointer inside an integer argument. The temporary string behind
        // it lives only until SendMsg returns.
        for (int i = 0; i < 6; ++i) combo->SendMsg(nullptr, UIComboBox::kMsgAddLine,
                                                   reinterpret_cast<intptr_t>(("item " + std::to_string(i)).c_str()));
    }
    UIComboBox* combo = nullptr;
    Recorder target, dropDown;
};

TEST_F(ComboTest, EnterTellsTheTargetAndClosesTheDropDown) {
    struct Case {
        const char* name;
        bool targetOpen, dropDownOpen;
        size_t toTarget;
        std::vector<int> closed;
    } cases[] = {
        {"both open", true, true, 1, {26}},
        {"no target window: nothing is sent, the drop-down still closes", false, true, 0, {26}},
        {"no drop-down", true, false, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The windows and the recorded messages and closes are cleared for each case, as the combo
        // and the recorders are shared by all of them.
        services.windows.clear();
        services.closedIds.clear();
        target.messages.clear();
        panel.messages.clear();
        if (c.targetOpen) services.windows[287] = &target;
        if (c.dropDownOpen) services.windows[26] = &dropDown;
        // Enter reports the selected line, so the 2 chosen here comes back in message 39. The
        // message goes to window 287 because no other target has been set.
        combo->SendMsg(nullptr, UIComboBox::kMsgSelect, 2);
        EXPECT_EQ(combo->SendMsg(nullptr, UIWindow::kMsgEnter), 0);
        EXPECT_EQ(target.messages.size(), c.toTarget);
        if (c.toTarget) EXPECT_EQ(target.messages[0], (Recorder::Msg{nullptr, 39, 2, 0}));
        EXPECT_TRUE(panel.messages.empty()) << "no fall-back to the parent";
        EXPECT_EQ(services.closedIds, c.closed);
    }
}

TEST_F(ComboTest, UpDownSelectAddAndTargetMessages) {
    EXPECT_EQ(combo->GetItemCount(), 6);
    EXPECT_EQ(combo->m_vertBarOn, 1);
    combo->SendMsg(nullptr, UIComboBox::kMsgSetTarget, 300);
    EXPECT_EQ(combo->m_targetWndId, 300);

    struct Case {
        const char* name;
        int sel, first, message, a;
        int newSel, newFirst;
    } cases[] = {
        {"down inside the view", 0, 0, 19, 0, 1, 0},
        {"down off the view's end", 2, 0, 19, 0, 3, 1},
        {"down at the last line", 5, 3, 19, 0, 5, 3},
        {"up inside the view", 4, 3, 18, 0, 3, 3},
        {"up above the view", 3, 3, 18, 0, 2, 2},
        {"up at the top", 0, 0, 18, 0, 0, 0},
        {"select a far line: the view follows it", 0, 0, 40, 5, 5, 3},
        {"select before the first line", 5, 3, 40, -2, 0, 0},
        {"select past the end", 0, 0, 40, 42, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        combo->m_curSel = c.sel;
        combo->m_firstLine = c.first;
        EXPECT_EQ(combo->SendMsg(nullptr, c.message, c.a), 0);
        EXPECT_EQ(combo->m_curSel, c.newSel);
        EXPECT_EQ(combo->m_firstLine, c.newFirst);
        // The bar has to follow the top line also where the message does not move it, as both
        // fields were set directly above.
        EXPECT_EQ(combo->m_vertBar->GetPos(), c.newFirst);
    }
    combo->ResetContent();
    // The reset left the selection at -1. A value of 4 makes it visible that neither the up nor
    // the down message touches it.
    combo->m_curSel = 4;
    for (int message : {18, 19}) combo->SendMsg(nullptr, message);
    EXPECT_EQ(combo->m_curSel, 4) << "nothing moves in an empty list";
    combo->SendMsg(nullptr, UIComboBox::kMsgAddLine, 0);
    EXPECT_EQ(combo->GetItemCount(), 0) << "no text, no line";
}

TEST_F(ComboTest, PointerFollowsAndReleaseChoosesEvenBelowTheLines) {
    combo->OnMouseMove(5, 20);
    EXPECT_EQ(combo->m_curSel, 1);
    combo->m_isDirty = 0;
    combo->OnMouseMove(6, 21);
    EXPECT_FALSE(combo->IsInvalidated()) << "same line, no redraw";
    combo->OnLBtnDown(5, 40);
    combo->OnLBtnDblClk(5, 40);
    EXPECT_EQ(combo->m_curSel, 1) << "presses do nothing";

    services.windows[287] = &target;
    combo->OnLBtnUp(5, 36);
    EXPECT_EQ(target.messages, (std::vector<Recorder::Msg>{{nullptr, 39, 2, 0}}));
    // Window 26 is not entered in the map here, yet its close is requested. Enter, in contrast,
    // requests it only when that window is found.
    EXPECT_EQ(services.closedIds, std::vector<int>{26});

    services.windows.clear();
    combo->ResetContent();
    combo->AddItem("only");
    combo->OnLBtnUp(5, 40);  // below the one line
    // With no target window the message goes to the parent, which Enter does not do. A release
    // below the lines is sent too, with -1, so the receiver must expect a line that does not
    // exist.
    EXPECT_EQ(panel.messages, (std::vector<Recorder::Msg>{{nullptr, 39, -1, 0}})) << "the parent stands in";
}

TEST_F(ComboTest, DrawsInSkinColoursWithCorners) {
    ChipResources chips;
    shell::Install<ISkinResources>(&chips);
    CBitmapRes corner;
    corner.m_width = corner.m_height = 4;
    corner.m_pixels.assign(16, 0xFF123456u);
    // The picture must be entered under the resolved path, as the combo's lookup uses that and not
    // the bare file name.
    services.bitmaps[ResolveUIPath(QV_BASIC_INTERFACE "sysboxs_ld.bmp")] = &corner;
    combo->m_curSel = 1;
    combo->OnDraw();
    EXPECT_EQ(PixelAt(*combo, 50, 0), 0xFF000606u) << "edge: chip (6, 6)";
    EXPECT_EQ(PixelAt(*combo, 50, 5), 0xFF000202u) << "inside: chip (2, 2)";
    EXPECT_EQ(PixelAt(*combo, 50, 20), 0xFF000602u) << "selected line: chip (6, 2)";
    // The selection fill stops before the bar's strip, which starts at 120 - 13 = 107, so x 110
    // keeps the inside colour.
    EXPECT_EQ(PixelAt(*combo, 110, 20), 0xFF000202u) << "the bar's strip";
    // The 4 by 4 corner sits at x 0 to 3 and y 44 to 47 of the 48-pixel list. The next check, at
    // (4, 43), is just outside it.
    EXPECT_EQ(PixelAt(*combo, 0, 44), 0xFF123456u) << "lower left corner";
    EXPECT_EQ(PixelAt(*combo, 4, 43), 0xFF000202u);
    for (const TextRun& run : fonts.runs) EXPECT_EQ(run.color, 0u);
    EXPECT_EQ(fonts.runs.front().y, 2);
}

// --- Server list ---

TEST_F(ListBoxTest, ServerListBalloonIsCreatedReplacedAndRemoved) {
    auto* list = Make<UIServerListBox>(4, 64);
    list->OnMouseHover(5, 5);
    EXPECT_TRUE(services.addedWindows.empty()) << "no descriptions at all";

    // Descriptions go by line index. Four lines with three descriptions give a filled, an empty
    // and a missing one to hover over.
    list->m_descriptions = {"Calm meadows", "", "Stormy ^FF0000peaks"};
    list->OnMouseHover(5, 5);  // line 0
    ASSERT_EQ(services.addedWindows.size(), 1u);
    auto* first = static_cast<UIColorTransBalloonText*>(services.addedWindows[0].get());
    EXPECT_EQ(list->m_balloon, first);
    EXPECT_EQ(first->Lines(), std::vector<std::string>{"Calm meadows"});
    // The balloon is placed in screen coordinates, so the panel's and the list's positions are
    // added: x is 130, and y is 69 for a pointer at 5 in the list.
    EXPECT_EQ(first->m_x, 40 + 10 + 80);
    EXPECT_EQ(first->m_y, 50 + 20 + 5 - 6);

    list->OnMouseHover(5, 37);  // line 2 replaces it
    ASSERT_EQ(services.addedWindows.size(), 2u);
    // The fake services only record the deletion and still hold the balloon, so its pointer can be
    // compared here.
    EXPECT_EQ(services.deleted, std::vector<UIWindow*>{first});
    EXPECT_EQ(list->m_balloon, services.addedWindows[1].get());

    list->OnMouseHover(5, 20);  // line 1: an empty description
    EXPECT_EQ(services.deleted.back(), services.addedWindows[1].get());
    EXPECT_EQ(list->m_balloon, nullptr);

    list->OnMouseHover(5, 52);  // line 3: past the descriptions
    EXPECT_EQ(services.addedWindows.size(), 2u);
    EXPECT_EQ(list->m_balloon, nullptr);
    EXPECT_EQ(services.deleted.size(), 2u) << "nothing left to remove";
}

} // namespace
