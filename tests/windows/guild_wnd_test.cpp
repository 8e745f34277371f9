// The guild windows: the frame's tab strip (rights, the active tab, the
// place kept, the shared record's repair, the requests each tab makes), the
// member tab (rows, position picks, the pop-up menu, a list that shrank
// under a pick), the guild helper with its name and tips windows, and the
// leave and expel prompts. Every click goes through the manager's hit
// testing where the control stands on the screen.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "data/tables/guild_info.h"
#include "files/file_mgr.h"
#include "render/dc_bitmap.h"
#include "session/session.h"
#include "text/msg_str.h"
#include "text/tip_list.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_static_text.h"
#include "ui/controls/ui_text_viewer.h"
#include "ui/fixed_width_fonts.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/pointer.h"
#include "render/text/language_values.h"
#include "ui/window/snap_mgr.h"
#include "windows/hud/combo_box_wnd.h"
#include "windows/hud/menu_wnd.h"
#include "windows/manager_window_services.h"
#include "windows/social/guild/create_guild_wnd.h"
#include "windows/social/guild/guild_ban_reason_wnd.h"
#include "windows/social/guild/guild_helper_wnd.h"
#include "windows/social/guild/guild_member_wnd.h"
#include "windows/social/guild/guild_banished_wnd.h"
#include "windows/social/guild/guild_notice_wnd.h"
#include "windows/social/guild/guild_position_wnd.h"
#include "windows/social/guild/guild_total_info_wnd.h"
#include "windows/social/guild/guild_info_wnd.h"
#include "windows/social/guild/guild_skill_wnd.h"
#include "ui/controls/ui_check_radio.h"
#include "windows/social/guild/guild_tip_wnd.h"
#include "windows/social/guild/guild_windows.h"
#include "windows/window_harness.h"
#include "bitmaps/bitmap_writer.h"
#include "platform/core/fs.h"
#include "../files/temp_dir.h"
#include "support/scoped_session.h"

namespace {

constexpr int kAskRights = 105, kAskData = 107, kSendPositions = 103, kMemberInfo = 109, kFound = 112,
              kDisband = 106, kLeave = 110, kExpel = 111, kUploadEmblem = 102, kAskEmblem = 108, kEndRelation = 127,
              kRaiseSkill = 67, kUseSkill = 113;
constexpr int kRowTop = guild_members::kFirstRowTop, kRowHeight = guild_members::kRowHeight;

// One mode message as a window posted it, its text read at once.
struct Posted {
    int message;
    intptr_t a;
    std::string text;
    std::vector<int32_t> ids;  // the expel target
    bool operator==(const Posted&) const = default;
};

struct GuildServices final : windows_test::ManagerWindowServices {
    using ManagerWindowServices::ManagerWindowServices;
    // The focus is the manager's, which forgets a window that goes.
    void SetFocusWindow(UIWindow* w) override { mgr.SetFocusWindow(w); }
    UIWindow* GetFocusWindow() override { return mgr.GetFocusWindow(); }
    void SendModeMsg(int message, intptr_t a, intptr_t b) override {
        ManagerWindowServices::SendModeMsg(message, a, b);
        Posted p{message, a, {}, {}};
        if (message == kFound || message == kDisband || message == kLeave) p = {message, 0, reinterpret_cast<const char*>(a), {}};
        if (message == kEndRelation) p = {message, a, {}, {int32_t(b)}};
        if (message == kExpel) {
            const auto* ids = reinterpret_cast<const int32_t*>(a);
            p = {message, 0, reinterpret_cast<const char*>(b), {ids[0], ids[1], ids[2]}};
        }
        posted.push_back(p);
    }
    // The notice: guild id, subject and body; the emblem: its bytes, their
    // count and the guild id.
    void SendModeMsg3(int message, intptr_t a, intptr_t b, intptr_t c) override {
        if (message == kUploadEmblem) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(a);
            uploads.emplace_back(bytes, bytes + b);
            posted.push_back({message, c, {}, {}});
            return;
        }
        posted.push_back({message, a, std::string(reinterpret_cast<const char*>(b)) + "|" + reinterpret_cast<const char*>(c), {}});
    }
    std::vector<Posted> posted;
    std::vector<std::vector<uint8_t>> uploads;
};

GUILD_MEMBER_INFO Member(int32_t account, int32_t charId, const char* name, int32_t position, int32_t online) {
    GUILD_MEMBER_INFO m;
    m.m_accountId = account;
    m.m_charId = charId;
    m.m_charName = name;
    m.m_positionId = position;
    m.m_online = online;
    m.m_level = 10;
    return m;
}

class GuildWindowsTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    GuildWindowsTest() {
        mgr.SetScreenSize(640, 480);
        mgr.m_layout.guild.SetDefault(640, 480);
        mgr.m_layout.guildHelper.SetDefault(640, 480);
        RegisterGuildWindows(mgr);
        RegisterMenuWnd();
        RegisterComboBoxWnd();
        g_guildInfo.Clear();
        g_session.SetPlayerName("Rowan Fieldmarch");
        g_session.m_aid = 2000001;
        g_session.m_gid = 160001;
        g_session.m_partyList.clear();
        g_guildTips = CTipList{};
    }
    ~GuildWindowsTest() override {
        mgr.DestroyAllWindows();
        g_snapMgr.Clear();
        UnregisterGuildWindows();
        UnregisterMenuWnd();
        UnregisterComboBoxWnd();
        g_guildInfo.Clear();
        g_guildTips = CTipList{};
    }
    // The guild Rowan is in: Corwen masters it, Elsie is off line.
    void Lanternwatch(bool rowanIsMaster = false) {
        g_guildInfo.m_guildId = 7001;
        g_guildInfo.m_tabMask = 0x01;
        g_guildInfo.m_masterName = rowanIsMaster ? "Rowan Fieldmarch" : "Corwen Ashby";
        g_guildInfo.m_isMaster = rowanIsMaster ? 1 : 0;
        g_guildInfo.m_positionNames = {{0, "Master"}, {1, "Warden"}, {2, "Lamplighter"}, {3, "Wick"}};
        g_guildInfo.m_memberList = {Member(2000010, 150010, "Corwen Ashby", 0, 1),
                                    Member(2000001, 160001, "Rowan Fieldmarch", 2, 1),
                                    Member(2000030, 150030, "Elsie Marrow", 1, 0)};
        if (rowanIsMaster) {
            auto it = g_guildInfo.m_memberList.begin();
            it->m_positionId = 1;
            (++it)->m_positionId = 0;
        }
    }
    UIGuildWnd* OpenTab() { return dynamic_cast<UIGuildWnd*>(mgr.OpenWindowById(window_ids::kGuildWnd)); }
    // Window 59 with the member tab remembered.
    UIGuildMemberManageWnd* OpenMemberTab() {
        mgr.m_layout.guild.curTab = 1;
        return dynamic_cast<UIGuildMemberManageWnd*>(OpenTab());
    }
    UIGuildWnd* OpenTabAt(int tab) {
        return dynamic_cast<UIGuildWnd*>(mgr.FindWindowById(window_ids::kGuildInfoPageWnd + tab));
    }
    UIGuildMemberManageWnd* MemberTab() {
        return dynamic_cast<UIGuildMemberManageWnd*>(mgr.FindWindowById(window_ids::kGuildMemberPageWnd));
    }
    // The open tab (60 to 66), or -1.
    int OpenTabIndex() {
        int open = -1;
        for (int tab = 0; tab < 7; ++tab)
            if (mgr.FindWindowById(window_ids::kGuildInfoPageWnd + tab)) open = open == -1 ? tab : 99;
        return open;
    }
    // A click on tab `tab`'s label, or at x on the strip.
    void ClickStrip(UIWindow& frame, int x) { pointer.ClickAt(frame.m_x + x, frame.m_y + 28); }
    void ClickTab(UIWindow& frame, int tab) { ClickStrip(frame, 3 + 66 * tab + 20); }
    void RightClickRow(UIWindow& tab, int row) {
        pointer.RightClickAt(tab.m_x + 200, tab.m_y + kRowTop + kRowHeight * row + 12);
    }
    void ClickRow(UIWindow& tab, int row) { pointer.ClickAt(tab.m_x + 200, tab.m_y + kRowTop + kRowHeight * row + 12); }
    void Press(UIWindow& window, int id) {
        UIWindow* control = Pointer::Control(window, id);
        ASSERT_NE(control, nullptr) << id;
        std::string why;
        ASSERT_TRUE(pointer.Click(*control, &why)) << id << ": " << why;
    }
    // The entry `index` of the open pop-up menu, clicked where it shows.
    void ChooseMenuEntry(int index) {
        UIWindow* menu = mgr.FindWindowById(window_ids::kMenuWnd);
        ASSERT_NE(menu, nullptr);
        pointer.ClickAt(menu->m_x + menu->m_w / 2, menu->m_y + index * UIMenuWnd::kLineHeight + 3);
    }
    // Row `row` of the open position pick list, clicked where it shows.
    void ChoosePick(int row) {
        UIWindow* list = mgr.FindWindowById(window_ids::kComboBoxWnd);
        ASSERT_NE(list, nullptr);
        pointer.ClickAt(list->m_x + 40, list->m_y + 16 * row + 8);
        mgr.PurgeDeletedWindows();
    }
    void PickFor(UIGuildMemberManageWnd& tab, int row, int position) {
        UIBitmapButton* button = tab.PickButton(row);
        ASSERT_NE(button, nullptr);
        std::string why;
        ASSERT_TRUE(pointer.Click(*button, &why)) << why;
        ChoosePick(position);
    }
    std::vector<Posted> Posts(int message) const {
        std::vector<Posted> out;
        for (const Posted& p : services.posted)
            if (p.message == message) out.push_back(p);
        return out;
    }
    std::vector<intptr_t> DataKinds() const {
        std::vector<intptr_t> kinds;
        for (const Posted& p : services.posted)
            if (p.message == kAskData) kinds.push_back(p.a);
        return kinds;
    }
    static std::vector<int> Commands(const std::vector<UIMenuItem>& entries) {
        std::vector<int> out;
        for (const UIMenuItem& e : entries) out.push_back(e.commandId);
        return out;
    }

    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    FixedWidthFonts fonts;
    UIWindowMgr mgr;
    GuildServices services{mgr, &harness.services};
    shell::ScopedInstall<IWindowServices> servicesInstalled{&services};
    Pointer pointer{mgr};
};

// --- The frame ---

// Without rights only the information and skill tabs open by a click; the
// active tab and the strip's far end (tab 6) do nothing; a switch opens the
// new tab where the old one stood.
TEST_F(GuildWindowsTest, TabClicksFollowTheRightsAndKeepThePlace) {
    Lanternwatch();
    g_guildInfo.m_tabMask = 0;
    mgr.m_layout.guild.curTab = 1;
    UIGuildWnd* frame = OpenTab();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTabIndex(), 1);
    frame->Move(120, 60);
    const struct {
        int tab;  // -1: a click at x 397
        int opens;
    } cases[] = {{1, 1}, {2, 1}, {4, 1}, {5, 1}, {-1, 1}, {3, 3}, {3, 3}, {0, 0}, {1, 0}};
    for (const auto& c : cases) {
        UIGuildWnd* open = OpenTabAt(OpenTabIndex());
        ASSERT_NE(open, nullptr) << c.tab;
        if (c.tab < 0) ClickStrip(*open, 397);
        else ClickTab(*open, c.tab);
        mgr.PurgeDeletedWindows();
        EXPECT_EQ(OpenTabIndex(), c.opens) << "tab " << c.tab;
        UIWindow* now = OpenTabAt(c.opens);
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->m_x, 120) << c.tab;
        EXPECT_EQ(now->m_y, 60) << c.tab;
    }
    // The member right lets the member tab open again.
    g_guildInfo.m_tabMask = 0x01;
    ClickTab(*OpenTabAt(0), 1);
    mgr.PurgeDeletedWindows();
    EXPECT_EQ(OpenTabIndex(), 1);
    EXPECT_EQ(mgr.m_layout.guild.curTab, 0);  // written by the closing tab
}

// A damaged record (a tab past the last, another width) is replaced by the
// default before window 59 uses it: tab 0 at (0, 34).
TEST_F(GuildWindowsTest, ADamagedRecordOpensTheDefaultTab) {
    Lanternwatch();
    const struct {
        int tab, width;
    } cases[] = {{7, 400}, {1, 399}, {-1, 400}};
    for (const auto& c : cases) {
        mgr.m_layout.guild.Set(200, 100, c.width, 317);
        mgr.m_layout.guild.curTab = c.tab;
        UIGuildWnd* frame = OpenTab();
        ASSERT_NE(frame, nullptr) << c.tab;
        EXPECT_EQ(frame->GetTabIndex(), 0) << c.tab;
        EXPECT_EQ(frame->m_x, 0) << c.tab;
        EXPECT_EQ(frame->m_y, 34) << c.tab;
        mgr.CloseWindowById(window_ids::kGuildWnd);
        mgr.PurgeDeletedWindows();
    }
}

// Window 59 opens the tab the record names, the information tab by
// default; a click on another tab opens that one in its place.
TEST_F(GuildWindowsTest, TheDefaultTabIsTheInformationTab) {
    Lanternwatch();
    mgr.m_layout.guild.curTab = 0;
    UIGuildWnd* frame = OpenTab();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTabIndex(), 0);
    EXPECT_NE(dynamic_cast<UIGuildInfoManageWnd*>(frame), nullptr);
    ClickTab(*frame, 3);
    mgr.PurgeDeletedWindows();
    EXPECT_EQ(OpenTabIndex(), 3);
    EXPECT_NE(dynamic_cast<UIGuildSkillWnd*>(OpenTabAt(3)), nullptr);
}

// Each tab asks for its data when it is made: the rights while unknown, the
// guild's information first while the master is not known, then its own
// kinds, each flagged as asked for.
TEST_F(GuildWindowsTest, EachTabPostsItsRequestsWhenItIsMade) {
    const struct {
        int tab;
        bool masterKnown, rightsKnown;
        std::vector<int> posted;  // 105, then 107 with each kind
        std::vector<int> flags;   // request flags set, by kind
    } cases[] = {
        {1, false, false, {kAskRights, 0, 1}, {1}},
        {1, true, true, {1}, {1}},
        {0, false, true, {0, 0, 1}, {0, 1}},
        {3, true, true, {3}, {3}},
    };
    for (const auto& c : cases) {
        g_guildInfo.Clear();
        Lanternwatch();
        if (!c.masterKnown) g_guildInfo.m_masterName.clear();
        if (!c.rightsKnown) g_guildInfo.m_tabMask = -1;
        mgr.m_layout.guild.curTab = c.tab;
        services.posted.clear();
        ASSERT_NE(OpenTab(), nullptr);
        std::vector<int> posted;
        for (const Posted& p : services.posted)
            if (p.message == kAskRights) posted.push_back(kAskRights);
            else if (p.message == kAskData) posted.push_back(int(p.a));
        EXPECT_EQ(posted, c.posted) << "tab " << c.tab;
        for (int kind = 0; kind < 5; ++kind)
            EXPECT_EQ(g_guildInfo.m_requested[kind] != 0,
                      std::find(c.flags.begin(), c.flags.end(), kind) != c.flags.end())
                << "tab " << c.tab << " kind " << kind;
        mgr.CloseWindowById(window_ids::kGuildWnd);
        mgr.PurgeDeletedWindows();
    }
}

// --- The member tab ---

// Three members fill three of the five rows: the other rows' labels stand
// off the window; the master has a pick button on each filled row only.
TEST_F(GuildWindowsTest, ThreeMembersFillThreeRows) {
    Lanternwatch(true);
    UIGuildMemberManageWnd* tab = OpenMemberTab();
    ASSERT_NE(tab, nullptr);
    tab->OnDraw();
    std::vector<std::string> names;
    int shownLabels = 0;
    for (UIWindow* child : tab->m_children)
        if (auto* label = dynamic_cast<UIStaticText*>(child); label && label->m_x >= 0 && label->m_y > 41) {
            ++shownLabels;
            if (label->m_x == 44) names.push_back(label->GetText());
        }
    EXPECT_EQ(names, (std::vector<std::string>{"Corwen Ashby", "Rowan Fieldmarch", "Elsie Marrow"}));
    EXPECT_EQ(shownLabels, 3 * 4);
    for (int row = 0; row < guild_members::kRows; ++row) {
        ASSERT_NE(tab->PickButton(row), nullptr);
        EXPECT_EQ(tab->PickButton(row)->m_x >= 0, row < 3) << row;
    }
}

// The master's picks: the current position, position 0 and the master's
// own row change nothing; two picks for one member make one assignment,
// the last, which OK sends and forgets.
TEST_F(GuildWindowsTest, PositionPicksMakeOneAssignmentPerMember) {
    Lanternwatch(true);  // Corwen (row 0) is a Warden, Rowan (row 1) the master
    UIGuildMemberManageWnd* tab = OpenMemberTab();
    ASSERT_NE(tab, nullptr);
    const struct {
        int row, position;
        size_t pending;
    } nothing[] = {{0, 1, 0}, {0, 0, 0}, {1, 2, 0}};
    for (const auto& c : nothing) {
        PickFor(*tab, c.row, c.position);
        EXPECT_EQ(tab->PendingPositions().size(), c.pending) << c.row << " " << c.position;
        EXPECT_LT(tab->OkButton()->m_x, 0);
    }
    PickFor(*tab, 0, 2);
    PickFor(*tab, 0, 3);
    ASSERT_EQ(tab->PendingPositions().size(), 1u);
    const GUILD_MEMBER_POSITION& change = tab->PendingPositions().at(150010);
    EXPECT_EQ(change.m_accountId, 2000010);
    EXPECT_EQ(change.m_positionId, 3);
    EXPECT_EQ(tab->Members()[0].m_positionName, "Wick");
    EXPECT_EQ(tab->OkButton()->m_x, 400 - 61);
    Press(*tab, UIGuildMemberManageWnd::kCmdOk);
    EXPECT_EQ(Posts(kSendPositions).size(), 1u);
    ASSERT_EQ(g_guildInfo.m_memberPositionEdits.size(), 1u);
    EXPECT_EQ(g_guildInfo.m_memberPositionEdits.at(150010).m_positionId, 3);
    EXPECT_TRUE(tab->PendingPositions().empty());
}

// The pick list is 16 pixels a position, 80 at most.
TEST_F(GuildWindowsTest, ThePickListGrowsWithThePositionsUpToFive) {
    Lanternwatch(true);
    for (const auto& [names, height] : std::vector<std::pair<int, int>>{{4, 64}, {7, 80}}) {
        g_guildInfo.m_positionNames.clear();
        for (int id = 0; id < names; ++id) g_guildInfo.m_positionNames[id] = "P" + std::to_string(id);
        UIGuildMemberManageWnd* tab = OpenMemberTab();
        ASSERT_NE(tab, nullptr);
        std::string why;
        ASSERT_TRUE(pointer.Click(*tab->PickButton(0), &why)) << why;
        UIWindow* list = mgr.FindWindowById(window_ids::kComboBoxWnd);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->m_w, 150);
        EXPECT_EQ(list->m_h, height) << names;
        mgr.CloseWindowById(window_ids::kComboBoxWnd);
        mgr.CloseWindowById(window_ids::kGuildWnd);
        mgr.PurgeDeletedWindows();
    }
}

// A right-click on a row offers what the member allows: on one's own row
// the information and, for a member, leaving; never expelling oneself.
TEST_F(GuildWindowsTest, TheRowMenuOffersWhatTheMemberAllows) {
    using W = UIGuildMemberManageWnd;
    const struct {
        bool rowanIsMaster, canExpel;
        int row;
        std::vector<int> commands;
    } cases[] = {
        {false, false, 1, {W::kMenuInfo, W::kMenuLeave}},
        {true, false, 1, {W::kMenuInfo}},
        {false, false, 0, {W::kMenuInfo}},
        {true, false, 0, {W::kMenuInfo, W::kMenuExpel}},
        {false, true, 2, {W::kMenuInfo, W::kMenuExpel}},
        {false, true, 0, {W::kMenuInfo}},  // nobody expels the master
        {false, false, 3, {}},             // no member there
    };
    for (const auto& c : cases) {
        Lanternwatch(c.rowanIsMaster);
        g_guildInfo.m_canPunish = c.canExpel ? 1 : 0;
        W* tab = OpenMemberTab();
        ASSERT_NE(tab, nullptr);
        RightClickRow(*tab, c.row);
        EXPECT_EQ(Commands(tab->MenuEntries()), c.commands) << c.row << (c.rowanIsMaster ? " master" : "");
        EXPECT_EQ(mgr.FindWindowById(window_ids::kMenuWnd) != nullptr, !c.commands.empty()) << c.row;
        mgr.CloseWindowById(window_ids::kMenuWnd);
        mgr.CloseWindowById(window_ids::kGuildWnd);
        mgr.PurgeDeletedWindows();
    }
}

// The party invitation is offered for an online member only while the
// player is in a party that does not hold that member.
TEST_F(GuildWindowsTest, ThePartyInvitationNeedsAPartyWithoutTheMember) {
    using W = UIGuildMemberManageWnd;
    Lanternwatch();
    MEMBER_INFO rowan;
    rowan.m_name = "Rowan Fieldmarch";
    const struct {
        std::vector<std::string> party;
        int row;
        bool offered;
    } cases[] = {{{}, 0, false}, {{"Rowan Fieldmarch"}, 0, true}, {{"Rowan Fieldmarch", "Corwen Ashby"}, 0, false},
                 {{"Rowan Fieldmarch"}, 2, false}};
    for (const auto& c : cases) {
        g_session.m_partyList.clear();
        for (const std::string& name : c.party) {
            MEMBER_INFO m;
            m.m_name = name;
            g_session.m_partyList.push_back(m);
        }
        W* tab = OpenMemberTab();
        ASSERT_NE(tab, nullptr);
        RightClickRow(*tab, c.row);
        const std::vector<int> commands = Commands(tab->MenuEntries());
        EXPECT_EQ(std::count(commands.begin(), commands.end(), W::kMenuInvite), c.offered ? 1 : 0) << c.party.size();
        mgr.CloseWindowById(window_ids::kMenuWnd);
        mgr.CloseWindowById(window_ids::kGuildWnd);
        mgr.PurgeDeletedWindows();
    }
}

// The menu's commands: the member's information by account id, and leaving
// through the leave prompt, whose OK posts the reason and closes it.
TEST_F(GuildWindowsTest, MenuCommandsPostTheirRequests) {
    Lanternwatch();
    auto* tab = OpenMemberTab();
    ASSERT_NE(tab, nullptr);
    RightClickRow(*tab, 0);
    ChooseMenuEntry(0);
    ASSERT_EQ(Posts(kMemberInfo).size(), 1u);
    EXPECT_EQ(Posts(kMemberInfo)[0].a, 2000010);
    RightClickRow(*tab, 1);
    ChooseMenuEntry(1);
    auto* leave = dynamic_cast<UIGuildLeaveReasonDescWnd*>(mgr.FindWindowById(window_ids::kGuildLeaveReasonWnd));
    ASSERT_NE(leave, nullptr);
    leave->m_reasonEdit->SetText("Off to the ferry");
    Press(*leave, UIGuildLeaveReasonDescWnd::kCmdOk);
    EXPECT_EQ(Posts(kLeave), (std::vector<Posted>{{kLeave, 0, "Off to the ferry", {}}}));
    EXPECT_EQ(mgr.FindWindowById(window_ids::kGuildLeaveReasonWnd), nullptr);
}

// The master expels through the expel prompt, which keeps the member the
// tab handed it.
TEST_F(GuildWindowsTest, TheExpelPromptSendsItsTargetAndReason) {
    Lanternwatch(true);
    auto* tab = OpenMemberTab();
    ASSERT_NE(tab, nullptr);
    RightClickRow(*tab, 2);
    ChooseMenuEntry(1);
    auto* expel = dynamic_cast<UIGuildBanReasonDescWnd*>(mgr.FindWindowById(window_ids::kGuildBanReasonWnd));
    ASSERT_NE(expel, nullptr);
    expel->m_reasonEdit->SetText("Asleep on watch");
    Press(*expel, UIGuildLeaveReasonDescWnd::kCmdOk);
    EXPECT_EQ(Posts(kExpel), (std::vector<Posted>{{kExpel, 0, "Asleep on watch", {7001, 2000030, 150030}}}));
    EXPECT_EQ(mgr.FindWindowById(window_ids::kGuildBanReasonWnd), nullptr);
}

// A refresh may shrink the list between a click and its answer: a pick or
// a menu command for a row that is gone does nothing.
TEST_F(GuildWindowsTest, AnAnswerForARowThatWentDoesNothing) {
    Lanternwatch(true);
    auto* tab = OpenMemberTab();
    ASSERT_NE(tab, nullptr);
    std::string why;
    ASSERT_TRUE(pointer.Click(*tab->PickButton(2), &why)) << why;
    RightClickRow(*tab, 2);
    ASSERT_NE(mgr.FindWindowById(window_ids::kMenuWnd), nullptr);
    g_guildInfo.m_memberList.resize(1);
    mgr.RefreshGuildWindows();
    EXPECT_EQ(tab->Members().size(), 1u);
    tab->SendMsg(nullptr, UIGuildMemberManageWnd::kMsgPicked, 2);
    EXPECT_TRUE(tab->PendingPositions().empty());
    ChooseMenuEntry(0);
    EXPECT_TRUE(Posts(kMemberInfo).empty());
    tab->SendMsg(nullptr, UIGuildWnd::kMsgMenuChoice, 7);
    tab->SendMsg(nullptr, UIGuildWnd::kMsgMenuChoice, -1);
    EXPECT_TRUE(Posts(kMemberInfo).empty());
}

// The member rows as drawn: light green for each member on line, not for
// one off line nor below the list.
TEST_F(GuildWindowsTest, OnlineRowsAreGreen) {
    constexpr uint32_t kGreen = 0xE2FFE4;
    Lanternwatch();
    auto* tab = OpenMemberTab();
    ASSERT_NE(tab, nullptr);
    tab->OnDraw();
    const uint32_t* px = tab->GetSurface()->Pixels();
    ASSERT_NE(px, nullptr);
    const auto at = [&](int x, int y) { return px[size_t(y) * size_t(tab->m_w) + size_t(x)] & 0xFFFFFF; };
    for (const auto& [row, green] : std::vector<std::pair<int, bool>>{{0, true}, {1, true}, {2, false}, {3, false}}) {
        const int y = kRowTop + kRowHeight * row + 30;
        EXPECT_EQ(at(380, y) == kGreen, green) << row << ": " << std::hex << at(380, y);
    }
}

// --- The helper, the name window and the tips ---

// The found button opens the name window at the helper's right edge and
// closes it again; dragging the helper by its title fades the name window
// to half and carries it along; the release restores it.
TEST_F(GuildWindowsTest, TheNameWindowHangsBesideTheHelper) {
    auto* helper = dynamic_cast<UIGuildHelperWnd*>(mgr.OpenWindowById(window_ids::kGuildHelperWnd));
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->m_x, 230);
    Press(*helper, UIGuildHelperWnd::kCmdFound);
    UIWindow* name = mgr.FindWindowById(window_ids::kCreateGuildWnd);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->m_x, helper->m_x + helper->m_w + 2);
    EXPECT_EQ(name->m_y, helper->m_y);
    Press(*helper, UIGuildHelperWnd::kCmdFound);
    mgr.PurgeDeletedWindows();
    EXPECT_EQ(mgr.FindWindowById(window_ids::kCreateGuildWnd), nullptr);
    Press(*helper, UIGuildHelperWnd::kCmdFound);
    name = mgr.FindWindowById(window_ids::kCreateGuildWnd);
    ASSERT_NE(name, nullptr);

    // Pressed on the title, the name window fades to half; dragged and
    // released, it hangs at the helper's new edge, whole again.
    helper->OnLBtnDown(60, 8);
    EXPECT_EQ(name->m_targetAlpha, UIGuildHelperWnd::kDraggedAlpha);
    helper->OnLBtnUp(60, 8);
    pointer.DragFromTo(helper->m_x + 60, helper->m_y + 8, helper->m_x + 20, helper->m_y + 32);
    EXPECT_EQ(helper->m_x, 190);
    EXPECT_EQ(helper->m_y, 24);
    EXPECT_EQ(name->m_x, helper->m_x + helper->m_w + 2);
    EXPECT_EQ(name->m_y, helper->m_y);
    EXPECT_EQ(name->m_targetAlpha, UIGuildHelperWnd::kShownAlpha);
    // Below the title the helper is not dragged.
    const int x = helper->m_x;
    pointer.DragFromTo(helper->m_x + 150, helper->m_y + 40, helper->m_x + 110, helper->m_y + 40);
    EXPECT_EQ(helper->m_x, x);
}

// OK founds with the typed name and leaves the window open; an empty name
// says so in the chat and sends nothing; disbanding closes its window
// whatever the answer; Cancel sends nothing.
TEST_F(GuildWindowsTest, TheNameWindowFoundsOrDisbands) {
    const struct {
        int id;
        const char* typed;
        int button;
        std::vector<Posted> posted;
        bool staysOpen, saysEmpty;
    } cases[] = {
        {window_ids::kCreateGuildWnd, "PondWatch", UICreateGuildWnd::kCmdOk, {{kFound, 0, "PondWatch", {}}}, true, false},
        {window_ids::kCreateGuildWnd, "", UICreateGuildWnd::kCmdOk, {}, true, true},
        {window_ids::kCreateGuildWnd, "PondWatch", UICreateGuildWnd::kCmdCancel, {}, false, false},
        {window_ids::kCreateGuild2Wnd, "Lanternwatch", UICreateGuildWnd::kCmdOk, {{kDisband, 0, "Lanternwatch", {}}},
         false, false},
        {window_ids::kCreateGuild2Wnd, "", UICreateGuildWnd::kCmdOk, {}, true, true},
        {window_ids::kCreateGuild2Wnd, "Lanternwatch", UICreateGuildWnd::kCmdCancel, {}, false, false},
    };
    for (const auto& c : cases) {
        services.posted.clear();
        mgr.m_uiMessages.clear();
        auto* window = dynamic_cast<UICreateGuildWnd*>(mgr.OpenWindowById(c.id));
        ASSERT_NE(window, nullptr) << c.id;
        window->m_nameEdit->SetText(c.typed);
        Press(*window, c.button);
        mgr.PurgeDeletedWindows();
        std::vector<Posted> named;
        for (const Posted& p : services.posted)
            if (p.message == kFound || p.message == kDisband) named.push_back(p);
        EXPECT_EQ(named, c.posted) << c.id << " " << c.typed;
        EXPECT_EQ(mgr.FindWindowById(c.id) != nullptr, c.staysOpen) << c.id << " " << c.typed;
        const bool said = std::any_of(mgr.m_uiMessages.begin(), mgr.m_uiMessages.end(), [](const auto& m) {
            return m.message == 1 && m.text == MsgStr(UICreateGuildWnd::kEmptyNameText) && m.b == 0xFF;
        });
        EXPECT_EQ(said, c.saysEmpty) << c.id << " " << c.typed;
        mgr.CloseWindowById(c.id);
        mgr.PurgeDeletedWindows();
    }
}

// The name fits the request's 24-byte field with its zero, cut at a whole
// character; a reason fits its 40-byte field the same way. Neither is
// padded.
TEST_F(GuildWindowsTest, NamesAndReasonsAreCutAtAWholeCharacter) {
    const int codePage = g_codePage;
    g_codePage = 949;
    const std::string twentyTwo(22, 'a'), wide = "\xB0\xA1";  // a double-byte character
    const std::string thirtyNine(39, 'r');
    const struct {
        int id;
        std::string typed, kept;
    } cases[] = {
        {window_ids::kCreateGuildWnd, twentyTwo + "b", twentyTwo + "b"},
        {window_ids::kCreateGuildWnd, twentyTwo + "bc", twentyTwo + "b"},
        {window_ids::kCreateGuildWnd, twentyTwo + wide, twentyTwo},
        {window_ids::kGuildLeaveReasonWnd, thirtyNine, thirtyNine},
        {window_ids::kGuildLeaveReasonWnd, thirtyNine + "xyz", thirtyNine},
        {window_ids::kGuildLeaveReasonWnd, std::string(38, 'r') + wide, std::string(38, 'r')},
    };
    for (const auto& c : cases) {
        services.posted.clear();
        UIWindow* window = mgr.OpenWindowById(c.id);
        ASSERT_NE(window, nullptr);
        UIEditCtrl* edit = c.id == window_ids::kCreateGuildWnd
                               ? dynamic_cast<UICreateGuildWnd*>(window)->m_nameEdit
                               : dynamic_cast<UIGuildLeaveReasonDescWnd*>(window)->m_reasonEdit;
        edit->SetText(c.typed.c_str());
        Press(*window, 147);
        ASSERT_EQ(services.posted.size(), 1u) << c.typed;
        EXPECT_EQ(services.posted[0].text, c.kept) << c.typed;
        mgr.CloseWindowById(c.id);
        mgr.PurgeDeletedWindows();
    }
    g_codePage = codePage;
}

// The leave prompt posts even an empty reason; Cancel posts nothing.
TEST_F(GuildWindowsTest, TheLeavePromptPostsOnlyOnOk) {
    for (const int button : {UIGuildLeaveReasonDescWnd::kCmdCancel, UIGuildLeaveReasonDescWnd::kCmdOk}) {
        services.posted.clear();
        UIWindow* leave = mgr.OpenWindowById(window_ids::kGuildLeaveReasonWnd);
        ASSERT_NE(leave, nullptr);
        Press(*leave, button);
        mgr.PurgeDeletedWindows();
        EXPECT_EQ(Posts(kLeave).size(), button == UIGuildLeaveReasonDescWnd::kCmdOk ? 1u : 0u);
        EXPECT_EQ(mgr.FindWindowById(window_ids::kGuildLeaveReasonWnd), nullptr);
    }
}

// The tips window shows every line of every tip; without the file it is
// empty. The helper's tips button opens and closes it; its OK closes the
// helper and its windows.
TEST_F(GuildWindowsTest, TheTipsShowTheFilesLines) {
    TempDir folder;
    const std::string before = GetFileMgr().GetBaseFolder();
    GetFileMgr().SetBaseFolder(folder.Path());
    for (const bool present : {false, true}) {
        g_guildTips = CTipList{};
        if (present) {
            std::ofstream(folder.Path() + "/GuildTip.txt", std::ios::binary) << "One\r\nTwo#\nThree#\nstray\n";
        }
        auto* helper = dynamic_cast<UIGuildHelperWnd*>(mgr.OpenWindowById(window_ids::kGuildHelperWnd));
        ASSERT_NE(helper, nullptr);
        Press(*helper, UIGuildHelperWnd::kCmdTips);
        auto* tips = dynamic_cast<UIGuildTipWnd*>(mgr.FindWindowById(window_ids::kGuildTipWnd));
        ASSERT_NE(tips, nullptr);
        std::vector<std::string> lines;
        lines = tips->m_textViewer->m_items;
        const std::vector<std::string> expected = present ? std::vector<std::string>{"One", "Two", "Three"}
                                                          : std::vector<std::string>{};
        EXPECT_EQ(lines, expected);
        // The tips open over the helper's tips button: dragged aside, the
        // button closes them again.
        pointer.DragFromTo(tips->m_x + 100, tips->m_y + 8, tips->m_x + 100, tips->m_y + 8 + 200);
        Press(*helper, UIGuildHelperWnd::kCmdTips);
        mgr.PurgeDeletedWindows();
        EXPECT_EQ(mgr.FindWindowById(window_ids::kGuildTipWnd), nullptr);
        Press(*helper, UIGuildHelperWnd::kCmdTips);
        Press(*helper, UIGuildHelperWnd::kCmdFound);
        Press(*helper, UIGuildHelperWnd::kCmdOk);
        mgr.PurgeDeletedWindows();
        for (int id : {window_ids::kGuildHelperWnd, window_ids::kCreateGuildWnd, window_ids::kGuildTipWnd})
            EXPECT_EQ(mgr.FindWindowById(id), nullptr) << id;
    }
    GetFileMgr().SetBaseFolder(before);
}


// --- The position, notice, expelled and totals tabs ---

GUILD_POSITION_INFO Position(int32_t id, const std::string& name, int32_t share) {
    GUILD_POSITION_INFO p;
    p.m_ranking = id + 1;
    p.m_positionId = id;
    p.m_positionName = name;
    p.m_tributePercent = share;
    return p;
}

class GuildTabsTest : public GuildWindowsTest {
protected:
    void Positions(int count) {
        g_guildInfo.m_positionList.clear();
        for (int id = 0; id < count; ++id) g_guildInfo.m_positionList.push_back(Position(id, "Rank " + std::to_string(id), 5));
    }
    template <class T>
    T* Open(int tab) {
        mgr.m_layout.guild.curTab = tab;
        T* window = dynamic_cast<T*>(OpenTab());
        if (window) window->OnDraw();
        return window;
    }
    // Typed into a field clicked where it shows, handed over by a click on
    // another field or, with `other` null, by taking the focus away.
    void TypeInto(UIWindow& window, UIEditCtrl* edit, const char* text, UIEditCtrl* other = nullptr) {
        window.OnDraw();
        std::string why;
        ASSERT_TRUE(pointer.Click(*edit, &why)) << why;
        ASSERT_EQ(mgr.GetFocusWindow(), edit);
        edit->SetText(text);
        if (other) ASSERT_TRUE(pointer.Click(*other, &why)) << why;
        else mgr.SetFocusWindow(nullptr);
    }
};

// A member who is not the master sees the table only: names and shares in
// labels, the rights as pictures, no fields, boxes or OK.
TEST_F(GuildTabsTest, OthersSeeThePositionsReadOnly) {
    Lanternwatch();
    g_guildInfo.m_tabMask = 0x02;
    Positions(3);
    auto* tab = Open<UIGuildPositionManageWnd>(2);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(Posts(kAskData).back().a, 2);
    for (UIWindow* child : tab->m_children) {
        EXPECT_EQ(dynamic_cast<UIEditCtrl*>(child), nullptr);
        EXPECT_EQ(dynamic_cast<UICheckBox*>(child), nullptr);
    }
    EXPECT_LT(tab->OkButton()->m_x, 0);
    ASSERT_NE(tab->NameLabel(2), nullptr);
    EXPECT_EQ(tab->NameLabel(2)->GetText(), "Rank 2");
    EXPECT_EQ(tab->NameLabel(2)->m_y, 65 + 19 * 2 + 1);
    EXPECT_LT(tab->NameLabel(3)->m_x, 0);
}

// The master's edits gather per position: the share keeps its leading
// digits (0 for none), a name is cut at a whole character to its field,
// two fields of one position make one record; OK sends them all at once.
TEST_F(GuildTabsTest, TheMastersEditsMakeOneRecordPerPosition) {
    Lanternwatch(true);
    Positions(3);
    auto* tab = Open<UIGuildPositionManageWnd>(2);
    ASSERT_NE(tab, nullptr);
    EXPECT_LT(tab->OkButton()->m_x, 0);
    const struct {
        const char* share;
        int stored;
    } shares[] = {{"7x", 7}, {"", 0}, {"x7", 0}, {"42", 42}};
    for (const auto& c : shares) {
        TypeInto(*tab, tab->ShareEdit(1), c.share, tab->NameEdit(0));
        ASSERT_EQ(tab->Pending().count(1), 1u) << c.share;
        EXPECT_EQ(tab->Pending().at(1).m_tributePercent, c.stored) << c.share;
    }
    // A double-byte character across byte 23 goes whole.
    const int codePage = g_codePage;
    g_codePage = 949;
    const std::string longName = std::string(22, 'a') + "\xb1\xe6" + "bbbb";
    TypeInto(*tab, tab->NameEdit(1), longName.c_str());
    g_codePage = codePage;
    EXPECT_EQ(tab->Pending().at(1).m_positionName, std::string(22, 'a'));
    std::string why;
    tab->OnDraw();
    ASSERT_TRUE(pointer.Click(*tab->FlagBox(1, 1), &why)) << why;
    ASSERT_EQ(tab->Pending().size(), 2u);  // position 0 was touched by the clicks into its name
    const GUILD_POSITION_INFO& record = tab->Pending().at(1);
    EXPECT_EQ(record.m_tributePercent, 42);
    EXPECT_EQ(record.m_positionName, std::string(22, 'a'));
    EXPECT_EQ(record.m_canPunish, 1);
    EXPECT_EQ(record.m_canInvite, 0);
    EXPECT_EQ(tab->OkButton()->m_x, 400 - 61);
    Press(*tab, UIGuildPositionManageWnd::kCmdOk);
    EXPECT_EQ(Posts(UIGuildPositionManageWnd::kModeSendPositions).size(), 1u);
    EXPECT_EQ(g_guildInfo.m_positionEdits.size(), 2u);
    EXPECT_EQ(g_guildInfo.m_positionEdits.at(1).m_canPunish, 1);
    EXPECT_TRUE(tab->Pending().empty());
    EXPECT_LT(tab->OkButton()->m_x, 0);
    // The guild's answer refreshes the copy; nothing is pending then.
    tab->SendMsg(nullptr, UIGuildWnd::kMsgRefresh);
    EXPECT_EQ(tab->Positions()[1].m_tributePercent, 5);
}

// Twelve positions scroll: by the bar's line message and the wheel (three
// rows a step, at most to the last row); a field typed in when the list
// scrolls hands its text to the position it was typed for.
TEST_F(GuildTabsTest, TwelvePositionsScrollAndAFieldKeepsItsPosition) {
    Lanternwatch(true);
    Positions(12);
    auto* tab = Open<UIGuildPositionManageWnd>(2);
    ASSERT_NE(tab, nullptr);
    tab->OnDraw();
    std::string why;
    ASSERT_TRUE(pointer.Click(*tab->ShareEdit(0), &why)) << why;
    tab->ShareEdit(0)->SetText("9");
    tab->SendMsg(nullptr, UIScrollBar::kMsgLineV, 1);
    EXPECT_EQ(tab->ScrollPos(), 1);
    ASSERT_EQ(tab->Pending().size(), 1u);
    EXPECT_EQ(tab->Pending().count(0), 1u);
    EXPECT_EQ(tab->Pending().at(0).m_tributePercent, 9);
    const struct {
        int delta, pos;
    } wheel[] = {{120, 0}, {-120, 1}, {120, 0}};
    for (const auto& c : wheel) {
        tab->OnWheel(c.delta);
        EXPECT_EQ(tab->ScrollPos(), c.pos) << c.delta;
    }
    tab->OnDraw();
    EXPECT_EQ(std::string(tab->ShareEdit(0)->GetText()), "9");
}

// The notice: the master's send button shows only once the subject and a
// body line were handed over; the body goes out as its non-empty lines,
// each with one blank after it. A member may type but never sends.
TEST_F(GuildTabsTest, TheNoticeSendsOnceBothPartsWereTouched) {
    for (bool master : {true, false}) {
        g_guildInfo.Clear();
        Lanternwatch(master);
        g_guildInfo.m_tabMask = 0x80;
        g_guildInfo.m_noticeSubject = "Old subject";
        g_guildInfo.m_noticeText = "Old body";
        services.posted.clear();
        auto* tab = Open<UIGuildNoticeWnd>(5);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(std::string(tab->SubjectEdit()->GetText()), "Old subject");
        EXPECT_EQ(std::string(tab->BodyEdit(0)->GetText()), "Old body");
        EXPECT_EQ(mgr.GetFocusWindow(), tab->SubjectEdit());
        EXPECT_TRUE(DataKinds().empty());
        TypeInto(*tab, tab->SubjectEdit(), "Ferry day");
        EXPECT_LT(tab->SendButton()->m_x, 0);
        TypeInto(*tab, tab->BodyEdit(0), "a", tab->BodyEdit(2));
        tab->BodyEdit(2)->SetText("b");
        mgr.SetFocusWindow(nullptr);
        EXPECT_EQ(tab->SendButton()->m_x >= 0, master) << master;
        tab->SendMsg(tab, UIWindow::kMsgCommand, UIGuildNoticeWnd::kCmdSend);
        const std::vector<Posted> sent = Posts(UIGuildNoticeWnd::kModeSendNotice);
        ASSERT_EQ(sent.size(), master ? 1u : 0u);
        if (master) {
            EXPECT_EQ(sent[0].a, 7001);
            EXPECT_EQ(sent[0].text, "Ferry day|a b ");
        }
        EXPECT_LT(tab->SendButton()->m_x, 0);
        mgr.CloseWindowById(window_ids::kGuildWnd);
        mgr.PurgeDeletedWindows();
    }
    EXPECT_EQ(guild_notice::JoinBody({"a", "", "b"}), "a b ");
}

// Fourteen expelled characters: eleven rows, the wheel moves three rows and
// stops with the last three shown; a reason wider than its label is cut
// with "..." and kept whole for the tooltip. No list: no labels.
TEST_F(GuildTabsTest, TheExpelledListScrollsAndShortensLongReasons) {
    Lanternwatch();
    g_guildInfo.m_tabMask = 0x10;
    auto* empty = Open<UIGuildBanishedMemberWnd>(4);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(g_guildInfo.m_requested[4], 1);
    EXPECT_LT(empty->NameLabel(0)->m_x, 0);
    mgr.CloseWindowById(window_ids::kGuildWnd);
    mgr.PurgeDeletedWindows();
    const std::string longReason(80, 'w');
    for (int i = 0; i < 14; ++i)
        g_guildInfo.m_banList.push_back({"Exile " + std::to_string(i), "", i == 0 ? longReason : "Slept on watch"});
    auto* tab = Open<UIGuildBanishedMemberWnd>(4);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->ReasonLabel(0)->GetText(), longReason);
    EXPECT_EQ(tab->ReasonLabel(0)->m_shortened, 1);
    const std::string& shown = tab->ReasonLabel(0)->m_shownText;
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    EXPECT_EQ(tab->ReasonLabel(0)->m_x, 91);
    const struct {
        int delta, pos;
    } wheel[] = {{-120, 3}, {-120, 3}, {120, 0}};
    for (const auto& c : wheel) {
        tab->OnWheel(c.delta);
        EXPECT_EQ(tab->ScrollPos(), c.pos) << c.delta;
    }
    tab->OnWheel(-120);
    tab->OnDraw();
    EXPECT_EQ(tab->NameLabel(10)->GetText(), "Exile 13");
    // A click on the fifth shown row selects entry 3 + 4.
    pointer.ClickAt(tab->m_x + 200, tab->m_y + 65 + 19 * 4 + 5);
    EXPECT_EQ(tab->Selected(), 7);
}

// The totals tab has no label on the strip: it opens when the shared record
// names tab 6, asks for kind 5 without a flag, and shows its rows.
TEST_F(GuildTabsTest, TheTotalsOpenFromTheRecordOnly) {
    Lanternwatch();
    GUILD_TOTAL_INFO row;
    row.m_id = 1;
    row.m_text = "Reedbank";
    row.m_values[0] = 3;
    g_guildInfo.m_totalInfoList.push_back(row);
    auto* tab = Open<UIGuildTotalInfoWnd>(6);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(DataKinds(), (std::vector<intptr_t>{5}));
    EXPECT_EQ(g_guildInfo.m_requested[5], 0);
    EXPECT_EQ(tab->NameLabel(0)->GetText(), "Reedbank");
    EXPECT_LT(tab->NameLabel(1)->m_x, 0);
    ClickStrip(*tab, 397);
    mgr.PurgeDeletedWindows();
    EXPECT_EQ(OpenTabIndex(), 6);
}


// --- The information and skill tabs ---

GUILD_RELATION_INFO Relation(int32_t id, int32_t kind, const char* name) {
    GUILD_RELATION_INFO r;
    r.m_guildId = id;
    r.m_relation = kind;
    r.m_guildName = name;
    return r;
}

SKILL_INFO GuildSkill(int32_t id, int32_t level, int32_t upgradable, int32_t type = 1, int32_t sp = 0) {
    SKILL_INFO skill;
    skill.m_isValid = 1;
    skill.m_skillId = id;
    skill.m_level = level;
    skill.m_upgradable = upgradable;
    skill.m_type = type;
    skill.m_spCost = sp;
    return skill;
}

// The working folder for a test's life: the emblem folder is the one in it.
class InFolder {
public:
    explicit InFolder(const std::string& path) : m_before(platform::CurrentDirectory()) {
        platform::SetCurrentDirectory(path);
    }
    ~InFolder() { platform::SetCurrentDirectory(m_before); }

private:
    std::string m_before;
};

bitmaps::Picture Square(int side, uint32_t seed) {
    bitmaps::Picture p{side, side, {}};
    for (int i = 0; i < side * side; ++i) {
        seed = seed * 1103515245u + 12345u;
        p.pixels.push_back(seed >> 8);
    }
    return p;
}

class GuildInfoTabTest : public GuildTabsTest {
protected:
    void Reedlantern(bool master) {
        Lanternwatch(master);
        g_guildInfo.m_relationList = {Relation(7002, 0, "Lanternwatch"), Relation(7003, 1, "Mire Crows"),
                                      Relation(7004, 0, "Tarn Ferrymen"), Relation(7005, 0, "Reed Pipers"),
                                      Relation(7006, 0, "Millrace"), Relation(7007, 0, "Sedge Hold")};
    }
    UIGuildInfoManageWnd* OpenInfo() { return Open<UIGuildInfoManageWnd>(0); }
    void RightClickAt(UIWindow& tab, int x, int y) { pointer.RightClickAt(tab.m_x + x, tab.m_y + y); }
    std::vector<std::string> ChatLines() const {
        std::vector<std::string> lines;
        for (const auto& m : mgr.m_uiMessages)
            if (m.message == 1) lines.push_back(m.text);
        return lines;
    }
};

// Five allies show three: a right-click on a shown row selects it and,
// for the master, offers ending the alliance (posted with the guild and
// the kind); the area below the third row, a rival's row past the one
// there is, or a member who is not the master open no menu.
TEST_F(GuildInfoTabTest, RelationRowsOfferTheMasterTheirEnd) {
    const struct {
        bool master;
        int x, y;
        int ally, enemy;
        bool menu;
        std::vector<intptr_t> ended;  // guild id, kind
    } cases[] = {
        {true, 240, 157 + 16 * 2 + 4, 2, -1, true, {7005, 0}},
        {true, 240, 157 + 16 * 3 + 4, -1, -1, false, {}},  // the fourth ally's place: nothing
        {true, 240, 231 + 4, -1, 0, true, {7003, 1}},
        {true, 240, 231 + 16 + 4, -1, 1, false, {}},        // no second rival
        {true, 199, 157 + 4, -1, -1, false, {}},            // left of the names
        {false, 240, 157 + 4, 0, -1, false, {}},
    };
    for (const auto& c : cases) {
        Reedlantern(c.master);
        services.posted.clear();
        auto* tab = OpenInfo();
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(guild_info::RelationsOf(0).size(), 5u);
        RightClickAt(*tab, c.x, c.y);
        EXPECT_EQ(tab->SelectedAlly(), c.ally) << c.y;
        EXPECT_EQ(tab->SelectedEnemy(), c.enemy) << c.y;
        EXPECT_EQ(mgr.FindWindowById(window_ids::kMenuWnd) != nullptr, c.menu) << c.y;
        if (c.menu) ChooseMenuEntry(0);
        std::vector<intptr_t> ended;
        for (const Posted& p : Posts(kEndRelation)) ended = {p.a, p.ids.at(0)};
        EXPECT_EQ(ended, c.ended) << c.y;
        mgr.CloseWindowById(window_ids::kMenuWnd);
        mgr.CloseWindowById(window_ids::kGuildWnd);
        mgr.PurgeDeletedWindows();
    }
}

// The chart's point: 0.42 pixel a point from the centre (67, 232), right
// and up for positive values.
TEST_F(GuildInfoTabTest, TheChartPointFollowsTheStanding) {
    const struct {
        int32_t x, y;
        int px, py;
    } cases[] = {{-50, 0, 47, 232}, {0, 50, 67, 212}, {100, 0, 108, 232}, {0, -100, 67, 273}};
    for (const auto& c : cases) {
        EXPECT_EQ(guild_info::ChartX(c.x), c.px) << c.x;
        EXPECT_EQ(guild_info::ChartY(c.y), c.py) << c.y;
    }
}

// The tab asks for the guild's emblem when it has no file for it, once
// (and for none without a guild); only the master has the emblem and
// disband buttons.
TEST_F(GuildInfoTabTest, TheTabAsksForAMissingEmblemAndShowsTheMastersButtons) {
    services.posted.clear();
    ASSERT_NE(OpenInfo(), nullptr);
    EXPECT_TRUE(Posts(kAskEmblem).empty());
    mgr.CloseWindowById(window_ids::kGuildWnd);
    mgr.PurgeDeletedWindows();
    for (const bool master : {true, false}) {
        Reedlantern(master);
        g_guildInfo.m_emblemVersion = 3;
        services.posted.clear();
        auto* tab = OpenInfo();
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(Posts(kAskEmblem), (std::vector<Posted>{{kAskEmblem, 7001, {}, {}}})) << master;
        EXPECT_EQ(DataKinds(), (std::vector<intptr_t>{0, 1}));
        UIBitmapButton* emblem = tab->EmblemButton();
        UIBitmapButton* disband = tab->DisbandButton();
        ASSERT_NE(emblem, nullptr);
        ASSERT_NE(disband, nullptr);
        EXPECT_EQ(emblem->m_x, master ? 400 - emblem->m_w - 8 : -200);
        EXPECT_EQ(emblem->m_y, master ? 69 : -200);
        EXPECT_EQ(disband->m_x, master ? 400 - disband->m_w - 15 : -200);
        // Handed the mastership, the refreshed tab shows them; disbanding
        // warns, then asks for the guild's name.
        g_guildInfo.m_isMaster = 1;
        tab->SendMsg(nullptr, UIGuildWnd::kMsgRefresh);
        EXPECT_EQ(emblem->m_x, 400 - emblem->m_w - 8);
        Press(*tab, UIGuildInfoManageWnd::kCmdDisband);
        EXPECT_NE(mgr.FindWindowById(window_ids::kCreateGuild2Wnd), nullptr);
        mgr.CloseWindowById(window_ids::kCreateGuild2Wnd);
        mgr.CloseWindowById(window_ids::kGuildWnd);
        mgr.PurgeDeletedWindows();
    }
}

// For service type 0 the count on line stands at x 138 whatever the member
// line's width; for another service it follows the member line.
TEST_F(GuildInfoTabTest, TheOnlineCountStandsAt138ForTheDefaultService) {
    const int service = g_serviceType;
    for (const int type : {0, 5}) {
        g_serviceType = type;
        std::vector<std::vector<uint32_t>> shown;
        for (const int members : {3, 1234567}) {
            Reedlantern(false);
            g_guildInfo.m_memberCount = members;
            g_guildInfo.m_maxMember = 16;
            g_guildInfo.m_onlineCount = 2;
            auto* tab = OpenInfo();
            ASSERT_NE(tab, nullptr);
            tab->OnDraw();
            const uint32_t* px = tab->GetSurface()->Pixels();
            ASSERT_NE(px, nullptr);
            std::vector<uint32_t> area;  // x 138 to 190, y 97 to 109
            for (int y = 97; y < 109; ++y)
                for (int x = 138; x < 190; ++x) area.push_back(px[size_t(y) * size_t(tab->m_w) + size_t(x)]);
            shown.push_back(area);
            mgr.CloseWindowById(window_ids::kGuildWnd);
            mgr.PurgeDeletedWindows();
        }
        EXPECT_EQ(shown[0] == shown[1], type == 0) << "service " << type;
    }
    g_serviceType = service;
}

// The emblem button lists the emblem folder's bitmaps, sorted, 16 pixels
// a name and 160 at most (the list scrolls beyond ten); a 24 x 24 bitmap
// goes up packed (its bytes come back whole when unpacked), followed by a
// request for the guild's emblem; every other file is refused with one
// chat line and nothing posted.
TEST_F(GuildInfoTabTest, TheEmblemListAndUpload) {
    TempDir work;
    InFolder inWork(work.Path());
    const std::vector<uint8_t> crest = bitmaps::WriteBmp24(Square(24, 1));
    std::vector<uint8_t> padded = bitmaps::WriteBmp24(Square(24, 2));
    const bitmaps::Picture noise = Square(24, 3);
    for (int i = 0; i < 700; ++i) padded.push_back(uint8_t(noise.pixels[size_t(i)] >> 3));
    const auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(work.Write("emblem/" + name, std::string(bytes.begin(), bytes.end())));
    };
    write("tarn_crest.bmp", crest);
    write("wide.bmp", bitmaps::WriteBmp24(Square(32, 4)));
    write("broken.bmp", {'B', 'M', 1, 2, 3});
    write("empty.bmp", {});
    write("noisy.bmp", padded);
    write("notes.txt", {'x'});
    Reedlantern(true);
    auto* tab = OpenInfo();
    ASSERT_NE(tab, nullptr);
    Press(*tab, UIGuildInfoManageWnd::kCmdEmblem);
    EXPECT_EQ(tab->EmblemFiles(),
              (std::vector<std::string>{"broken.bmp", "empty.bmp", "noisy.bmp", "tarn_crest.bmp", "wide.bmp"}));
    UIWindow* list = mgr.FindWindowById(window_ids::kComboBoxWnd);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_w, 160);
    EXPECT_EQ(list->m_h, 80);
    EXPECT_EQ(list->m_x, tab->m_x + 400 - 163 + 1);
    EXPECT_EQ(list->m_y, tab->m_y + 86 + 1);

    const struct {
        int row;
        const char* line;  // null: uploaded
    } cases[] = {{3, nullptr}, {3, nullptr}, {4, "The emblem must be a bitmap of 24 x 24 pixels."},
                 {0, "The emblem file could not be read."}, {1, "The emblem file could not be read."},
                 {2, "The emblem is too large to upload."}};
    for (const auto& c : cases) {
        services.posted.clear();
        services.uploads.clear();
        mgr.m_uiMessages.clear();
        if (!mgr.FindWindowById(window_ids::kComboBoxWnd)) Press(*tab, UIGuildInfoManageWnd::kCmdEmblem);
        ChoosePick(c.row);
        if (c.line) {
            EXPECT_TRUE(services.uploads.empty()) << c.row;
            EXPECT_TRUE(Posts(kAskEmblem).empty()) << c.row;
            EXPECT_EQ(ChatLines(), (std::vector<std::string>{c.line})) << c.row;
            continue;
        }
        EXPECT_TRUE(ChatLines().empty());
        ASSERT_EQ(services.uploads.size(), 1u);
        EXPECT_LE(services.uploads[0].size(), 2044u);
        std::vector<uint8_t> unpacked(4096);
        uLongf length = uLongf(unpacked.size());
        ASSERT_EQ(uncompress(unpacked.data(), &length, services.uploads[0].data(), uLong(services.uploads[0].size())), Z_OK);
        unpacked.resize(length);
        EXPECT_EQ(unpacked, crest);
        EXPECT_EQ(Posts(kUploadEmblem), (std::vector<Posted>{{kUploadEmblem, 7001, {}, {}}}));
        EXPECT_EQ(Posts(kAskEmblem), (std::vector<Posted>{{kAskEmblem, 7001, {}, {}}}));
        EXPECT_EQ(services.posted.back().message, kAskEmblem);  // after the upload
    }
    // Twelve bitmaps: the list stops at 160 pixels; three give 48.
    for (int i = 0; i < 7; ++i) write("z" + std::to_string(i) + ".bmp", crest);
    Press(*tab, UIGuildInfoManageWnd::kCmdEmblem);
    ASSERT_NE(list = mgr.FindWindowById(window_ids::kComboBoxWnd), nullptr);
    EXPECT_EQ(tab->EmblemFiles().size(), 12u);
    EXPECT_EQ(list->m_h, 160);
    platform::RemoveTree(work / "emblem");
    for (int i = 0; i < 3; ++i) write("z" + std::to_string(i) + ".bmp", crest);
    Press(*tab, UIGuildInfoManageWnd::kCmdEmblem);
    ASSERT_NE(list = mgr.FindWindowById(window_ids::kComboBoxWnd), nullptr);
    EXPECT_EQ(list->m_h, 48);
    // No folder: no list; an index the list never had does nothing.
    platform::RemoveTree(work / "emblem");
    Press(*tab, UIGuildInfoManageWnd::kCmdEmblem);
    EXPECT_EQ(mgr.FindWindowById(window_ids::kComboBoxWnd), nullptr);
    services.posted.clear();
    tab->SendMsg(nullptr, UIGuildInfoManageWnd::kMsgPicked, 5);
    tab->SendMsg(nullptr, UIGuildInfoManageWnd::kMsgPicked, -1);
    EXPECT_TRUE(services.posted.empty());
}

// The skill tab lists the skills learned or raisable; the master raises a
// raisable one with its row's button while the guild has points; a skill
// of level 0 is not used; the seventh row's lower edge selects the
// seventh skill; the menu describes the selected skill.
TEST_F(GuildInfoTabTest, TheSkillTabRaisesAndUsesWhatItMay) {
    g_session.m_guildSkillList = {GuildSkill(10000, 1, 1, 1, 12), GuildSkill(10001, 0, 0),
                                  GuildSkill(10002, 0, 1),        GuildSkill(10003, 2, 0, 0),
                                  GuildSkill(10004, 1, 0),        GuildSkill(10005, 1, 0),
                                  GuildSkill(10006, 1, 0),        GuildSkill(10007, 3, 1),
                                  GuildSkill(10008, 1, 0)};
    const struct {
        bool master;
        int points;
        std::vector<int> raiseRows;  // rows whose button shows
    } cases[] = {{true, 2, {0, 1, 6}}, {true, 0, {}}, {false, 2, {}}};
    for (const auto& c : cases) {
        Lanternwatch(c.master);
        g_session.m_guildSkillPoints = c.points;
        services.posted.clear();
        auto* tab = Open<UIGuildSkillWnd>(3);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(DataKinds(), (std::vector<intptr_t>{3}));
        std::vector<int32_t> ids;
        for (const SKILL_INFO& skill : tab->Skills()) ids.push_back(skill.m_skillId);
        EXPECT_EQ(ids, (std::vector<int32_t>{10000, 10002, 10003, 10004, 10005, 10006, 10007, 10008}));
        std::vector<int> shown;
        for (int r = 0; r < guild_skills::kRows; ++r)
            if (tab->RaiseButton(r)->m_x >= 0) shown.push_back(r);
        EXPECT_EQ(shown, c.raiseRows) << c.master << " " << c.points;
        if (!shown.empty()) {
            Press(*tab, UIGuildSkillWnd::kCmdFirstRaise + 1);
            EXPECT_EQ(Posts(kRaiseSkill), (std::vector<Posted>{{kRaiseSkill, 10002, {}, {}}}));
        } else {
            tab->SendMsg(tab, UIWindow::kMsgCommand, UIGuildSkillWnd::kCmdFirstRaise);
            EXPECT_EQ(Posts(kRaiseSkill).size(), c.points ? 1u : 0u) << c.master;
        }
        mgr.CloseWindowById(window_ids::kGuildWnd);
        mgr.PurgeDeletedWindows();
    }
    Lanternwatch(false);
    auto* tab = Open<UIGuildSkillWnd>(3);
    ASSERT_NE(tab, nullptr);
    const struct {
        int y;       // in the tab
        int selected;
        bool used;
    } clicks[] = {{41 + 34 + 5, 1, false}, {41 + 34 * 7 - 1, 6, true}, {41 + 5, 0, true}, {41 + 34 * 2 + 5, 2, true}};
    for (const auto& c : clicks) {
        services.posted.clear();
        pointer.ClickAt(tab->m_x + 150, tab->m_y + c.y);
        EXPECT_EQ(tab->Selected(), c.selected) << c.y;
        Press(*tab, UIGuildSkillWnd::kCmdUse);
        EXPECT_EQ(Posts(kUseSkill).size(), c.used ? 1u : 0u) << c.y;
    }
    // Scrolled by the wheel, the rows name later skills.
    tab->OnWheel(-120);
    EXPECT_EQ(tab->ScrollPos(), 1);
    pointer.RightClickAt(tab->m_x + 150, tab->m_y + 41 + 5);
    EXPECT_EQ(tab->Selected(), 1);
    EXPECT_EQ(Commands(tab->MenuEntries()), (std::vector<int>{UIGuildSkillWnd::kMenuDescribe}));
    EXPECT_NE(mgr.FindWindowById(window_ids::kMenuWnd), nullptr);
    pointer.RightClickAt(tab->m_x + 30, tab->m_y + 41 + 5);  // left of the rows
    EXPECT_TRUE(tab->MenuEntries().empty());
    g_session.m_guildSkillList.clear();
    g_session.m_guildSkillPoints = 0;
}
} // namespace

// The guild window opened and closed again at once leaves nothing behind:
// no window, no id the Escape key would close, no focus or capture.
TEST_F(GuildWindowsTest, OpenedAndClosedAtOnceLeavesNothingBehind) {
    const size_t drawn = mgr.m_drawList.size();
    const std::list<int> recent = mgr.m_recentWindowIds;
    ASSERT_NE(mgr.OpenWindowById(window_ids::kGuildWnd), nullptr);
    mgr.CloseWindowById(window_ids::kGuildWnd);
    mgr.PurgeDeletedWindows();
    EXPECT_EQ(mgr.FindWindowById(window_ids::kGuildWnd), nullptr);
    EXPECT_EQ(MemberTab(), nullptr);
    EXPECT_EQ(mgr.m_drawList.size(), drawn);
    EXPECT_EQ(mgr.m_recentWindowIds, recent);
    EXPECT_EQ(mgr.GetFocusWindow(), nullptr);
    EXPECT_EQ(mgr.GetCaptureWindow(), nullptr);
}
