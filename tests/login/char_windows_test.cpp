// The character select and creation windows over recording neighbours:
// button placement by slot and deletion state, slot memory and paging, the
// select window's packets byte by byte, and the creation window's name rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "char_window_fakes.h"
#include "login/char_make_wnd.h"
#include "login/char_select_wnd.h"
#include "login/char_window_parts.h"
#include "session/session.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/controls/ui_static_bitmap.h"
#include "ui/controls/ui_static_text.h"
#include "ui/window/ui_folder.h"
#include "../ui/fake_window_services.h"
#include "../ui/fixed_width_fonts.h"
#include "support/scoped_session.h"

namespace {

using Bytes = std::vector<uint8_t>;
constexpr int kYes = 150, kNo = 151;

class CharWindowTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    void SetUp() override {
        shell::Install<IWindowServices>(&services);
        saved = std::make_unique<Saved>();
        std::memcpy(saved->counts, g_session.m_pageSlotCounts, sizeof saved->counts);
        saved->aid = g_session.m_aid;
        // Three normal and three premium slots; characters may be made in
        // slots 0..3, slots 0..4 exist.
        const int32_t counts[5] = {3, 3, 0, 4, 5};
        std::memcpy(g_session.m_pageSlotCounts, counts, sizeof counts);
    }
    void TearDown() override {
        services.focus = nullptr;
        select.reset();
        make.reset();
        std::memcpy(g_session.m_pageSlotCounts, saved->counts, sizeof saved->counts);
        g_session.m_aid = saved->aid;
        shell::Install<IWindowServices>(nullptr);
    }
    UISelectCharWnd& OpenSelect(std::optional<uint32_t> remembered) {
        n.currentSlot = remembered;
        select = std::make_unique<UISelectCharWnd>(n);
        select->Create(576, 358);
        return *select;
    }
    UIMakeCharWnd& OpenMake() {
        services.focus = nullptr;  // the manager forgets a deleted window's focus
        make = std::make_unique<UIMakeCharWnd>(n);
        make->Create(150, 286);
        return *make;
    }
    void Press(UIWindow& w, int id) { w.SendMsg(nullptr, UIWindow::kMsgCommand, id); }

    struct Saved {
        int32_t counts[5];
        int32_t aid;
    };
    FakeWindowServices services;
    RecordingCharNeighbours n;
    std::unique_ptr<Saved> saved;
    std::unique_ptr<UISelectCharWnd> select;
    std::unique_ptr<UIMakeCharWnd> make;
};

struct Placed {
    int x, y;
    bool disabled;
};

Placed Where(const UISelectCharWnd& w, int id) {
    const UIBitmapButton* b = w.Button(id);
    return {b->m_x, b->m_y, b->m_disabled};
}

bool operator==(const Placed& a, const Placed& b) { return a.x == b.x && a.y == b.y && a.disabled == b.disabled; }
std::ostream& operator<<(std::ostream& os, const Placed& p) {
    return os << "(" << p.x << ", " << p.y << (p.disabled ? ", disabled)" : ", enabled)");
}

} // namespace

TEST_F(CharWindowTest, ButtonsFollowTheSlotAndItsDeletionState) {
    n.Add(0, 10, "Orla");
    n.Add(1, 11, "Bram").deleteTime = uint32_t(n.unixTime + 600);  // reserved, not yet due
    n.Add(2, 12, "Cusk").deleteTime = uint32_t(n.unixTime - 1);    // due
    const Placed hidden{-100, -100, true};
    struct Case {
        const char* name;
        uint32_t slot;
        Placed ok, make, del;
        bool reserveDisabled, cancelDisabled;
    };
    const Case cases[] = {
        {"character without a deletion time", 0, {525, 334, false}, hidden, {5, 334, true}, false, true},
        {"deletion reserved, time not passed", 1, {525, 334, false}, hidden, {5, 334, true}, true, false},
        {"deletion reserved, time passed", 2, {525, 334, false}, hidden, {5, 334, false}, true, false},
        {"empty slot where one may be made", 3, hidden, {525, 334, false}, hidden, true, true},
        {"empty slot that exists, none may be made", 4, hidden, hidden, hidden, true, true},
        {"empty slot past those that exist", 5, hidden, hidden, hidden, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UISelectCharWnd& w = OpenSelect(c.slot);
        ASSERT_EQ(w.SelectedSlot(), int(c.slot));
        EXPECT_EQ(Where(w, 147), c.ok);
        EXPECT_EQ(Where(w, 166), c.make);
        EXPECT_EQ(Where(w, 174), c.del);
        EXPECT_EQ(w.Button(370)->m_disabled, c.reserveDisabled);
        EXPECT_EQ(w.Button(371)->m_disabled, c.cancelDisabled);
        EXPECT_EQ(Where(w, 148), (Placed{530, 334, false}));
    }
}

// Billing (247) beside Cancel, then 381, 380, 379 right to left, each by its
// own width; 379 and 380 only while a new PIN is to be set up; UI message
// 90 shows or hides one in its place. The second billing button has no place.
TEST_F(CharWindowTest, BillingAndPinButtonsStandLeftOfCancel) {
    std::map<std::string, CBitmapRes> store;
    const struct { const char* name; int w; } widths[] = {
        {"btn_cancel", 40}, {"btn_charge", 30}, {"btn_big_used", 50}, {"btn_del", 20}, {"btn_make", 25}};
    for (const auto& picture : widths)
        for (const char* state : {"", "_a", "_b"}) {
            CBitmapRes& bitmap = store[std::string(picture.name) + state];
            bitmap.m_width = picture.w, bitmap.m_height = 20;
            bitmap.m_pixels.assign(size_t(picture.w) * 20, 0xFF808080u);
            services.bitmaps[QV_UI_FOLDER + std::string(picture.name) + state + ".bmp"] = &bitmap;
        }
    const int32_t savedSetUp = g_session.m_isSecondPwdSetUp;
    const Placed hidden{-100, -100, true};
    struct Case { int setUp; Placed pinSetUp, pinEdit; } cases[] = {
        {0, hidden, hidden},
        {1, {232, 334, false}, {257, 334, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setUp);
        g_session.m_isSecondPwdSetUp = c.setUp;
        UISelectCharWnd& w = OpenSelect(0);
        EXPECT_EQ(Where(w, 247), (Placed{327, 334, false}));
        EXPECT_EQ(Where(w, 249), hidden);
        EXPECT_EQ(Where(w, 381), (Placed{277, 334, false}));
        EXPECT_EQ(Where(w, 380), c.pinEdit);
        EXPECT_EQ(Where(w, 379), c.pinSetUp);
        w.SendMsg(nullptr, UISelectCharWnd::kMsgButtonShown, 0, 381);
        EXPECT_EQ(Where(w, 381), hidden);
        w.SendMsg(nullptr, UISelectCharWnd::kMsgButtonShown, 1, 381);
        EXPECT_EQ(Where(w, 381), (Placed{277, 334, false}));
        w.SendMsg(nullptr, UISelectCharWnd::kMsgButtonShown, 1, 147);  // not a bar button
        EXPECT_EQ(Where(w, 147), hidden);
    }
    g_session.m_isSecondPwdSetUp = savedSetUp;
}

// The second-password label shows its whole text ("Second password", not
// "Second") before the bar's buttons: at its place while the room there
// takes it, moved left when the PIN buttons take the room.
TEST_F(CharWindowTest, TheSecondPasswordLabelShowsItsWholeTextBeforeTheBarsButtons) {
    FixedWidthFonts fonts;  // 6 pixels a character
    n.texts[1899] = "Second password";
    std::map<std::string, CBitmapRes> store;
    const auto widths = [&](int other) {
        store.clear();
        for (const auto& [name, w] : std::initializer_list<std::pair<const char*, int>>{
                 {"btn_cancel", 42}, {"btn_charge", 42}, {"btn_big_used", 60}, {"btn_del", other}, {"btn_make", other}})
            for (const char* state : {"", "_a", "_b"}) {
                CBitmapRes& bitmap = store[std::string(name) + state];
                bitmap.m_width = w, bitmap.m_height = 20;
                bitmap.m_pixels.assign(size_t(w) * 20, 0xFF808080u);
                services.bitmaps[QV_UI_FOLDER + std::string(name) + state + ".bmp"] = &bitmap;
            }
    };
    const int32_t savedSetUp = g_session.m_isSecondPwdSetUp;
    const struct {
        const char* what;
        int setUp, otherWidth, x;
    } cases[] = {
        {"no PIN yet: at its place", 0, 42, 140},
        // The PIN buttons from 213: the label of 92 pixels ends 4 before.
        {"PIN buttons beside it: moved left", 1, 20, 213 - 4 - 92},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_session.m_isSecondPwdSetUp = c.setUp;
        widths(c.otherWidth);
        UISelectCharWnd& w = OpenSelect(0);
        const UIStaticText* label = nullptr;
        for (const UIWindow* child : w.m_children)
            if (auto* text = dynamic_cast<const UIStaticText*>(child); text && text->GetText() == "Second password")
                label = text;
        ASSERT_NE(label, nullptr);
        int leftmost = 397 - 42;
        for (int id : {381, 380, 379, 247})
            if (const UIBitmapButton* button = w.Button(id); button && button->m_x >= 0)
                leftmost = std::min(leftmost, button->m_x);
        EXPECT_EQ(label->m_x, c.x);
        EXPECT_EQ(label->m_y, 338);
        EXPECT_EQ(label->m_w, 15 * FixedWidthFonts::kCharWidth + 2) << "the whole text";
        EXPECT_LE(label->m_x + label->m_w, leftmost) << "before the bar's buttons";
    }
    g_session.m_isSecondPwdSetUp = savedSetUp;
}

TEST_F(CharWindowTest, RememberedSlotPagingAndWhatIsWrittenBack) {
    // Six usable slots: two pages.
    UISelectCharWnd& w = OpenSelect(7);  // page 2 does not exist: page 0, column 1
    EXPECT_EQ(w.m_pageCount, 2);
    EXPECT_EQ(w.m_page, 0);
    EXPECT_EQ(w.m_column, 1);
    w.SendMsg(nullptr, 20);  // previous
    w.SendMsg(nullptr, 20);  // previous from column 0 of page 0: column 2 of the last page
    EXPECT_EQ(w.m_page, 1);
    EXPECT_EQ(w.m_column, 2);
    EXPECT_EQ(g_session.m_selectedSlot, 5);
    w.SendMsg(nullptr, 21);  // next wraps to the first page
    EXPECT_EQ(w.SelectedSlot(), 0);
    EXPECT_EQ(n.writtenSlots, (std::vector<uint32_t>{0, 5, 0}));
    // A character in slot 8 makes three pages.
    n.Add(8, 20, "Dara");
    EXPECT_EQ(OpenSelect(8).m_pageCount, 3);
    EXPECT_EQ(select->SelectedSlot(), 8);
    EXPECT_EQ(select->m_charCount, 1);
}

TEST_F(CharWindowTest, PacketsByteByByte) {
    g_session.m_aid = 0x0A0B0C0D;
    n.Add(0, 0x01020304, "Orla").slotMovesLeft = 2;
    n.Add(1, 0x11121314, "Bram").deleteTime = uint32_t(n.unixTime + 60);
    UISelectCharWnd& w = OpenSelect(0);
    Press(w, 370);  // reserve the deletion of slot 0
    Press(w, 381);  // ask for the second password
    w.SendMsg(nullptr, 21);
    Press(w, 371);  // cancel the deletion of slot 1
    EXPECT_EQ(n.packets, (std::vector<Bytes>{{0x27, 0x08, 0x04, 0x03, 0x02, 0x01},
                                            {0xC5, 0x08, 0x0D, 0x0C, 0x0B, 0x0A},
                                            {0x2B, 0x08, 0x14, 0x13, 0x12, 0x11}}));
    // Move slot 0 to slot 2 after Yes: from, to and the moves left.
    n.packets.clear();
    w.SendMsg(nullptr, 20);
    Press(w, 395);
    w.SendMsg(nullptr, 21);
    w.SendMsg(nullptr, 21);
    n.answers = {kYes};
    Press(w, 396);
    EXPECT_EQ(n.packets, (std::vector<Bytes>{{0xD4, 0x08, 0x00, 0x00, 0x02, 0x00, 0x02, 0x00}}));
    EXPECT_EQ(w.m_moveFrom, -1);
    // No: nothing; an empty slot has nothing to reserve and nothing to move.
    n.packets.clear();
    Press(w, 395);
    n.answers = {kNo};
    Press(w, 396);
    Press(w, 370);
    Press(w, 395);  // slot 2 is empty
    n.answers = {kYes};
    Press(w, 396);
    EXPECT_TRUE(n.packets.empty());
}

TEST_F(CharWindowTest, SelectingACharacter) {
    n.Add(0, 10, "Orla");
    n.Add(1, 11, "Bram").deleteTime = uint32_t(n.unixTime + 60);
    n.Add(2, 12, "Cusk");
    UISelectCharWnd& w = OpenSelect(0);
    w.SendMsg(nullptr, UIWindow::kMsgEnter);  // Enter presses OK
    EXPECT_EQ(n.Messages(), (std::vector<int>{10002}));
    EXPECT_STREQ(g_session.GetPlayerName(), "Orla");
    EXPECT_EQ(n.buttonSounds, 1);
    // A character whose deletion is reserved is not selected.
    w.SendMsg(nullptr, 21);
    Press(w, 147);
    EXPECT_EQ(n.Messages().size(), 1u);
    // A blocked character shows the block's text instead.
    const uint32_t blockedId = 12;
    std::memcpy(g_session.m_blockedChars[0], &blockedId, 4);
    std::strcpy(g_session.m_blockedChars[0] + 4, "2030-01-01");
    g_session.m_blockedCharCount = 1;
    w.SendMsg(nullptr, 21);
    Press(w, 147);
    g_session.m_blockedCharCount = 0;
    EXPECT_EQ(n.boxes, (std::vector<std::string>{"msg 823"}));
    EXPECT_EQ(n.Messages().size(), 1u);
    // An empty slot where one may be made opens the creation window.
    w.SendMsg(nullptr, 21);
    Press(w, 147);
    EXPECT_EQ(services.openedIds, (std::vector<int>{4}));
}

// A click on a slot box, or a step with the arrow keys, moves the highlight
// frame: the box left and the box chosen change state and are both redrawn
// in the next frame (a box does not redraw itself when told its state).
TEST_F(CharWindowTest, TheHighlightFrameFollowsTheChosenBox) {
    n.Add(0, 10, "Orla");
    n.Add(1, 11, "Bram");
    UISelectCharWnd& w = OpenSelect(0);
    std::vector<UISlotBitmap*> boxes;
    for (UIWindow* child : w.m_children)
        if (auto* box = dynamic_cast<UISlotBitmap*>(child)) boxes.push_back(box);
    ASSERT_EQ(boxes.size(), 3u);
    auto states = [&] {
        std::vector<int> out;
        for (UISlotBitmap* box : boxes) out.push_back(box->m_state);
        return out;
    };
    auto redrawn = [&] {
        std::vector<bool> out;
        for (UISlotBitmap* box : boxes) out.push_back(box->IsInvalidated());
        return out;
    };
    EXPECT_EQ(states(), (std::vector<int>{0, 1, 1}));
    w.DrawTree(true);
    ASSERT_EQ(redrawn(), (std::vector<bool>{false, false, false}));

    boxes[1]->OnLBtnDown(3, 3);  // the second character
    EXPECT_EQ(w.SelectedSlot(), 1);
    EXPECT_EQ(states(), (std::vector<int>{1, 0, 1}));
    EXPECT_TRUE(redrawn()[0]) << "the old box keeps its frame";
    EXPECT_TRUE(redrawn()[1]) << "the new box stays without a frame";
    w.DrawTree(true);
    EXPECT_EQ(redrawn(), (std::vector<bool>{false, false, false}));

    w.SendMsg(nullptr, 21);  // the next box by key
    EXPECT_EQ(states(), (std::vector<int>{1, 1, 0}));
    EXPECT_TRUE(redrawn()[1]);
    EXPECT_TRUE(redrawn()[2]);
}

TEST_F(CharWindowTest, DeletionQuitAndAJobThatCannotBeDrawn) {
    n.Add(0, 10, "Orla").deleteTime = uint32_t(n.unixTime - 5);
    UISelectCharWnd& w = OpenSelect(0);
    n.answers = {kYes};
    n.emailAnswer = 148;
    Press(w, 174);  // the e-mail box cancelled: nothing
    EXPECT_TRUE(n.Messages().empty());
    n.emailAnswer = 147;
    Press(w, 174);
    EXPECT_EQ(n.Messages(), (std::vector<int>{10010}));
    EXPECT_EQ(services.deleted, (std::vector<UIWindow*>{&w}));
    EXPECT_EQ(w.m_busy, 0);
    n.answers = {kYes};
    Press(w, 148);
    EXPECT_EQ(n.Messages(), (std::vector<int>{10010, 2}));

    n.modeMessages.clear();
    n.boxes.clear();
    n.jobLookMissing = true;
    OpenSelect(0);
    EXPECT_EQ(n.boxes, (std::vector<std::string>{"msg 2420"}));
    EXPECT_EQ(n.Messages(), (std::vector<int>{2}));
}

TEST_F(CharWindowTest, ContextMenuEntriesBySlotState) {
    n.Add(0, 10, "Orla").slotMovesLeft = 1;
    n.Add(1, 11, "Bram").renamesLeft = 1;
    UISelectCharWnd& w = OpenSelect(0);
    auto rightClick = [&](int box) {
        w.SendMsg(nullptr, 13, box);
        w.SendMsg(nullptr, UIWindow::kMsgCommand, UISelectCharWnd::kSlotBox, 189);
        return n.menuKeys;
    };
    EXPECT_EQ(rightClick(0), (std::vector<int>{45}));  // moves left: "move from here"
    Press(w, 395);
    EXPECT_EQ(rightClick(1), (std::vector<int>{46, 47}));  // "move here", renames left: "rename"
    EXPECT_EQ(rightClick(2), (std::vector<int>{46}));
    n.menuKeys.clear();
    w.SendMsg(nullptr, 13, 0);
    w.SendMsg(nullptr, UIWindow::kMsgCommand, UISelectCharWnd::kSlotBox);  // a left click builds no menu
    EXPECT_TRUE(n.menuKeys.empty());
    EXPECT_EQ(g_session.m_selectedSlot, 0);
}

TEST(CharMakeNameTest, ReservedNames) {
    struct Case {
        const char* name;
        bool reserved;
    };
    const Case cases[] = {
        {"[GMtam", true},  {"a[gMtam", true},  {"ab[gmx", true},     {"abc[gm", false},
        {"Lumetra7", true}, {"xLUMETRAx", true}, {"\xB7\xE7\xB8\xDE\xC6\xAE\xB6\xF3z", true},
        {"Tamsin", false}, {"[g m", false},
    };
    for (const Case& c : cases) EXPECT_EQ(UIMakeCharWnd::IsReservedName(c.name), c.reserved) << c.name;
}

TEST_F(CharWindowTest, CreationNameRules) {
    const std::string name23(23, 'a'), name24(24, 'a');
    struct Case {
        const char* what;
        std::string name;
        int serviceType;
        bool clean;
        std::vector<std::string> boxes;
        bool creates, sendsName;
    };
    const Case cases[] = {
        {"too short", "Tam", 0, true, {"msg 21"}, false, true},
        {"a good name", "Tamsin", 0, true, {}, true, true},
        {"a control byte", "Tam\x01sin", 0, true, {"msg 20"}, false, true},
        {"a filtered word", "Tamsin", 0, false, {"msg 20"}, false, true},
        {"five characters ending in a blank", "Tams ", 0, true, {"msg 199"}, false, true},
        {"a leading blank", " Tams", 0, true, {"msg 199"}, false, true},
        {"not ASCII under service type 1", "Tam\xB0\xA1n", 1, true, {"msg 190"}, false, true},
        {"not ASCII and a blank, service type 1", "\xB0\xA1Tam ", 1, true, {"msg 190", "msg 199"}, false, true},
        {"not ASCII elsewhere", "\xB0\xA1\xB3\xAATam", 0, true, {}, true, true},
        {"control byte, not ASCII, blank", "Ta\x01\xB0\xA1 ", 1, true, {"msg 20", "msg 190", "msg 199"}, false,
         true},
        {"23 characters", name23, 0, true, {}, true, true},
        {"24 characters", name24, 0, true, {"msg 531"}, false, false},
        {"the maker's name", "lumetraFan", 0, true, {}, false, false},
        {"a bracket and GM", "[GMx", 0, true, {}, false, false},
        {"the bracket at character 3", "abc[gm", 0, true, {}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        n = RecordingCharNeighbours{};
        services.deleted.clear();
        n.serviceType = c.serviceType;
        n.clean = c.clean;
        UIMakeCharWnd& w = OpenMake();
        w.m_name->SetText(c.name.c_str());
        Press(w, 147);
        EXPECT_EQ(n.boxes, c.boxes);
        const std::vector<int> messages = n.Messages();
        const bool created = std::find(messages.begin(), messages.end(), 10005) != messages.end();
        EXPECT_EQ(created, c.creates);
        EXPECT_EQ(services.deleted.size(), c.creates ? 1u : 0u);
        EXPECT_EQ(n.names.size(), c.sendsName ? 1u : 0u);
        if (c.sendsName) {
            EXPECT_EQ(n.names[0], c.name);
            EXPECT_EQ(n.params[0], (std::vector<int32_t>{5, 5, 5, 5, 5, 5, 0, 3}));
        }
        if (c.serviceType == 0 && c.name == name24) EXPECT_STREQ(w.m_name->GetText(), "");
    }
}

TEST_F(CharWindowTest, CreationTemplateHairBarsAndCancel) {
    n.makeParams[6] = 4;  // the hair colour entry is not taken
    g_session.m_selectedSlot = 2;
    UIMakeCharWnd& w = OpenMake();
    EXPECT_EQ(int(w.m_template.hairStyle), 3);
    EXPECT_EQ(int(w.m_template.hairColor), 0);
    EXPECT_EQ(int(w.m_template.slot), 2);
    EXPECT_EQ(w.m_styleBar->GetPos(), 2);
    // One step on, a drag far back (held at 0), a step past the last colour.
    w.SendMsg(w.m_styleBar, 12);
    EXPECT_EQ(int(w.m_template.hairStyle), 4);
    w.SendMsg(w.m_styleBar, 8, -40);
    EXPECT_EQ(int(w.m_template.hairStyle), 1);
    for (int i = 0; i < 10; ++i) w.SendMsg(w.m_colourBar, 12);
    EXPECT_EQ(int(w.m_template.hairColor), 8);
    // Turning wraps through eight directions.
    Press(w, 190);
    EXPECT_EQ(w.m_direction, 7);
    Press(w, 189);
    EXPECT_EQ(w.m_direction, 0);

    w.m_name->SetText("Tamsin");
    Press(w, 147);
    CHARACTER_INFO made;
    std::memcpy(&made, g_session.m_newCharRecord, sizeof made);
    EXPECT_STREQ(made.name, "Tamsin");
    EXPECT_EQ(int(made.hairStyle), 1);
    EXPECT_EQ(int(made.hairColor), 8);
    EXPECT_EQ(int(made.hp), 100);
    EXPECT_EQ(int(made.maxSp), 100);
    EXPECT_EQ(int(made.baseLevel), 1);
    EXPECT_EQ(int(made.skillPoints), 1);
    EXPECT_EQ(int(made.job), 0);
    EXPECT_EQ(n.params.back(), (std::vector<int32_t>{5, 5, 5, 5, 5, 5, 8, 1}));

    n.modeMessages.clear();
    services.deleted.clear();
    w.SendMsg(nullptr, UIWindow::kMsgEsc);
    EXPECT_EQ(n.Messages(), (std::vector<int>{10004}));
    EXPECT_EQ(services.deleted.size(), 1u);
}

