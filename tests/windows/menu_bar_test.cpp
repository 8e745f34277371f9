// The main menu bar: its flow layout, the battle button's option, the
// hover colour, the replay gate and what each button does.
#include <gtest/gtest.h>

#include "packets/character_packets_requests.h"
#include "windows/menu_bar_fixture.h"

namespace {

using windows_test::CommandProbe;
using windows_test::MenuBarFixture;
using Permission = IMenuBarNeighbours::ReplayPermission;
using Bar = UIButtonsOfBasicWnd;

// The buttons in the order the bar lays them out.
std::vector<UIMenuButton*> FlowOrder(Bar& bar) {
    // The index in m_mainButtons is not the place in the flow: entry 3 (map) comes after entry 6
    // (quest), and booking stands between entries 2 and 4. Battle is listed even when its option
    // is off, so a caller has to skip it then.
    return {bar.m_statusButton,   bar.m_mainButtons[0], bar.m_mainButtons[1],    bar.m_mainButtons[2],
            bar.m_bookingButton,  bar.m_mainButtons[4], bar.m_mainButtons[5],    bar.m_battleButton,
            bar.m_mainButtons[6], bar.m_mainButtons[3], bar.m_navigationButton, bar.m_mainButtons[7],
            bar.m_bankButton,     bar.m_recButton};
}

TEST(MenuBarTest, ButtonsAreMadeFromTheirIconsWithTheirIds) {
    MenuBarFixture f;
    struct Row {
        UIMenuButton* button;
        const char* icon;
        int id;
    };
    Bar& b = f.bar;
    // Pairs each button member with its icon name and command id. The same ids are what the click
    // tests send, so a changed id has to change there too.
    const Row rows[] = {
        {b.m_mainButtons[0], "equip", 158}, {b.m_mainButtons[1], "skill", 159},   {b.m_mainButtons[2], "item", 157},
        {b.m_mainButtons[3], "map", 182},   {b.m_mainButtons[4], "party", 162},   {b.m_mainButtons[5], "guild", 336},
        {b.m_mainButtons[6], "quest", 324}, {b.m_mainButtons[7], "option", 156},  {b.m_bookingButton, "booking", 342},
        {b.m_recButton, "rec", 362},        {b.m_battleButton, "battle", 339},    {b.m_navigationButton, "navigation", 393},
        {b.m_bankButton, "bank", 424},      {b.m_statusButton, "status", 155},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.icon);
        ASSERT_NE(row.button, nullptr);
        const std::string icon = std::string("QO_menu_icon\\") + row.icon;
        EXPECT_EQ(row.button->m_id, row.id);
        EXPECT_EQ(row.button->m_parent, &b);
        EXPECT_EQ(row.button->m_normalBitmap, windows_test::WindowHarness::PathOf(icon + "_1.bmp"));
        EXPECT_EQ(row.button->m_hoverBitmap, windows_test::WindowHarness::PathOf(icon + "_2.bmp"));
        EXPECT_EQ(row.button->m_pressedBitmap, windows_test::WindowHarness::PathOf(icon + "_3.bmp"));
        EXPECT_EQ(row.button->m_w, windows_test::WindowHarness::WidthOf(icon + "_1.bmp"));
        EXPECT_EQ(row.button->m_alpha, 128u);  // fading in from half
    }
    // Eight main buttons and six with members of their own.
    EXPECT_EQ(b.m_children.size(), 14u);
    // The top byte is the alpha: 0x90 is 144 of 255, over white that leaves the picture's colours
    // as they are. This colour is separate from the bar's own m_alpha, checked next.
    EXPECT_EQ(b.m_buttonColor, 0x90FFFFFFu);
    EXPECT_EQ(b.m_alpha, 128u);
}

TEST(MenuBarTest, FlowFillsRowsAndGrowsTheBar) {
    // Five 24-pixel buttons a row in 120 pixels: fourteen end on the third
    // row with room for one more, so the bar grows to three rows.
    MenuBarFixture f(120);
    const std::vector<UIMenuButton*> order = FlowOrder(f.bar);
    for (size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(i);
        // Column and row follow from the place in the flow: battle, at index 7, lands at x = 2 *
        // 24 = 48 and y = 1 * 24 = 24.
        EXPECT_EQ(order[i]->m_x, static_cast<int>(i % 5) * 24);
        EXPECT_EQ(order[i]->m_y, static_cast<int>(i / 5) * 24);
    }
    EXPECT_EQ(f.bar.m_w, 120);
    EXPECT_EQ(f.bar.m_h, 3 * 24);
    // Seven a row: the last button fills the second row and the cursor
    // wraps past it, leaving an empty third row.
    MenuBarFixture seven(7 * 24);
    EXPECT_EQ(seven.bar.m_h, 3 * 24);
}

TEST(MenuBarTest, OneButtonWideBarGetsARowPerButtonAndOneMore) {
    struct Case {
        bool battle;
        // One more than the buttons shown: 14 + 1 with battle, 13 + 1 without. With one button to
        // a row, each button wraps the cursor, the last one included, and the height counts the
        // row it wraps to.
        int rows;
    };
    for (const Case c : {Case{true, 15}, Case{false, 14}}) {
        SCOPED_TRACE(c.battle);
        MenuBarFixture f(24, c.battle);
        int row = 0;
        for (UIMenuButton* button : FlowOrder(f.bar)) {
            // The hidden button takes no row, so the counter must not advance for it.
            if (button == f.bar.m_battleButton && !c.battle) continue;
            EXPECT_EQ(button->m_x, 0);
            EXPECT_EQ(button->m_y, 24 * row++);
        }
        EXPECT_EQ(f.bar.m_h, 24 * c.rows);
        EXPECT_EQ(f.bar.m_w, 24);
    }
}

TEST(MenuBarTest, BattleButtonFollowsItsOption) {
    // 480 pixels would hold twenty buttons, so all fourteen share a row and comparing x alone
    // shows who stands next to whom.
    MenuBarFixture f(24 * 20);  // one row
    Bar& b = f.bar;
    EXPECT_EQ(b.m_battleButton->m_x, b.m_mainButtons[5]->m_x + 24);  // after guild
    EXPECT_EQ(b.m_mainButtons[6]->m_x, b.m_battleButton->m_x + 24);  // before quest

    f.neighbours.battleIcon = false;
    // Changing the option moves nothing by itself; the arrange message makes the bar read it again
    // and lay the buttons out anew.
    b.SendMsg(nullptr, Bar::kMsgArrange);
    // A hidden button is parked outside the bar rather than destroyed, so its pointer stays valid
    // and it can come back below.
    EXPECT_EQ((std::pair{b.m_battleButton->m_x, b.m_battleButton->m_y}), (std::pair{-100, -100}));
    EXPECT_EQ(b.m_mainButtons[6]->m_x, b.m_mainButtons[5]->m_x + 24) << "quest closes the gap";

    f.neighbours.battleIcon = true;
    b.SendMsg(nullptr, Bar::kMsgArrange);
    EXPECT_EQ(b.m_battleButton->m_x, b.m_mainButtons[5]->m_x + 24);
    EXPECT_EQ(b.m_battleButton->m_y, 0);
}

TEST(MenuBarTest, MovingBetweenNeighboursEndsOpaque) {
    // Entering the next button before leaving the last (1, 2, 1) or after
    // it (1, 0, 1).
    struct Case {
        const char* name;
        bool enterFirst;
    };
    for (const Case c : {Case{"enter first", true}, Case{"leave first", false}}) {
        SCOPED_TRACE(c.name);
        MenuBarFixture f;
        UIMenuButton* a = f.bar.m_mainButtons[0];
        UIMenuButton* b = f.bar.m_mainButtons[1];
        a->OnMouseEnter();
        EXPECT_EQ(f.bar.m_hoverCount, 1);
        EXPECT_EQ(f.bar.m_buttonColor, Bar::kOpaque);
        if (c.enterFirst) {
            b->OnMouseEnter();
            // The bar counts the buttons under the mouse instead of keeping a flag. With a plain
            // flag, the leave that follows would turn the bar translucent while the mouse is on b.
            EXPECT_EQ(f.bar.m_hoverCount, 2);
            a->OnMouseLeave();
        } else {
            a->OnMouseLeave();
            EXPECT_EQ(f.bar.m_hoverCount, 0);
            EXPECT_EQ(f.bar.m_buttonColor, Bar::kTranslucent);
            b->OnMouseEnter();
        }
        EXPECT_EQ(f.bar.m_hoverCount, 1);
        EXPECT_EQ(f.bar.m_buttonColor, Bar::kOpaque);
        b->OnMouseLeave();
        EXPECT_EQ(f.bar.m_buttonColor, Bar::kTranslucent);
    }
}

TEST(MenuBarTest, ButtonsToggleTheirWindows) {
    struct Row {
        int id, window;
    };
    // Command id of the button, then id of the window it toggles. The two are separate numberings:
    // 155 is the status button's command but also the option button's window.
    const Row rows[] = {{158, 10}, {159, 37}, {157, 8},   {182, 140}, {162, 69},  {324, 205},
                        {156, 155}, {342, 169}, {155, 11}, {362, 198}, {339, 157}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        MenuBarFixture f;
        f.Click(row.id);
        f.Click(row.id);
        f.Click(row.id);
        // Three clicks open, close and open again, hence two entries here and one in closed.
        // FindWindowById answers null throughout, so the result of CloseWindowById is what tells
        // the bar whether the window was open.
        EXPECT_EQ(f.neighbours.opened, (std::vector<int>{row.window, row.window}));
        EXPECT_EQ(f.neighbours.closed, std::vector<int>{row.window});
    }
}

TEST(MenuBarTest, GuildButtonOpensTheGuildOrItsHelper) {
    // The border lies between 0 and 1: zero and negative ids count as having no guild and open
    // 212, positive ones open 59.
    for (auto [guildId, window] : {std::pair{0, 212}, std::pair{-3, 212}, std::pair{1, 59}, std::pair{77, 59}}) {
        MenuBarFixture f;
        f.neighbours.guildId = guildId;
        f.Click(Bar::kGuild);
        EXPECT_EQ(f.neighbours.opened, std::vector<int>{window}) << guildId;
    }
}

TEST(MenuBarTest, RecWhileRecordingAsksToEndItFirst) {
    MenuBarFixture f;
    // The fixture's default state is 1, in which the same button toggles window 198, as the toggle
    // test shows.
    f.neighbours.recorderState = 2;
    f.Click(Bar::kRec);
    ASSERT_EQ(f.neighbours.boxes.size(), 1u);
    // Compares text, caption and both sizes at once. The caption is written as byte escapes, so
    // the check doesn't depend on the encoding of the source.
    EXPECT_EQ(f.neighbours.boxes[0],
              (windows_test::RecordingMenuBarNeighbours::Box{"REC End please", "\xB8\xDE\xBD\xC3\xC1\xF6", 280, 120}));
    EXPECT_TRUE(f.neighbours.opened.empty());
    EXPECT_TRUE(f.neighbours.closed.empty());
}

TEST(MenuBarTest, BattleWhileStandingByResendsTheQueueRequest) {
    MenuBarFixture f;
    // Without standby the same click toggles window 157.
    f.neighbours.standby = true;
    f.Click(Bar::kBattle);
    EXPECT_EQ(f.neighbours.queueRequests, 1);
    EXPECT_TRUE(f.neighbours.opened.empty());
}

TEST(MenuBarTest, NavigationOpensThenClosesThroughItsOwnCloseButton) {
    MenuBarFixture f;
    f.Click(Bar::kNavigation);
    EXPECT_EQ(f.neighbours.opened, std::vector<int>{203});
    CommandProbe navigation;
    // The fake's open call registers no window, so the probe is put in by hand. From here the bar
    // finds 203 and sends it command 164 instead of opening it again.
    f.neighbours.windows[203] = &navigation;
    f.Click(Bar::kNavigation);
    EXPECT_EQ(navigation.commands, std::vector<int>{164});
    EXPECT_EQ(f.neighbours.opened.size(), 1u);
    EXPECT_TRUE(f.neighbours.closed.empty()) << "never closed by id";
}

TEST(MenuBarTest, BankSendsItsRequestWithTheAccountId) {
    MenuBarFixture f;
    f.Click(Bar::kBank);
    ASSERT_EQ(f.neighbours.connection.sent.size(), 1u);
    // The whole packet is compared, its id and the account id, which is the fixture's default aid.
    EXPECT_EQ(f.neighbours.connection.sent[0], packets::LongRequest(0x09AB, 2000001));
    EXPECT_TRUE(f.neighbours.opened.empty());
}

TEST(MenuBarTest, OtherMessagesAndIdsDoNothing) {
    MenuBarFixture f;
    // Ids that belong to none of the bar's buttons. 164 is the command the bar itself sends to the
    // navigation window; sent to the bar, it has no effect.
    for (int id : {234, 436, 164, 0, 999}) f.Click(id);
    EXPECT_EQ(f.bar.SendMsg(nullptr, UIWindow::kMsgEnter), 0);
    EXPECT_EQ(f.bar.SendMsg(nullptr, UIWindow::kMsgEsc), 0);
    EXPECT_TRUE(f.neighbours.opened.empty());
    EXPECT_TRUE(f.neighbours.closed.empty());
    EXPECT_TRUE(f.neighbours.connection.sent.empty());
    EXPECT_TRUE(f.neighbours.boxes.empty());
}

TEST(MenuBarTest, ReplayGateDuringPlayback) {
    // The order counts: ids are collected in this sequence and compared as a list, so each row's
    // passing ids must follow it too.
    const int all[] = {158, 159, 157, 182, 162, 336, 324, 156, 342, 362, 339, 393, 424, 155};
    struct Row {
        const char* name;
        bool basic;                    // basic windows allowed
        std::vector<Permission> more;  // further permissions
        std::vector<int> passing;      // the ids that still act
    };
    // Basic windows come first: without that permission the others open nothing. With it, map
    // (182) and quest (324) pass at once, while equip, item, skill, party and status each wait for
    // their own permission. Guild, option, booking, rec, battle, navigation and bank pass in none
    // of the rows.
    const Row rows[] = {
        {"basic windows off", false, {Permission::Equipment, Permission::Items, Permission::Status}, {}},
        {"basic windows only", true, {}, {182, 324}},
        {"equipment and status", true, {Permission::Equipment, Permission::Status}, {158, 182, 324, 155}},
        {"all five",
         true,
         {Permission::Equipment, Permission::Items, Permission::Skills, Permission::Party, Permission::Status},
         {158, 159, 157, 182, 162, 324, 155}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<int> passed;
        for (int id : all) {
            // A new fixture for each id, so whatever is recorded comes from that one click.
            MenuBarFixture f;
            f.neighbours.playing = true;
            f.neighbours.permissions[Permission::BasicWindows] = row.basic;
            for (Permission p : row.more) f.neighbours.permissions[p] = true;
            f.Click(id);
            // An opened window, a packet or a message box counts as acting. Nothing is open
            // beforehand and standby is off, so closes and queue requests needn't be looked at.
            if (!f.neighbours.opened.empty() || !f.neighbours.connection.sent.empty() || !f.neighbours.boxes.empty())
                passed.push_back(id);
        }
        EXPECT_EQ(passed, row.passing);
    }
}

} // namespace
