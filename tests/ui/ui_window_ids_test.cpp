// Windows opened, found and closed by id: the table's sizes and places, the
// companions, the basic windows from the placement script and the PIN windows.
#include "platform/core/project_rand.h"
#include "ui/manager/ui_window_ids.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_mgr_neighbours.h"
#include "ui/window/snap_mgr.h"
#include "probe_window.h"
#include "shell/pending_list_file.h"
#include "shell/pending_routes.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Takes the place of the services the window manager asks for. The plain members serve both ways:
// a test sets some of them to choose the answers, and reads others to see what the manager asked
// or announced.
struct StubNeighbours final : IWindowMgrNeighbours {
    bool GetWindowInfo(int windowId, int* width, int* height, int* x, int* y) override {
        // Recorded before the answer is chosen, so that failing calls are seen too and an empty
        // list proves that no script call was made.
        asked.push_back(windowId);
        if (!luaAnswers) return false;
        *width = 100;
        *height = 50;
        *x = luaX;
        *y = luaY;
        return true;
    }
    // Only property 40 can be switched on; other keys read as 0, so a lookup with a different key
    // would leave the merchant window closed.
    int32_t CurrentMapProperty(int32_t key) override { return key == 40 ? merchantMap : 0; }
    bool IsReplayPlaying() override { return replay; }
    int ServiceType() override { return 0; }
    int GetOptionValue(const char* name, int defaultValue) override {
        // An option that is not in the map gives the caller's default, as if nothing had been
        // stored yet.
        auto it = options.find(name);
        return it == options.end() ? defaultValue : it->second;
    }
    void SetStoreSearchOpen(bool open) override { storeSearchOpen = open; }
    void SendModeMsg(int message, intptr_t a) override { modeMessages.push_back({message, static_cast<int>(a)}); }

    bool luaAnswers = true, replay = false;
    // The middle of a 1024 x 768 screen, the size in which the script states its places. The
    // manager scales them to the real screen.
    int luaX = 512, luaY = 384;
    int merchantMap = 0;
    bool storeSearchOpen = false;
    std::vector<int> asked;
    std::map<std::string, int> options;
    std::vector<std::pair<int, int>> modeMessages;
};

class UIWindowIdsTest : public ::testing::Test {
protected:
    // The manager is a member, so it is constructed before the stub is installed here and
    // destroyed after TearDown has taken it out again.
    void SetUp() override { shell::Install<IWindowMgrNeighbours>(&neighbours); }
    void TearDown() override { shell::Install<IWindowMgrNeighbours>(nullptr); }
    // The order of these members matters. They are destroyed from the last to the first, so the
    // manager goes while the log its probe windows write to still exists.
    ProbeLog log;
    // Only these ids get a window class from the fixture. Several tests depend on an id being
    // absent here, so adding one can change what they show; a test that needs another id registers
    // it itself and unregisters it afterwards.
    ProbeRegistration probes{log, {3, 4, 8, 10, 14, 21, 41, 42, 44, 60, 61, 62, 63, 64, 65, 66, 79, 80, 132,
                                   156, 159, 181, 182, 186, 187, 199, 200}};
    StubNeighbours neighbours;
    UIWindowMgr mgr;
};

TEST_F(UIWindowIdsTest, LoginWindowTwiceGivesTwoWindowsAndFindsTheSecond) {
    UIWindow* first = mgr.OpenWindowById(window_ids::kLoginWnd);
    UIWindow* second = mgr.OpenWindowById(window_ids::kLoginWnd);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    // A second opening of the login window does not reuse the first. The id now leads to the newer
    // one, while the older stays in the draw list.
    EXPECT_EQ(mgr.FindWindowById(window_ids::kLoginWnd), second);
    EXPECT_EQ(second->m_id, 3);
    EXPECT_EQ(mgr.m_drawList.size(), 2u);
}

TEST_F(UIWindowIdsTest, GuildWindowOpensItsTabAndClosesAllTabs) {
    mgr.m_layout.guild.SetDefault(mgr.m_screenWidth, mgr.m_screenHeight);
    mgr.m_layout.guild.curTab = 2;
    UIWindow* w = mgr.OpenWindowById(window_ids::kGuildWnd);
    ASSERT_NE(w, nullptr);
    // With tab 2 stored, opening the guild window creates the position page, and that single
    // window is found under the page's id and under the guild window's.
    EXPECT_EQ(mgr.FindWindowById(window_ids::kGuildPositionPageWnd), w);
    EXPECT_EQ(mgr.FindWindowById(window_ids::kGuildWnd), w);
    EXPECT_EQ(w->m_id, 59);
    mgr.OpenWindowById(window_ids::kGuildBanishedPageWnd);
    // Closing by the guild id takes down both open pages, and each saves its layout on the way, in
    // the order in which they were opened.
    EXPECT_TRUE(mgr.CloseWindowById(window_ids::kGuildWnd));
    EXPECT_EQ(mgr.FindWindowById(window_ids::kGuildWnd), nullptr);
    EXPECT_EQ(mgr.FindWindowById(window_ids::kGuildPositionPageWnd), nullptr);
    EXPECT_EQ(mgr.FindWindowById(window_ids::kGuildBanishedPageWnd), nullptr);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"62:SaveLayout", "64:SaveLayout"}));
    EXPECT_FALSE(mgr.CloseWindowById(window_ids::kGuildWnd));  // none left
    // The purge is run before the count is read, since closed windows may wait for it to be
    // destroyed.
    mgr.PurgeDeletedWindows();
    EXPECT_EQ(log.destroyed, 2);

    // No such tab: the record is reset first, and the first tab opens.
    mgr.m_layout.guild.curTab = 7;
    UIWindow* first = mgr.OpenWindowById(window_ids::kGuildWnd);  // opened before the tab is looked for
    EXPECT_EQ(first, mgr.FindWindowById(window_ids::kGuildInfoPageWnd));
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(mgr.m_layout.guild.curTab, 0);
}

TEST_F(UIWindowIdsTest, RecentIdsAndIdsClosedButRemembered) {
    mgr.OpenWindowById(window_ids::kInventoryWnd);
    mgr.OpenWindowById(window_ids::kEquipWnd);
    mgr.OpenWindowById(window_ids::kMakeTargetProcessWnd);  // transient: not recorded
    mgr.OpenWindowById(window_ids::kInventoryWnd);
    // The most recent id stands at the front. Opening the inventory again moves 8 ahead of 10 and
    // does not list it twice.
    EXPECT_EQ(mgr.m_recentWindowIds, (std::list<int>{8, 10}));
    // Bringing an id forward by hand enters it even though it is transient, which puts 80 at the
    // front.
    mgr.BringIdToFront(window_ids::kMakeTargetProcessWnd);
    EXPECT_FALSE(mgr.CloseWindowById(window_ids::kMakeTargetProcessWnd));  // closed, but answers false and keeps the id
    EXPECT_EQ(mgr.FindWindowById(window_ids::kMakeTargetProcessWnd), nullptr);
    EXPECT_EQ(mgr.m_recentWindowIds, (std::list<int>{80, 8, 10}));
    EXPECT_TRUE(mgr.CloseWindowById(window_ids::kInventoryWnd));
    EXPECT_EQ(mgr.m_recentWindowIds, (std::list<int>{80, 10}));
    // Closing stores the window's rectangle under its id. 120 is the height at which the table
    // places window 8.
    EXPECT_EQ(mgr.m_closedWindowRects.at(8).y, 120);

    struct Case {
        int id;
        bool transient;
    };
    // The pairs 7 and 8, and 284 and 285, sit on either side of a boundary where the answer
    // changes.
    for (Case c : {Case{0, true}, {7, true}, {8, false}, {19, false}, {145, true}, {158, true}, {284, true},
                   {285, false}, {436, true}})
        EXPECT_EQ(mgr.IsTransientWindowId(c.id), c.transient) << c.id;
}

TEST_F(UIWindowIdsTest, IdsWithoutAWindowOrConstructorAnswerNull) {
    // Several reasons for null are mixed here: 54 and 285 have no table entry, -1 is no id at all,
    // and 19 and 90 have no class registered by the fixture.
    for (int id : {54, 67, 71, 158, 165, 192, 240, 285, 1000, -1, 19, 90})
        EXPECT_EQ(mgr.OpenWindowById(id), nullptr) << id;
    // Nothing may be left behind by a refused opening: no window built, and none in the draw list.
    EXPECT_EQ(log.constructed, 0);
    EXPECT_TRUE(mgr.m_drawList.empty());
    EXPECT_EQ(neighbours.asked, std::vector<int>{});  // 158 and 165 are reserved: no script call
    EXPECT_FALSE(mgr.CloseWindowById(window_ids::kRestartWnd));
}

TEST_F(UIWindowIdsTest, TableSizesAndPlacesFollowTheScreen) {
    struct Case {
        // Size first, then the expected place on a 640 x 480 screen and on a 1024 x 768 one.
        int id, w, h, x640, y480, x1024, y768;
    };
    // Cx keeps the distance from the middle of the screen: 185 moves by (1024 - 640) / 2 = 192 to
    // 377. Sy in the row of window 10 scales with the height: 300 * 768 / 480 = 480. Centred
    // windows take half of what is left, so a width of 150 gives (640 - 150) / 2 = 245.
    const Case cases[] = {
        {8, 280, 120, 0, 120, 0, 120},                          // fixed
        {10, 280, 167, 185, 300, 185 + 192, 300 * 768 / 480},   // Cx, Sy
        {14, 145, 128, 640 - 145, 17, 1024 - 145, 17},          // from the right
        {21, 43, 43, 597, 437, 981, 725},                       // bottom right
        {4, 150, 286, 245, 97, 437, 241},                       // centred
        {186, 280, 311, 180, 80, 372, 224},                     // Cx(320) - 140, Cy(240) - 160
        {187, 197, 138, 443, 342, 827, 630},                    // Sx(640) - 197, Sy(480) - 138
    };
    for (auto [width, height] : {std::pair{640, 480}, std::pair{1024, 768}}) {
        mgr.SetScreenSize(width, height);
        for (const Case& c : cases) {
            UIWindow* w = mgr.OpenWindowById(c.id);
            ASSERT_NE(w, nullptr) << c.id;
            const bool small = width == 640;
            EXPECT_EQ((std::vector<int>{w->m_w, w->m_h, w->m_x, w->m_y}),
                      (std::vector<int>{c.w, c.h, small ? c.x640 : c.x1024, small ? c.y480 : c.y768}))
                << c.id << " at " << width;
            // Closed before the next screen size, because a window that is still open may be
            // handed back as it is instead of being placed again. The rectangle remembered on
            // closing does not override the table here, as the second round shows.
            mgr.CloseWindowById(c.id);
        }
        mgr.PurgeDeletedWindows();
    }
}

TEST_F(UIWindowIdsTest, LayoutRecordsShowFlagsAndCompanions) {
    UIWindow* items = mgr.OpenWindowById(window_ids::kInventoryWnd);
    ITEMWNDINFO& entry = mgr.m_layout.item;
    // The window receives the address of the manager's own record, not of a copy, so both work on
    // the same data.
    EXPECT_EQ(log.layoutRecords, std::vector<intptr_t>{reinterpret_cast<intptr_t>(&entry)});
    // The flag in the record follows the window: 1 once it is open, 0 after it is closed.
    EXPECT_EQ(entry.show, 1);
    EXPECT_EQ(mgr.OpenWindowById(window_ids::kInventoryWnd), items);  // reused
    mgr.CloseWindowById(window_ids::kInventoryWnd);
    EXPECT_EQ(entry.show, 0);

    UIWindow* shop = mgr.OpenWindowById(window_ids::kVendingMakeWnd);  // opens 42 with it
    ASSERT_NE(mgr.FindWindowById(window_ids::kVendingMirrorWnd), nullptr);
    EXPECT_EQ(mgr.FindWindowById(window_ids::kVendingMakeWnd), shop);
    mgr.CloseWindowById(window_ids::kVendingMakeWnd);  // closes 42 first
    EXPECT_EQ(mgr.FindWindowById(window_ids::kVendingMirrorWnd), nullptr);

    // The chat room window takes its record with message 53 instead of 34.
    struct ChatRoom : UIWindow {
        // Parameter a carries the address of the record. Every message is kept, so the comparison
        // below also proves that opening sends this window nothing else.
        intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) override {
            records->push_back({message, a});
            return 0;
        }
        std::vector<std::pair<int, intptr_t>>* records = nullptr;
    };
    std::vector<std::pair<int, intptr_t>> chatRoomRecords;
    RegisterWindowConstructor(window_ids::kChatRoomWnd, [&](int) -> UIWindow* {
        auto* room = new ChatRoom;
        // Set before the window is returned, because SendMsg writes through this pointer as soon
        // as the manager sends the first message.
        room->records = &chatRoomRecords;
        return room;
    });
    mgr.OpenWindowById(window_ids::kChatRoomWnd);
    // The callback refers to a local variable, so it is taken out before the test ends and that
    // variable disappears.
    UnregisterWindowConstructor(window_ids::kChatRoomWnd);
    EXPECT_EQ(chatRoomRecords,
              (std::vector<std::pair<int, intptr_t>>{{53, reinterpret_cast<intptr_t>(&mgr.m_layout.chatRoom)}}));

    mgr.OpenWindowById(window_ids::kLevelUpWnd);
    // The fixture has no class for the status window. Without one it would not open, and the
    // level-up note would have no reason to close.
    RegisterWindowConstructor(window_ids::kStatusWnd, [&](int id) -> UIWindow* { return new ProbeWindow(log, id); });
    mgr.OpenWindowById(window_ids::kStatusWnd);  // the status window closes the level-up note
    UnregisterWindowConstructor(window_ids::kStatusWnd);
    EXPECT_EQ(mgr.FindWindowById(window_ids::kLevelUpWnd), nullptr);
}

TEST_F(UIWindowIdsTest, MerchantWindowNeedsItsMapProperty) {
    // A class is registered first, so that the null below comes from the map property and not from
    // a missing class.
    RegisterWindowConstructor(window_ids::kCartWnd, [&](int id) -> UIWindow* { return new ProbeWindow(log, id); });
    EXPECT_EQ(mgr.OpenWindowById(window_ids::kCartWnd), nullptr);
    // Stops the test here if the messages are absent, since the next lines index into the list.
    ASSERT_GE(mgr.m_uiMessages.size(), 2u);
    EXPECT_EQ(mgr.m_uiMessages[0].message, 3);  // the chat window shows
    EXPECT_EQ(mgr.m_uiMessages[1].message, 1);
    EXPECT_EQ(mgr.m_uiMessages[1].b, 0xFF);
    // The stub now answers 1 for property 40, and the same call succeeds.
    neighbours.merchantMap = 1;
    EXPECT_NE(mgr.OpenWindowById(window_ids::kCartWnd), nullptr);
    UnregisterWindowConstructor(window_ids::kCartWnd);
}

TEST_F(UIWindowIdsTest, SendDefaultButton) {
    EXPECT_FALSE(mgr.SendDefaultButton(window_ids::kVendorPurchaseWnd));  // no window
    mgr.OpenWindowById(window_ids::kVendorPurchaseWnd);
    mgr.OpenWindowById(window_ids::kBattleMsgFilterWnd);
    mgr.OpenWindowById(window_ids::kEquipWnd);
    EXPECT_TRUE(mgr.SendDefaultButton(window_ids::kVendorPurchaseWnd));
    EXPECT_TRUE(mgr.SendDefaultButton(window_ids::kBattleMsgFilterWnd));
    // The equipment window is open but has no default button to press, so the answer is the same
    // as for a window that is not there.
    EXPECT_FALSE(mgr.SendDefaultButton(window_ids::kEquipWnd));
    neighbours.replay = true;
    EXPECT_TRUE(mgr.SendDefaultButton(window_ids::kVendorPurchaseWnd));  // answers, presses nothing
    // Two commands for three successful answers: the call made during the replay added none.
    EXPECT_EQ(log.commands, (std::vector<int>{148, 164}));
}

TEST_F(UIWindowIdsTest, BasicWindowsArePlacedByTheScript) {
    mgr.SetScreenSize(800, 600);
    UIWindow* hotKeys = mgr.OpenWindowById(window_ids::kHotKeyWnd);
    ASSERT_NE(hotKeys, nullptr);
    // 512 * 800 / 1024 = 400 and 384 * 600 / 768 = 300. The size, 100 x 50, is taken from the
    // script without scaling.
    EXPECT_EQ((std::vector<int>{hotKeys->m_w, hotKeys->m_h, hotKeys->m_x, hotKeys->m_y}),
              (std::vector<int>{100, 50, 400, 300}));  // (512, 384) scaled from 1024 x 768
    EXPECT_EQ(mgr.OpenWindowById(window_ids::kHotKeyWnd), hotKeys);
    EXPECT_EQ(mgr.FindWindowById(window_ids::kHotKeyWnd), hotKeys);

    // A stored place inside the screen is kept; one outside falls back.
    neighbours.options = {{"WINDOW182_X", 10}, {"WINDOW182_Y", 20}, {"WINDOW159_X", 790}, {"WINDOW159_Y", 20}};
    // The stored place (10, 20) leaves the window of 100 x 50 entirely on the 800 x 600 screen, so
    // it is used as it stands.
    UIWindow* buttons = mgr.OpenWindowById(window_ids::kMenuBarWnd);
    EXPECT_EQ((std::pair{buttons->m_x, buttons->m_y}), (std::pair{10, 20}));
    UIWindow* quickSlots = mgr.OpenWindowById(window_ids::kQuickSlotWnd);
    // From x = 790 a window 100 wide would reach 890 on a screen of 800, so the scaled place from
    // the script is used.
    EXPECT_EQ((std::pair{quickSlots->m_x, quickSlots->m_y}), (std::pair{400, 300}));
    // Of the three windows opened so far, just the quick slots were given a layout record.
    EXPECT_EQ(log.layoutRecords.size(), 1u);  // QUICKSLOTWNDINFO

    // A closed window comes back where it was.
    buttons->Move(30, 40);
    EXPECT_TRUE(mgr.CloseWindowById(window_ids::kMenuBarWnd));
    UIWindow* again = mgr.OpenWindowById(window_ids::kMenuBarWnd);
    // The place it had when it was closed goes before the stored options, which still say (10,
    // 20).
    EXPECT_EQ((std::pair{again->m_x, again->m_y}), (std::pair{30, 40}));

    mgr.OpenWindowById(window_ids::kStoreSearchWnd);
    EXPECT_TRUE(neighbours.storeSearchOpen);
    mgr.CloseWindowById(window_ids::kStoreSearchWnd);
    EXPECT_FALSE(neighbours.storeSearchOpen);

    neighbours.luaAnswers = false;  // a failing script call: no window
    // The window was closed just above, so there is no open one to hand back and the failed script
    // call decides.
    EXPECT_EQ(mgr.OpenWindowById(window_ids::kStoreSearchWnd), nullptr);
}

TEST_F(UIWindowIdsTest, PinWindowsLandInTheLowerRightQuarter) {
    mgr.SetScreenSize(1024, 768);
    // The room left beside a window of 540 x 365: 484 across and 403 down. The place must lie
    // strictly between half of that and all of it, so x runs from 243 to 483 and y from 202 to
    // 402.
    const int rangeX = 1024 - 540, rangeY = 768 - 365;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        // A fixed seed for each round makes a failure repeatable, and 200 of them spread the draws
        // over the range. Odd rounds open id 199, even ones 200.
        qv::SeedRand(seed);
        UIWindow* w = mgr.OpenWindowById(seed % 2 ? 199 : 200);
        ASSERT_NE(w, nullptr);
        EXPECT_GT(w->m_x, rangeX / 2);
        EXPECT_LT(w->m_x, rangeX);
        EXPECT_GT(w->m_y, rangeY / 2);
        EXPECT_LT(w->m_y, rangeY);
        EXPECT_EQ(w->m_w, 540);
        mgr.CloseWindowById(w->m_id);
        mgr.PurgeDeletedWindows();
    }
    // No room for the random range: centred rather than drawing for ever.
    for (auto [width, height] : {std::pair{542, 367}, std::pair{640, 366}, std::pair{400, 300}}) {
        mgr.SetScreenSize(width, height);
        UIWindow* w = mgr.OpenWindowById(window_ids::kPinInputWnd);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ((std::pair{w->m_x, w->m_y}), (std::pair{(width - 540) / 2, (height - 365) / 2}));
        EXPECT_EQ(mgr.OpenWindowById(window_ids::kPinInputWnd), w);  // the same window is shown again
        mgr.CloseWindowById(window_ids::kPinInputWnd);
        mgr.PurgeDeletedWindows();
    }
}

TEST(UIWindowIdTable, EveryEntrySitsUnderItsId) {
    int entries = 0;
    // The highest id is included. Gaps in the numbering are allowed and skipped, but an entry that
    // is present has to carry the number it is looked up by.
    for (int id = 0; id <= window_ids::kMaxOpenId; ++id) {
        const window_ids::WindowIdInfo* info = window_ids::Find(id);
        if (!info) continue;
        ++entries;
        EXPECT_EQ(info->id, id);
    }
    // The loop cannot notice an entry that has gone missing, so the total is fixed as well. It has
    // to be changed whenever an id is added or removed.
    EXPECT_EQ(entries, 186);
    EXPECT_EQ(window_ids::Find(54), nullptr);
    EXPECT_EQ(window_ids::Find(285), nullptr);
    EXPECT_TRUE(window_ids::IsBasicWindow(156));
    EXPECT_FALSE(window_ids::IsBasicWindow(157));
}

} // namespace

namespace {

// A frame window for the ids whose windows take part in snapping.
class FrameProbe : public UIFrameWnd {};

TEST(UIWindowIdSnapping, HudFramesJoinTheSnapGroupAndLeaveItWhenDestroyed) {
    const std::vector<int> ids = {0, 10, 11, 36, 14};
    // The snap group holds frame windows, and the casts below are valid only because each of these
    // ids builds a FrameProbe.
    for (int id : ids) RegisterWindowConstructor(id, [](int) -> UIWindow* { return new FrameProbe; });
    // The snap manager is global, so anything an earlier test left in it would upset the counts
    // below.
    g_snapMgr.Clear();
    {
        // The inner block makes the manager go out of scope before the constructors are
        // unregistered at the end.
        StubNeighbours neighbours;
        UIWindowMgr mgr;
        shell::Install<IWindowMgrNeighbours>(&neighbours);
        auto* equip = static_cast<UIFrameWnd*>(mgr.OpenWindowById(window_ids::kEquipWnd));
        auto* basic = static_cast<UIFrameWnd*>(mgr.OpenWindowById(window_ids::kBasicInfoWnd));
        auto* other = static_cast<UIFrameWnd*>(mgr.OpenWindowById(window_ids::kMinimapWnd));
        ASSERT_NE(equip, nullptr);
        ASSERT_NE(basic, nullptr);
        ASSERT_NE(other, nullptr);
        // The basic-info window becomes the anchor although the equipment window was opened before
        // it.
        EXPECT_TRUE(g_snapMgr.IsAnchor(basic));
        EXPECT_TRUE(g_snapMgr.IsRegistered(equip));
        EXPECT_FALSE(g_snapMgr.IsRegistered(other));  // not a HUD window of the group
        // The basic-info window opened the shortcut bar (hidden): it stays.
        EXPECT_TRUE(g_snapMgr.IsRegistered(static_cast<UIFrameWnd*>(mgr.FindWindowById(window_ids::kShortcutBarWnd))));
        mgr.CloseWindowById(window_ids::kEquipWnd);
        mgr.PurgeDeletedWindows();
        // Three windows had joined: equipment, basic info and the shortcut bar. Destroying the
        // first leaves two.
        EXPECT_EQ(g_snapMgr.GetObjects().size(), 2u);
        mgr.DestroyAllWindows();
        EXPECT_TRUE(g_snapMgr.GetObjects().empty());
        EXPECT_FALSE(g_snapMgr.IsAnchor(basic));
        shell::Install<IWindowMgrNeighbours>(nullptr);
    }
    for (int id : ids) UnregisterWindowConstructor(id);
}

} // namespace

namespace {

// The manager's list of ids without their class is the file's, and both are
// empty: every window is built. An id of the table whose class is missing
// and that stands in the list opens nothing and is logged once; an id
// without a class outside the list opens nothing and logs nothing.
TEST_F(UIWindowIdsTest, AnIdWithoutItsClassLogsOnce) {
    // The list in the code and the one in the text file have to agree, so a change to one needs
    // the same change in the other.
    EXPECT_EQ(MakePendingWindows().Ids(), testing_pending::ReadPendingList("tests/ui/pending-windows.txt"));
    EXPECT_EQ(MakePendingWindows().Ids(), std::vector<int>{});
    // The fixture registers no class for the other player's item window.
    const int id = window_ids::kYourItemWnd;
    // The rest makes sense only for an id without a class, so the test stops if one has been
    // registered.
    ASSERT_FALSE(HasWindowConstructor(id));
    std::vector<std::string> quiet;
    SetPendingLog([&](const std::string& line) { quiet.push_back(line); });
    EXPECT_EQ(mgr.OpenWindowById(id), nullptr);
    // The logger refers to a local list and is removed as soon as it has served.
    SetPendingLog(nullptr);
    EXPECT_TRUE(quiet.empty());
    // The same id is now put in the list, which is the only difference from the silent attempt
    // above.
    mgr.m_pendingWindows = PendingRoutes("window", PendingRoutes::Format::Decimal, {id});
    std::vector<std::string> lines;
    SetPendingLog([&](const std::string& line) { lines.push_back(line); });
    // Three attempts must leave a single line: the id is remembered once it has been reported.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(mgr.OpenWindowById(id), nullptr);
    SetPendingLog(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"not built yet: window " + std::to_string(id)}));
}

} // namespace

namespace {

// A window of the snapshot that hands out its state and keeps what it is
// given back (message 123).
struct StateWindow : UIWindow {
    std::vector<uint8_t> state{7, 8, 9};
    std::vector<std::vector<uint8_t>>* restored = nullptr;
    std::vector<uint8_t> GetSnapshotData() override { return state; }
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t, intptr_t) override {
        // Parameter a is the address of the bytes and b their number. They are copied out, since
        // they belong to the caller. Without a list to write to, the message is ignored.
        if (message == 123 && restored)
            restored->emplace_back(reinterpret_cast<const uint8_t*>(a), reinterpret_cast<const uint8_t*>(a) + b);
        return 0;
    }
};

std::vector<uint8_t> Record(uint16_t tag, const std::vector<uint8_t>& data, uint32_t length) {
    // A record is a two-byte tag and a four-byte length, both with the low byte first, followed by
    // the data: a header of 6 bytes. The length is a separate parameter so that a record can claim
    // more than it holds.
    std::vector<uint8_t> out{uint8_t(tag), uint8_t(tag >> 8), uint8_t(length), uint8_t(length >> 8),
                             uint8_t(length >> 16), uint8_t(length >> 24)};
    out.insert(out.end(), data.begin(), data.end());
    return out;
}
std::vector<uint8_t> Record(uint16_t tag, const std::vector<uint8_t>& data = {}) {
    return Record(tag, data, uint32_t(data.size()));
}
std::vector<uint8_t> Joined(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

} // namespace

// The window block: only the windows of the snapshot table go in, each
// under 20100 + its id; read back, they open again and get their bytes.
TEST_F(UIWindowIdsTest, WindowSnapshotOpensTheWindowsAgainWithTheirState) {
    // With no window open the block is just its opening record 20000 and its closing record 20001,
    // both without data.
    EXPECT_EQ(mgr.SnapshotWindows(), Joined({Record(20000), Record(20001)}));
    std::vector<std::vector<uint8_t>> restored;
    RegisterWindowConstructor(window_ids::kVendorShopWnd, [&](int) -> UIWindow* {
        auto* window = new StateWindow;
        window->restored = &restored;
        return window;
    });
    ASSERT_NE(mgr.OpenWindowById(window_ids::kVendorShopWnd), nullptr);
    mgr.OpenWindowById(window_ids::kMinimapWnd);  // a probe, not of the snapshot
    const std::vector<uint8_t> block = mgr.SnapshotWindows();
    // The shop's record has the tag 20100 + 43 and its three bytes. The minimap is open as well
    // but leaves no trace.
    EXPECT_EQ(block, Joined({Record(20000), Record(20143, {7, 8, 9}), Record(20001)}));
    // Both windows are closed and purged, so that a shop found after restoring can only have been
    // opened by the block.
    mgr.CloseWindowById(window_ids::kVendorShopWnd);
    mgr.CloseWindowById(window_ids::kMinimapWnd);
    mgr.PurgeDeletedWindows();

    struct Case {
        const char* what;
        std::vector<uint8_t> data;
        int result;
        std::vector<std::vector<uint8_t>> given;
    };
    // The result is the number of bytes read, or -1 if the block does not begin with tag 20000.
    // Without an end record that is 6 + 7 = 13, and the shop still gets its byte. A length of 5
    // with one byte left gives the window nothing. Id 300 is passed over and reading goes on to
    // the end: 6 + 7 + 6 = 19.
    const Case cases[] = {
        {"the block written", block, int(block.size()), {{7, 8, 9}}},
        {"another first tag", Joined({Record(25000), Record(20143, {1}), Record(20001)}), -1, {}},
        {"no end record", Joined({Record(20000), Record(20143, {1})}), 13, {{1}}},
        {"a length past the end", Joined({Record(20000), Record(20143, {1}, 5)}), 13, {}},
        {"an id outside the window table", Joined({Record(20000), Record(20100 + 300, {1}), Record(20001)}), 19, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restored.clear();
        EXPECT_EQ(mgr.RestoreWindows(c.data.data(), int(c.data.size())), c.result);
        EXPECT_EQ(restored, c.given);
        // The shop is closed after each case, so that the next one starts without it.
        mgr.CloseWindowById(window_ids::kVendorShopWnd);
        mgr.PurgeDeletedWindows();
    }
    EXPECT_EQ(mgr.RestoreWindows(nullptr, 0), -1);
    UnregisterWindowConstructor(window_ids::kVendorShopWnd);
}
