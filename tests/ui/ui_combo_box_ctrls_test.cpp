// The coloured list, its drop-down form and the two combo box controls,
// driven through their messages and mouse calls with six-pixel fonts and the
// recording window services; window 26 is a fake that records what it gets.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "render/dc_bitmap.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_combo_box_ctrls.h"
#include "ui/controls/ui_list_box_ex.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/controls/ui_static_text.h"
#include "fake_window_services.h"
#include "fixed_width_fonts.h"
#include "message_recorder.h"

namespace {

// Services that find and open the test's windows by id.
struct ComboServices : FakeWindowServices {
    // The windows that count as open. OpenWindowById copies an entry here from openable and
    // CloseWindowById erases it, so FindWindowById sees a window just between those two calls.
    std::map<int, UIWindow*> windows;
    std::map<int, UIWindow*> openable;  // what OpenWindowById makes "open"
    UIWindow* FindWindowById(int id) override {
        auto it = windows.find(id);
        return it == windows.end() ? nullptr : it->second;
    }
    // The id is recorded before the lookup, so a test can see that a window was asked for even
    // when none could be opened and the caller got null.
    UIWindow* OpenWindowById(int id) override {
        openedIds.push_back(id);
        auto it = openable.find(id);
        if (it == openable.end()) return nullptr;
        windows[id] = it->second;
        return it->second;
    }
    // Closing just drops the map entry. The window object lives on, since the test owns it, and
    // its place in openable stays, so the same id can be opened again.
    void CloseWindowById(int id) override {
        closedIds.push_back(id);
        windows.erase(id);
    }
};

// The shared drop-down: records the messages, its size, place and owner.
struct FakeDropDown : Recorder, IDropDownOwnerSlot {
    UIWindow* owner = nullptr;
    std::vector<std::string> lines;
    void SetOwner(UIWindow* control) override { owner = control; }
    // The owner is cleared only when the control asking is the current one. A combo that goes away
    // must not cut the link of another combo that has taken the drop-down since.
    void ForgetOwner(const UIWindow* control) override {
        if (owner == control) owner = nullptr;
    }
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
        // Message 31 carries the line's text as a pointer in its first argument. The text is
        // copied here because the pointer may not outlive the call; the message is still recorded
        // by the base.
        if (message == 31) lines.emplace_back(reinterpret_cast<const char*>(a));
        return Recorder::SendMsg(sender, message, a, b, c, d);
    }
};

constexpr uint32_t kRed = 0x0000FF, kBlue = 0xFF0000;  // as 0x00BBGGRR

class ComboCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        shell::Install<IWindowServices>(&services);
        panel.Create(300, 300);
        // The panel stands away from the origin, so a position relative to the panel and one on
        // the screen differ and a test can tell which of them a control used.
        panel.Move(40, 50);
        panel.m_id = 9;
    }
    // The services are a member of this fixture and die after this call, so the installed pointer
    // to them is taken back first.
    void TearDown() override { shell::Install<IWindowServices>(nullptr); }
    template <typename Control>
    Control* MakeControl(int x, int y, int w, int h) {
        auto* control = new Control;
        control->Create(w, h);
        control->Move(x, y);
        panel.AddChild(control);
        return control;
    }
    UIListBoxEx* MakeList(int lines, int height) {
        auto* list = new UIListBoxEx;
        list->CreateAt(10, 20, 120, height, 0);
        list->m_id = 147;
        panel.AddChild(list);
        for (int i = 0; i < lines; ++i) list->AddItem(("line " + std::to_string(i)).c_str(), i % 2 ? kRed : kBlue);
        return list;
    }

    FixedWidthFonts fonts;
    ComboServices services;
    Recorder panel;
};

// --- The coloured list ---

TEST_F(ComboCtrlTest, ListLinesAreDrawnInTheirEntrysColour) {
    UIListBoxEx* list = MakeList(0, 64);
    list->AddItem("plain", kRed);
    // The caret and six hex digits are a colour code inside the text. Drawing splits the line
    // there, so the fonts record the runs "two " and "tone" separately.
    list->AddItem("two ^00FF00tone", kBlue);
    list->AddItem("after", 0);
    list->OnDraw();
    auto colours = fonts.RunColours();
    EXPECT_EQ(colours[u"plain"], kRed);
    EXPECT_EQ(colours[u"two "], kBlue);
    EXPECT_EQ(colours[u"tone"], 0x00FF00u) << "a code changes the rest of its line";
    EXPECT_EQ(colours[u"after"], 0u) << "and not the next line";
    // The width counts the colour code's characters as well: 4 for "two ", 7 for the code and 4
    // for "tone" make 15, at six pixels each 90.
    EXPECT_EQ(list->m_maxTextWidth, 15 * 6);
}

TEST_F(ComboCtrlTest, ResetContentKeepsTheOldScrollRangeUntilAnEntryComes) {
    UIListBoxEx* list = MakeList(10, 64);  // four lines in view
    // Ten lines with four in view leave 6 as the last first line.
    ASSERT_EQ(list->m_vertBar->m_maxPos, 6);
    list->ResetContent();
    EXPECT_EQ(list->m_curSel, -1);
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_TRUE(list->m_entries.m_map.empty());
    list->OnDraw();
    EXPECT_EQ(list->m_vertBar->m_maxPos, 6) << "the bar still shows the old range";
    EXPECT_EQ(list->m_vertBar->m_total, 10);
    // Adding an entry is what works the range out again: one line fits into the four in view, so
    // nothing is left to scroll.
    list->AddItem("new", kRed);
    EXPECT_EQ(list->m_vertBar->m_maxPos, 0);
    EXPECT_EQ(list->m_vertBar->m_total, 1);
    EXPECT_EQ(list->m_entries.m_map.begin()->first, 0) << "keys start again at 0";
}

TEST_F(ComboCtrlTest, ListScrollRedrawsTheTopWindowAndResizeKeepsTheFirstLine) {
    UIListBoxEx* list = MakeList(10, 64);
    for (int message : {7, 9, 10, 8}) {
        SCOPED_TRACE(message);
        // The mark is cleared on each pass, otherwise the redraw asked for by one message would be
        // taken for the next one's. Message 8 comes last and must leave it clear.
        panel.m_isDirty = 0;
        list->SendMsg(nullptr, message, 1);
        EXPECT_EQ(panel.IsInvalidated(), message != 8) << "only vertical scrolls redraw the top window";
    }
    list->m_firstLine = 3;
    list->Resize(140, 80);
    EXPECT_EQ(list->m_firstLine, 3);
    // The bars are 13 pixels thick and follow the new size: the vertical one moves to x 127, the
    // horizontal one to y 67.
    EXPECT_EQ(list->m_vertBar->m_x, 140 - 13);
    EXPECT_EQ(list->m_horzBar->m_y, 80 - 13);
}

TEST_F(ComboCtrlTest, ReadingAMissingEntryMakesItEmpty) {
    UIListBoxEx* list = MakeList(2, 64);
    EXPECT_EQ(list->GetEntry(1).text, "line 1");
    // The entries are kept in a map by key, and looking up key 5 inserts it. The count goes from 2
    // to 3, not to 6, because it is the number of entries and not the highest key plus one.
    EXPECT_EQ(list->GetEntry(5).text, "");
    EXPECT_EQ(list->m_entries.m_map.size(), 3u);
    EXPECT_EQ(list->GetItemCount(), 3) << "the list counts the made entry";
    list->OnLBtnDown(5, 20);  // line 1
    list->OnLBtnDblClk(5, 20);
    EXPECT_EQ(panel.messages, (std::vector<Recorder::Msg>{{list, 6, 147, 1}}));
}

// --- The coloured drop-down list ---

TEST_F(ComboCtrlTest, DropDownListTakesColouredLinesAndDrawsThem) {
    auto* list = new UIComboBoxEx;
    list->CreateAt(0, 0, 120, 48, 0);
    panel.AddChild(list);
    list->SendMsg(nullptr, 31, reinterpret_cast<intptr_t>("red one"), kRed);
    list->SendMsg(nullptr, 31, reinterpret_cast<intptr_t>("black one"), 0);
    list->SendMsg(nullptr, 31, 0, kRed);  // no text: nothing
    EXPECT_EQ(list->GetItemCount(), 2);
    list->OnDraw();
    auto colours = fonts.RunColours();
    EXPECT_EQ(colours[u"red one"], kRed);
    EXPECT_EQ(colours[u"black one"], 0u);
    // Message 40 sets the selection by index. With two entries an index of 7 ends up as 1.
    list->SendMsg(nullptr, 40, 7);
    EXPECT_EQ(list->m_curSel, 1) << "clamped to the last entry";
}

// --- The combo box with its own list ---

class DefWndTest : public ComboCtrlTest {
protected:
    void SetUp() override {
        // The base set-up has to come first: it installs the services and creates the panel that
        // MakeControl adds the combo to.
        ComboCtrlTest::SetUp();
        combo = MakeControl<UIComboBoxDefWnd>(20, 30, 120, 20);
        combo->m_id = 70;
        combo->AddItem("Alpha", kRed);
        combo->AddItem("Beta", kBlue);
        // Whatever the panel heard while the combo was being built is dropped, so the tests
        // compare just what they cause themselves.
        panel.messages.clear();
    }
    UIComboBoxDefWnd* combo = nullptr;
};

TEST_F(DefWndTest, StartsClosedWithItsPartsAndNoSelection) {
    EXPECT_EQ(combo->m_dropped, 0);
    EXPECT_EQ(combo->GetText(), "(NO SELECT)");
    ASSERT_NE(combo->m_list, nullptr);
    EXPECT_EQ(combo->m_list->m_w, 120);
    EXPECT_EQ(combo->m_list->m_h, 40);
    EXPECT_EQ(combo->m_dropButton->m_id, 236);
    EXPECT_EQ(combo->m_label->m_x, 2);
    EXPECT_EQ(combo->m_label->m_y, 3);
    EXPECT_EQ(combo->m_label->m_shadow, 1);
    EXPECT_EQ(combo->m_list->GetItemCount(), 2);
}

TEST_F(DefWndTest, OpeningGrowsByTheListAndTwoTogglesKeepTheFirstHeight) {
    combo->SendMsg(nullptr, 6, 236);
    EXPECT_EQ(combo->m_dropped, 1);
    // The closed height of 20 plus the list's 40 gives 60. Closing has to return to exactly 20, or
    // the control would grow a little with each toggle.
    EXPECT_EQ(combo->m_h, 60);
    EXPECT_EQ(panel.messages, (std::vector<Recorder::Msg>{{nullptr, 23, 0, 0}})) << "the owner lays itself out";
    combo->SendMsg(nullptr, 6, 236);
    EXPECT_EQ(combo->m_dropped, 0);
    EXPECT_EQ(combo->m_h, 20);
    combo->OnLBtnUp(3, 3);  // a click anywhere toggles
    EXPECT_EQ(combo->m_h, 60);
    combo->SendMsg(nullptr, 6, 5);  // another button: the base's
    EXPECT_EQ(combo->m_h, 60);
}

TEST_F(DefWndTest, ChoicesFromTheListAndFromOutside) {
    struct Case {
        const char* name;
        int message;
        intptr_t index;
        // Goes into the services' replayClicksPass; 0 makes the control ignore a choice made in
        // its list.
        int replayPass;
        std::string label;
        bool reported, closes;
    } cases[] = {
        {"entry 0 chosen: label, closed, told", 39, 0, 1, "Alpha", true, true},
        {"entry 1 chosen", 39, 1, 1, "Beta", true, true},
        {"no entry chosen (-1)", 39, -1, 1, "(NO SELECT)", false, false},
        {"clicks blocked during replay", 39, 1, 0, "(NO SELECT)", false, false},
        {"set from outside: not told, stays open", 57, 1, 1, "Beta", false, false},
        {"message 57 with -1 changes nothing", 57, -1, 1, "(NO SELECT)", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one control, so the label left by the case before is put back by hand;
        // the cases that expect no change compare against this text.
        combo->m_label->SetText("(NO SELECT)");
        // The button's message toggles, so it is sent just when the list is closed; sent to an
        // open list it would close it.
        if (!combo->m_dropped) combo->SendMsg(nullptr, 6, 236);
        // This must follow the opening, which sends the panel a layout message of its own.
        panel.messages.clear();
        services.replayClicksPass = c.replayPass;
        combo->SendMsg(nullptr, c.message, c.index);
        EXPECT_EQ(combo->GetText(), c.label);
        EXPECT_EQ(combo->m_dropped, c.closes ? 0 : 1);
        // The choice has to be the last message the panel hears, so looking at the end of the
        // record is enough whatever else closing the list sends.
        const bool told = !panel.messages.empty() && panel.messages.back().message == 39;
        EXPECT_EQ(told, c.reported);
        if (told) EXPECT_EQ(panel.messages.back(), (Recorder::Msg{combo, 39, c.index, 0}));
    }
}

TEST_F(DefWndTest, AClickInTheOpenListChoosesThroughTheControl) {
    combo->SendMsg(nullptr, 6, 236);
    panel.messages.clear();
    UIComboBoxEx* list = combo->m_list;
    list->OnLBtnUp(5, 16 + 3);  // line 1; no window 287: the control hears it
    EXPECT_EQ(combo->GetText(), "Beta");
    EXPECT_EQ(combo->m_dropped, 0);
    EXPECT_EQ(panel.messages.back(), (Recorder::Msg{combo, 39, 1, 0}));
}

TEST_F(DefWndTest, SetCurSelAndResetContent) {
    combo->SetCurSel(1);
    EXPECT_EQ(combo->GetText(), "Beta");
    EXPECT_EQ(combo->m_list->m_curSel, 1);
    combo->ResetContent();
    EXPECT_EQ(combo->GetText(), "Beta") << "the label keeps its text";
    EXPECT_EQ(combo->m_list->GetItemCount(), 0);
    combo->SetCurSel(3);
    EXPECT_EQ(combo->GetText(), "") << "a missing entry reads empty";
}

TEST_F(DefWndTest, DrawsBorderAndFillOrOnlyTheFill) {
    // Pixels lie row by row, so (x, y) is at y times the surface width plus x.
    auto pixel = [&](int x, int y) { return combo->GetSurface()->Pixels()[static_cast<size_t>(y) * combo->GetSurface()->Width() + x]; };
    combo->m_fillRed = 10, combo->m_fillGreen = 20, combo->m_fillBlue = 30;
    // Green and blue of the border keep their starting value of 0, so the corner reads C80000,
    // with 200 being C8. The fill of 10, 20, 30 reads 0A141E.
    combo->m_borderRed = 200;
    combo->OnDraw();
    EXPECT_EQ(pixel(0, 0), 0xFFC80000u) << "the surface holds ARGB";
    EXPECT_EQ(pixel(119, 19), 0xFFC80000u);
    // The border is one pixel wide, so (1, 1) is already fill.
    EXPECT_EQ(pixel(1, 1), 0xFF0A141Eu);
    combo->m_flat = 1;
    combo->OnDraw();
    EXPECT_EQ(pixel(0, 0), 0xFF0A141Eu);
}

// --- The combo box of the shared drop-down ---

class NewComboTest : public ComboCtrlTest {
protected:
    void SetUp() override {
        ComboCtrlTest::SetUp();
        combo = MakeControl<UINewComboBoxCtrl>(20, 30, 120, 20);
        for (const char* entry : {"North", "South", "East"}) combo->AddEntry(entry);
        // The drop-down can be opened but is not open yet; the combo has to ask for window 26
        // itself.
        services.openable[26] = &dropDown;
    }
    UINewComboBoxCtrl* combo = nullptr;
    FakeDropDown dropDown;
};

TEST_F(NewComboTest, OpeningFillsPlacesAndOwnsTheSharedDropDown) {
    EXPECT_EQ(combo->m_label->GetText(), "(No Select)");
    combo->m_selected = 2;
    combo->SendMsg(nullptr, 6, 236);
    EXPECT_EQ(combo->m_dropped, 1);
    EXPECT_EQ(services.openedIds, std::vector<int>{26});
    EXPECT_EQ(dropDown.lines, (std::vector<std::string>{"North", "South", "East"}));
    // The selection is sent after the lines. A list that clamps the index to its entries, as the
    // coloured drop-down does, would lose it if it came while the list was still empty.
    EXPECT_EQ(dropDown.messages.back(), (Recorder::Msg{combo, 40, 2, 0}));
    EXPECT_EQ(dropDown.m_w, 120);
    // Three entries of 16 pixels each make 48.
    EXPECT_EQ(dropDown.m_h, 48);
    EXPECT_EQ(dropDown.m_x, 40 + 20);
    // The panel's y of 50, the combo's 30 inside it and its height of 20 put the drop-down at y
    // 100 on the screen.
    EXPECT_EQ(dropDown.m_y, 50 + 30 + 20) << "just below the control";
    EXPECT_EQ(dropDown.owner, combo);

    // A second combo closes the first one's drop-down before opening its own.
    auto* other = MakeControl<UINewComboBoxCtrl>(20, 80, 100, 20);
    other->AddEntry("Up");
    services.closedIds.clear();
    other->SendMsg(nullptr, 6, 236);
    EXPECT_EQ(services.closedIds, std::vector<int>{26});
    EXPECT_EQ(dropDown.owner, other);
    // Closing: the drop-down goes and nothing opens.
    services.openedIds.clear();
    other->SendMsg(nullptr, 6, 236);
    EXPECT_EQ(other->m_dropped, 0);
    EXPECT_TRUE(services.openedIds.empty());
}

// The window holding a combo closes while its list is open: the list keeps no
// pointer to the control, while another combo's open list keeps its own.
TEST_F(NewComboTest, AControlThatGoesLeavesTheOpenListWithoutAnOwner) {
    auto* other = MakeControl<UINewComboBoxCtrl>(20, 80, 100, 20);
    other->SendMsg(nullptr, 6, 236);
    // This combo does not own the drop-down at this point, so its going must leave the other one
    // in place.
    panel.DeleteChild(combo);
    EXPECT_EQ(dropDown.owner, other);
    panel.DeleteChild(other);
    EXPECT_EQ(dropDown.owner, nullptr);
}

TEST_F(NewComboTest, ADropDownNotBuiltYetShowsNothing) {
    services.openable.clear();
    combo->SendMsg(nullptr, 6, 236);
    // The combo counts itself as dropped even though the open call gave it null, and it must get
    // through that without touching a window.
    EXPECT_EQ(combo->m_dropped, 1);
    EXPECT_EQ(services.openedIds, std::vector<int>{26});
    EXPECT_TRUE(dropDown.lines.empty());
}

TEST_F(NewComboTest, SelectReportsAndLabelsOnlyEntriesThatExist) {
    struct Case {
        const char* name;
        int index;
        std::string label;
        bool reported;
    } cases[] = {
        {"an entry", 1, "South", true},
        {"the count: told, label unchanged", 3, "South", true},
        {"below zero: nothing", -1, "South", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The state is set by hand, without opening anything, because the message under test has
        // to close the control in each case, even for an index below zero.
        combo->m_dropped = 1;
        panel.messages.clear();
        combo->SendMsg(&dropDown, 39, c.index);  // the drop-down's choice
        EXPECT_EQ(combo->m_dropped, 0);
        // The order of the cases matters: the second and third expect the "South" that the first
        // one set.
        EXPECT_EQ(combo->m_label->GetText(), c.label);
        EXPECT_EQ(!panel.messages.empty(), c.reported);
        if (c.reported) {
            EXPECT_EQ(panel.messages.back(), (Recorder::Msg{combo, 39, c.index, 0}));
            EXPECT_EQ(combo->m_selected, c.index);
        }
    }
    combo->OnLBtnDblClk(1, 1);
    // The selection is still 3, from the second case; the index of -1 left it alone.
    EXPECT_EQ(panel.messages.back(), (Recorder::Msg{combo, 124, 3, 0}));
}

TEST_F(NewComboTest, EntriesAreSetAndCleared) {
    combo->SetEntry(1, "Southwest");
    EXPECT_EQ(combo->m_entries[1], "Southwest");
    EXPECT_EQ(combo->m_label->GetText(), "Southwest");
    // Index 3 is one past the last of three entries, so nothing is set and the list does not grow.
    combo->SetEntry(3, "nowhere");
    EXPECT_EQ(combo->m_entries.size(), 3u);
    combo->m_selected = 2;
    combo->ClearEntries();
    EXPECT_TRUE(combo->m_entries.empty());
    EXPECT_EQ(combo->m_selected, 0);
}

} // namespace
