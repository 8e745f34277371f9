// The rename window (128) and the unified-server choice window (127) over
// recording neighbours: the rename rules as a table of names, the request's
// bytes, and the choice window's grid, check boxes, balloon and packet.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "char_window_fakes.h"
#include "login/change_name_wnd.h"
#include "login/sel_char_userver_wnd.h"
#include "session/session.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "../ui/fake_window_services.h"
#include "support/scoped_session.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Outcome = login::RenameVerdict::Outcome;
// Queued in the fake's answers to decline a question; with nothing queued the question is accepted
// and the request goes out.
constexpr int kNo = 151;

// Twelve syllables of Korean script (two bytes each).
std::string Syllables(int n) {
    // Each syllable adds two bytes, and a width of two as the cases below count it: 11 of them and
    // a letter make 23, 12 make 24, the two sides of the limit.
    std::string s;
    for (int i = 0; i < n; ++i) s += "\xB0\xA1";
    return s;
}

// One call of CheckRename and its answer. The clean flag is an input, decided before the call, so
// the same "Hero" can be refused just by passing false; boxes holds the message numbers in the
// order they are to appear.
struct RenameCase {
    const char* what;
    std::string name;
    bool clean;
    std::vector<int> boxes;
    Outcome outcome;
};

TEST(RenameRules, NameToBoxOrRequest) {
    // The rows sit on both sides of each limit: 3 bytes against 4, width 23 against 24, a staff
    // tag at index 2 against 3. Refusals can add up, so an unclean name with a trailing blank gets
    // 20 and then 199, while a Silent outcome carries no box at all.
    const std::vector<RenameCase> cases = {
        {"3 bytes", "Abc", true, {21}, Outcome::Refused},
        {"4 bytes pass the length", "Abcd", true, {}, Outcome::Confirm},
        {"12 syllables: 24 bytes, width 24", Syllables(12), true, {531}, Outcome::RefusedAndEmptied},
        {"11 syllables and a letter: width 23", Syllables(11) + "x", true, {}, Outcome::Confirm},
        {"23 letters", std::string(23, 'a'), true, {}, Outcome::Confirm},
        {"blank first", " Hero", true, {199}, Outcome::Refused},
        {"blank last", "Hero ", true, {199}, Outcome::Refused},
        {"unclean", "Hero", false, {20}, Outcome::Refused},
        {"unclean and blank", "Hero ", false, {20, 199}, Outcome::Refused},
        {"staff tag at 0", "[GM]Hero", true, {}, Outcome::Silent},
        {"staff tag at 1", "x[gmHero", true, {}, Outcome::Silent},
        {"staff tag at 2", "xy[gmHero", true, {}, Outcome::Silent},
        {"staff tag at 3 passes", "xyz[gmHero", true, {}, Outcome::Confirm},
        {"reserved word, mixed case", "SirLuMeTrA", true, {}, Outcome::Silent},
        {"maker's name in Korean", "x\xB7\xE7\xB8\xDE\xC6\xAE\xB6\xF3", true, {}, Outcome::Silent},
    };
    for (const RenameCase& c : cases) {
        const login::RenameVerdict v = login::CheckRename(c.name, c.clean, "lumetra");
        EXPECT_EQ(v.boxes, c.boxes) << c.what;
        EXPECT_EQ(v.outcome, c.outcome) << c.what;
    }
    // The refused word is the configured one.
    EXPECT_EQ(login::CheckRename("Quillmoor", true, "QUILL").outcome, Outcome::Silent);
    // The name holds the word of the table above but not the one passed here, so it goes through:
    // the reserved word comes from the argument alone.
    EXPECT_EQ(login::CheckRename("SirLumetra", true, "quill").outcome, Outcome::Confirm);
}

// The limit is exclusive: width 23 is below 24, width 24 is not. The last two names are 24 bytes
// long but only 23 wide, so a plain byte count would fail them.
TEST(RenameRules, WidthCountsTrailBytesTwiceAndSkipsBrokenBytes) {
    EXPECT_TRUE(login::IsNameWidthBelow(Syllables(11) + "x", 24));   // 23
    EXPECT_FALSE(login::IsNameWidthBelow(Syllables(12), 24));        // 24
    EXPECT_TRUE(login::IsNameWidthBelow(std::string(23, 'a'), 24));
    EXPECT_FALSE(login::IsNameWidthBelow(std::string(24, 'a'), 24));
    // A lone lead byte at the end and the invalid byte 0x80 count nothing.
    EXPECT_TRUE(login::IsNameWidthBelow(std::string(23, 'a') + "\xB0", 24));
    EXPECT_TRUE(login::IsNameWidthBelow(std::string(23, 'a') + "\x80", 24));
}

// Holds a rename window that already has its record, between fake services that note focus and
// deletions and fake neighbours that note boxes and packets. The tests drive it through SendMsg,
// as the buttons and keys would.
class ChangeNameTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    // The services are installed before the window is built, and TearDown removes them only after
    // it is gone, so the window has them for its whole life.
    void SetUp() override {
        shell::Install<IWindowServices>(&services);
        savedId = g_session.m_renameCharId;
        std::memcpy(savedName, g_session.m_renameName, sizeof savedName);
        record = &n.Add(1, 160002, "Isel Brookhollow");
        wnd = std::make_unique<UIChangeNameWnd>(n);
        wnd->Create(184, 105);
        // The record travels as a pointer inside the message's integer parameter, so it has to
        // stay alive in the neighbours while the window uses it.
        wnd->SendMsg(nullptr, UIChangeNameWnd::kMsgRecord, reinterpret_cast<intptr_t>(record));
    }
    void TearDown() override {
        // The focus points at the window's own edit control, so it is cleared before the window is
        // destroyed and would otherwise dangle.
        services.focus = nullptr;
        wnd.reset();
        g_session.m_renameCharId = savedId;
        std::memcpy(g_session.m_renameName, savedName, sizeof savedName);
        shell::Install<IWindowServices>(nullptr);
    }
    void Type(const char* name) { wnd->m_name->SetText(name); }

    FakeWindowServices services;
    RecordingCharNeighbours n;
    CHARACTER_INFO* record = nullptr;
    std::unique_ptr<UIChangeNameWnd> wnd;
    int32_t savedId = 0;
    char savedName[24] = {};
};

TEST_F(ChangeNameTest, TakesTheRecordsNameAndTheFocus) {
    EXPECT_STREQ(wnd->m_name->GetText(), "Isel Brookhollow");
    EXPECT_EQ(services.focus, wnd->m_name);
}

TEST_F(ChangeNameTest, ConfirmedNameGoesOutInThirtyBytes) {
    Type("Isel Reedmoor");
    wnd->SendMsg(nullptr, UIWindow::kMsgEnter);  // Enter acts as OK
    ASSERT_EQ(n.boxes.size(), 1u);
    EXPECT_EQ(n.boxes[0], "msg 1213");  // the fake's texts hold no %s
    ASSERT_EQ(n.packets.size(), 1u);
    const Bytes& p = n.packets[0];
    // Two bytes of packet id, four of character id and 24 of name make 30. The id goes low byte
    // first, so fc 08 reads 0x08fc; the name starts at offset 6 and its last byte, 29, stays zero.
    ASSERT_EQ(p.size(), 30u);
    EXPECT_EQ(p[0], 0xfc);
    EXPECT_EQ(p[1], 0x08);
    uint32_t id = 0;
    std::memcpy(&id, p.data() + 2, 4);
    EXPECT_EQ(id, 160002u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.data() + 6)), "Isel Reedmoor");
    EXPECT_EQ(p[29], 0);
    // Sending also leaves the id and the new name in the session, which is why the fixture saves
    // and restores both.
    EXPECT_EQ(g_session.m_renameCharId, 160002);
    EXPECT_STREQ(g_session.m_renameName, "Isel Reedmoor");
    // The fake only notes the deletion; the window still belongs to the fixture's unique_ptr,
    // which frees it in TearDown.
    EXPECT_EQ(services.deleted, std::vector<UIWindow*>{wnd.get()});
}

TEST_F(ChangeNameTest, DecliningOrRefusingSendsNothingAndKeepsTheWindow) {
    Type("Isel Reedmoor");
    n.answers = {kNo};
    wnd->SendMsg(nullptr, UIWindow::kMsgCommand, UIChangeNameWnd::kOkId);
    Type("[gm]Isel");
    wnd->SendMsg(nullptr, UIWindow::kMsgCommand, UIChangeNameWnd::kOkId);
    EXPECT_EQ(n.boxes.size(), 1u);  // the question only: the staff tag is refused silently
    EXPECT_TRUE(n.packets.empty());
    EXPECT_TRUE(services.deleted.empty());
    // The width refusal empties the text; the others keep it.
    Type(Syllables(12).c_str());
    // Twelve syllables are 24 wide, the RefusedAndEmptied row of the table; "Abc" below is merely
    // Refused, so its text stays for the user to correct.
    wnd->SendMsg(nullptr, UIWindow::kMsgCommand, UIChangeNameWnd::kOkId);
    EXPECT_STREQ(wnd->m_name->GetText(), "");
    Type("Abc");
    wnd->SendMsg(nullptr, UIWindow::kMsgCommand, UIChangeNameWnd::kOkId);
    EXPECT_STREQ(wnd->m_name->GetText(), "Abc");
    // Esc does nothing; Cancel closes.
    wnd->SendMsg(nullptr, UIWindow::kMsgEsc);
    EXPECT_TRUE(services.deleted.empty());
    wnd->SendMsg(nullptr, UIWindow::kMsgCommand, UIChangeNameWnd::kCancelId);
    EXPECT_EQ(services.deleted.size(), 1u);
    EXPECT_TRUE(n.packets.empty());
}

// Holds the choice window over a list of characters that each test sizes through Open. The account
// id set here is the one expected in the packet.
class UnifiedChoiceTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    void SetUp() override {
        shell::Install<IWindowServices>(&services);
        savedCount = g_session.m_charCount;
        savedAid = g_session.m_aid;
        g_session.m_aid = 2000002;
    }
    void TearDown() override {
        wnd.reset();
        g_session.m_charCount = savedCount;
        g_session.m_aid = savedAid;
        shell::Install<IWindowServices>(nullptr);
    }
    // Fills slots 0 to count - 1 with numbers that can be told apart: slot 1 gets id 170002 and
    // level 11. It adds to the list and does not empty it, so a test that opens twice clears
    // n.chars first. The session's count is set before the window is built, as the grid is sized
    // from the number of characters.
    UISelCharForUServerWnd& Open(int count) {
        for (int i = 0; i < count; ++i) {
            CHARACTER_INFO& info = n.Add(i, 170001 + uint32_t(i), ("Millhand " + std::to_string(i)).c_str());
            info.baseLevel = uint16_t(10 + i);
            info.hp = 300;
            info.stats[0] = 9;
        }
        g_session.m_charCount = count;
        wnd = std::make_unique<UISelCharForUServerWnd>(n);
        wnd->Create(540, 400);
        return *wnd;
    }
    // Sets the box itself without a click; the window still notices, since m_checked follows and a
    // tenth box is refused.
    void Check(int slot, int state) { wnd->m_boxes[size_t(slot)]->SetCheck(state); }

    FakeWindowServices services;
    RecordingCharNeighbours n;
    std::unique_ptr<UISelCharForUServerWnd> wnd;
    int32_t savedCount = 0, savedAid = 0;
};

// Twelve characters fit six columns; the thirteenth brings nine, and the three more at 81 pixels
// each widen 540 to 783. That is wider than the 640 screen, so the centred x is negative: -143 / 2
// = -71.
TEST_F(UnifiedChoiceTest, TwelveAndThirteenCharactersSizeTheGrid) {
    struct Case {
        int count, width, columns;
        const char* background;
    };
    for (const Case& c : {Case{12, 540, 6, "selCharForIntergration.bmp"}, Case{13, 783, 9, "selCharForIntergration2.bmp"}}) {
        n.chars.clear();
        services.pictureRequests.clear();
        UISelCharForUServerWnd& w = Open(c.count);
        EXPECT_EQ(w.m_w, c.width) << c.count;
        EXPECT_EQ(w.m_columns, c.columns) << c.count;
        // The manager placed a 540-wide window; a wider one centres itself again.
        if (c.width != 540) EXPECT_EQ(w.m_x, (640 - c.width) / 2) << c.count;
        w.OnDraw();
        ASSERT_FALSE(services.pictureRequests.empty());
        const std::string& asked = services.pictureRequests.front();
        EXPECT_EQ(asked.substr(asked.size() - std::strlen(c.background)), c.background) << c.count;
    }
}

TEST_F(UnifiedChoiceTest, SlotSevenBoxAndFigureAndHits) {
    UISelCharForUServerWnd& w = Open(12);
    EXPECT_EQ(w.m_boxes[7]->m_x, 144);
    EXPECT_EQ(w.m_boxes[7]->m_y, 226);
    EXPECT_EQ(w.m_previews[7].x, 149);
    EXPECT_EQ(w.m_previews[7].y, 340);
    struct Hit {
        int x, y, slot;
    };
    // Columns are 81 wide and start at x = 27, so 26 misses; y = 220 falls between the rows, and y
    // = 250 in the third column is 6 + 2 = 8. The right edge, 540 - 27 = 513, still hits and
    // answers 6, as 486 / 81 = 6, while 514 misses.
    for (const Hit& h : {Hit{27, 95, 0}, Hit{26, 95, -1}, Hit{27, 220, -1}, Hit{27 + 81 * 2, 250, 6 + 2},
                         Hit{540 - 27, 100, 6}, Hit{540 - 26, 100, -1}}) {
        EXPECT_EQ(login::UnifiedSlotAt(h.x, h.y, 540, 6), h.slot) << h.x << "," << h.y;
        const CHARACTER_INFO* at = w.CharacterAtPoint(h.x, h.y);
        EXPECT_EQ(at ? int(at->slot) : -1, h.slot < 12 ? h.slot : -1) << h.x << "," << h.y;
    }
}

// Nine is the most the request can carry: its 46 bytes leave room for nine ids.
TEST_F(UnifiedChoiceTest, ATenthBoxIsUncheckedAgain) {
    Open(12);
    for (int i = 0; i < 9; ++i) Check(i, 1);
    EXPECT_EQ(wnd->m_checked, 9);
    Check(9, 1);
    EXPECT_EQ(n.boxes, std::vector<std::string>{"msg 1212"});
    EXPECT_EQ(wnd->m_boxes[9]->m_state, 0);
    EXPECT_EQ(wnd->m_checked, 9);
}

TEST_F(UnifiedChoiceTest, OkSendsTheCheckedIdsInSlotOrder) {
    Open(6);
    // Nothing checked: box 1217 after the question, nothing sent.
    wnd->SendMsg(nullptr, UIWindow::kMsgEnter);
    EXPECT_EQ(n.boxes, (std::vector<std::string>{"msg 1211", "msg 1217"}));
    EXPECT_TRUE(n.packets.empty());
    // Slot 4 is checked before slot 1, yet 170002 is expected ahead of 170005: the order comes
    // from the slots and not from the clicks.
    Check(4, 1);
    Check(1, 1);
    n.answers = {kNo};
    wnd->SendMsg(nullptr, UIWindow::kMsgCommand, UISelCharForUServerWnd::kOkId);
    EXPECT_TRUE(n.packets.empty());
    // The queued No was used up by the click before, so this question is accepted. Declining left
    // the window open and its boxes checked.
    wnd->SendMsg(nullptr, UIWindow::kMsgCommand, UISelCharForUServerWnd::kOkId);
    ASSERT_EQ(n.packets.size(), 1u);
    const Bytes& p = n.packets[0];
    ASSERT_EQ(p.size(), 46u);
    // After the two id bytes come eleven 32-bit values: the account id, the number checked, then
    // nine places for character ids, with zero in those not used.
    uint32_t v[11];
    std::memcpy(v, p.data() + 2, 44);
    EXPECT_EQ(p[0] | p[1] << 8, 0x28c);
    EXPECT_EQ(v[0], 2000002u);
    EXPECT_EQ(v[1], 2u);
    EXPECT_EQ(v[2], 170002u);
    EXPECT_EQ(v[3], 170005u);
    EXPECT_EQ(v[4], 0u);
    EXPECT_EQ(services.deleted, std::vector<UIWindow*>{wnd.get()});
    // Esc does nothing (no Cancel button).
    const size_t before = services.deleted.size();
    wnd->SendMsg(nullptr, UIWindow::kMsgEsc);
    EXPECT_EQ(services.deleted.size(), before);
}

TEST_F(UnifiedChoiceTest, BalloonShowsTheNumbersAndStaysOnScreen) {
    UISelCharForUServerWnd& w = Open(6);
    w.Move(50, 40);
    // The point is relative to the window and the balloon is placed on the screen: window 50,
    // point 27 + 81, and 20 to the right of it. A colour of -1 gives white text; another value is
    // used as it is.
    w.UpdateInfoBalloon(27 + 81, 100, -1);
    ASSERT_NE(w.m_balloon, nullptr);
    const auto& lines = w.m_balloon->m_lines;
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[0], "Name");
    EXPECT_EQ(lines[1], "Millhand 1");
    EXPECT_EQ(lines[4], "Lv. ");
    EXPECT_EQ(lines[5], "11");
    EXPECT_EQ(lines[9], "300");
    EXPECT_EQ(lines[12], "STR");
    EXPECT_EQ(lines[13], "9");
    EXPECT_EQ(w.m_balloon->m_textColor, 0xFFFFFFu);
    EXPECT_EQ(w.m_balloon->BackColor(), 0x88000000u);
    EXPECT_EQ(w.m_balloon->m_x, 50 + 27 + 81 + 20);
    // Near the right edge of the screen it is pulled in: at most 3 pixels out.
    w.Move(640 - 540 + 100, 40);
    // The window now starts at x = 200, so the balloon would stand at 200 + 510 + 20 = 730, off
    // the 640 screen. The point lies in the sixth column, over the last of the six figures.
    w.UpdateInfoBalloon(540 - 30, 100, 0x123456);
    ASSERT_NE(w.m_balloon, nullptr);
    EXPECT_EQ(w.m_balloon->m_x + w.m_balloon->m_w, 640 + 3);
    EXPECT_EQ(w.m_balloon->m_textColor, 0x123456u);
    // Away from every figure the balloon goes.
    UIWindow* balloon = w.m_balloon;
    // The pointer was kept above because the window sets m_balloon to null here; it is only
    // compared with the last deletion the services noted.
    w.UpdateInfoBalloon(5, 5, -1);
    EXPECT_EQ(w.m_balloon, nullptr);
    EXPECT_EQ(services.deleted.back(), balloon);
}

} // namespace
