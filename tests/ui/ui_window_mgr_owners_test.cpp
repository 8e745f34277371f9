// What the manager does through the owners it does not hold: the basic-info
// window's reopening, the companion guards, the drawing hooks, the window
// records of a replay, the hot keys that reach the chat window, companions
// and the replay player, the chat macros, hiding the interface, UI messages
// 6 and 7 and the sub-chat windows.
#include "shell/ui_messages.h"
#include "ui/manager/ui_window_mgr.h"

#include "fake_window_mgr_input.h"
#include "fake_window_mgr_owners.h"
#include "fake_window_services.h"
#include "mouse_probe_window.h"
#include "probe_window.h"
#include "scripted_mode.h"
#include "ui/manager/window_id.h"

#include <gtest/gtest.h>

namespace {

using Log = std::vector<std::string>;
using Messages = std::vector<std::pair<int, int>>;

class WindowMgrOwnersTest : public ::testing::Test {
protected:
    void SetUp() override {
        shell::Install<IWindowMgrNeighbours>(&modes);
        shell::Install<IWindowMgrInputNeighbours>(&input);
        InstallWindowMgrOwners(owners.All());
        input.gameMode = true;
    }
    void TearDown() override {
        InstallWindowMgrOwners({});
        shell::Install<IWindowMgrInputNeighbours>(nullptr);
        shell::Install<IWindowMgrNeighbours>(nullptr);
    }
    // Runs hot-key behaviour `b` through the key path (F1 pressed).
    bool HotKey(int b) {
        input.behaviours = {{{112, 0}, b}};
        return mgr.HandleKeyInput(112, 1, true);
    }
    bool Open(int id) { return mgr.FindWindowById(id) != nullptr; }
    // The buttons of the basic window, placed by hand (the placement script
    // answers nothing here).
    UIWindow* OpenBasicButtons() {
        auto* buttons = new ProbeWindow(probes, 182);
        buttons->Create(20, 20);
        buttons->m_id = 182;
        mgr.AddWindow(buttons);
        mgr.m_windowMap[182] = buttons;
        return buttons;
    }

    ProbeLog probes;
    ProbeRegistration registration{probes, {0, 1, 8, 10, 11, 13, 14, 28, 34, 36, 37, 53, 57, 59, 60, 88, 113, 125,
                                            140, 155, 182, 187, 203, 205, 212}};
    FakeWindowMgrInput input;
    FakeWindowMgrModes modes;
    FakeWindowMgrOwners owners;
    UIWindowMgr mgr;
};

TEST_F(WindowMgrOwnersTest, BasicInfoReopensTheWindowsLeftOpen) {
    mgr.m_layout.item.show = 1;
    mgr.m_layout.skillList.show = 1;
    mgr.m_layout.messengerGroup.show = 1;
    mgr.m_layout.shortcut.show = 0;
    owners.minimapZoom = true;
    owners.detailLevel = true;
    UIWindow* basicInfo = mgr.OpenWindowById(window_ids::kBasicInfoWnd);
    ASSERT_NE(basicInfo, nullptr);
    EXPECT_TRUE(basicInfo->IsShow());
    for (int id : {8, 37, 14, 1, 34, 57}) EXPECT_TRUE(Open(id)) << id;
    for (int id : {10, 11, 13, 205}) EXPECT_FALSE(Open(id)) << id;
    EXPECT_TRUE(mgr.FindWindowById(window_ids::kChatWnd)->IsShow());  // the chat window follows its shown flag
    EXPECT_FALSE(mgr.FindWindowById(window_ids::kShortcutBarWnd)->IsShow());

    // A closed window stays closed at the next start.
    mgr.CloseWindowById(window_ids::kInventoryWnd);
    EXPECT_EQ(mgr.m_layout.item.show, 0);
    mgr.OpenWindowById(window_ids::kBasicInfoWnd);
    EXPECT_FALSE(Open(8));

    // During playback the basic-info window and its buttons follow the player.
    OpenBasicButtons();
    modes.replay = true;
    mgr.OpenWindowById(window_ids::kBasicInfoWnd);
    EXPECT_FALSE(basicInfo->IsShow());
    EXPECT_FALSE(mgr.FindWindowById(window_ids::kMenuBarWnd)->IsShow());
    owners.showsBasicInfo = true;
    mgr.OpenWindowById(window_ids::kBasicInfoWnd);
    EXPECT_TRUE(basicInfo->IsShow());
}

TEST_F(WindowMgrOwnersTest, CompanionWindowsNeedTheirCompanion) {
    const struct {
        int id;
        Companion companion;
    } cases[] = {{88, Companion::Pet}, {113, Companion::Homunculus}, {125, Companion::Mercenary}};
    for (const auto& c : cases) {
        owners.companions.clear();
        EXPECT_EQ(mgr.OpenWindowById(c.id), nullptr) << c.id;
        owners.companions = {c.companion};
        UIWindow* window = mgr.OpenWindowById(c.id);
        EXPECT_NE(window, nullptr) << c.id;
        EXPECT_EQ(mgr.FindWindowById(c.id), window) << c.id;  // found, so opened once
        EXPECT_EQ(mgr.OpenWindowById(c.id), window) << c.id;
    }
    InstallWindowMgrOwners({});  // no session at all: no companion either
    EXPECT_EQ(mgr.OpenWindowById(window_ids::kMercenaryInfoWnd), nullptr);
}

TEST_F(WindowMgrOwnersTest, DrawingHooksAndTheCoolDownFlushPerWindow) {
    OpenBasicButtons();
    for (int id : {140, 203, 36}) mgr.OpenWindowById(id);
    mgr.FindWindowById(window_ids::kShortcutBarWnd)->SetShow(false);
    owners.log.clear();
    mgr.DrawAllWindows();
    // 140 is opened on top of everything (and 203 above it).
    EXPECT_EQ(owners.log, (Log{"buttons 182", "cool-down", "map layer 140", "cool-down", "navigation picture 203", "cool-down"}));
}

TEST_F(WindowMgrOwnersTest, ClosingTheItemWindowDropsItsDragFirst) {
    UIWindow* items = mgr.OpenWindowById(window_ids::kInventoryWnd);
    owners.log.clear();
    EXPECT_TRUE(mgr.CloseWindowById(window_ids::kInventoryWnd));
    EXPECT_EQ(owners.log, Log{"drop drag 8"});
    EXPECT_TRUE(mgr.IsInDrawList(items));  // alive until the purge
    owners.log.clear();
    mgr.CloseWindowById(window_ids::kInventoryWnd);
    EXPECT_TRUE(owners.log.empty());
}

TEST_F(WindowMgrOwnersTest, TheMessengerClosesItsGroupedViewFirst) {
    UIWindow* first = mgr.OpenWindowById(window_ids::kMessengerGroupWnd);
    mgr.OpenWindowById(window_ids::kPartyWnd);  // opens a fresh messenger with its grouped view
    UIWindow* second = mgr.FindWindowById(window_ids::kMessengerGroupWnd);
    EXPECT_NE(second, first);
    EXPECT_EQ(probes.commands, std::vector<int>{178});
    mgr.PurgeDeletedWindows();
    EXPECT_FALSE(mgr.IsInDrawList(first));
    EXPECT_TRUE(mgr.IsInDrawList(second));
}

TEST_F(WindowMgrOwnersTest, WindowOpenRecordsOnlyWhileRecording) {
    mgr.OpenWindowById(window_ids::kShortcutBarWnd);
    EXPECT_TRUE(owners.records.empty());
    owners.replayState = IWindowMgrReplayNeighbours::kRecording;
    mgr.OpenWindowById(300);  // beyond the ids: nothing opens, nothing is recorded
    mgr.OpenWindowById(window_ids::kNavigationWnd);
    // Only the navigation window's first opening is an event: another
    // window, or the open one shown again, is not.
    mgr.OpenWindowById(window_ids::kNavigationWnd);
    mgr.OpenWindowById(window_ids::kItemCountWnd);
    mgr.OpenWindowById(window_ids::kItemCountWnd);
    ASSERT_EQ(owners.records.size(), 1u);
    EXPECT_EQ(owners.records[0], (std::vector<uint8_t>{0xAE, 0x08, 0x8D, 0x03, 0x0A, 0x00, 203, 0, 0, 0}));
    EXPECT_EQ(owners.recordKinds[0], '*');
}

TEST_F(WindowMgrOwnersTest, ReplayHeaderWindowState) {
    for (const char* name : {"ITEMWNDINFO", "QUESTWNDINFO", "MESSENGERGROUPWNDINFO", "SHORTENITEMWNDINFO"})
        *mgr.m_layout.Find(name).show = 1;
    const uint8_t block[8] = {1, 1, 1, 1, 1, 1, 0, 0xFF};
    mgr.ApplyReplayUiState(block);
    for (const char* name : {"ITEMWNDINFO", "QUESTWNDINFO", "MESSENGERGROUPWNDINFO", "SHORTENITEMWNDINFO"})
        EXPECT_EQ(*mgr.m_layout.Find(name).show, 0) << name;
    EXPECT_EQ(mgr.m_chatShown, 0);
    EXPECT_EQ(mgr.m_layout.shortcut.show, 255);  // an unsigned byte
}

TEST_F(WindowMgrOwnersTest, FocusLostKeepsTheFocusWindow) {
    Log log;
    auto* window = new MouseProbe(log, "W", 0, 0, 100, 100);
    mgr.AddWindow(window);
    mgr.SetFocusWindow(window);
    log.clear();
    mgr.NotifyFocusLost();
    EXPECT_EQ(log, Log{"W:KillFocus"});
    EXPECT_EQ(mgr.GetFocusWindow(), window);
    mgr.SetFocusWindow(nullptr);  // the old window is told; no focus is left
    EXPECT_EQ(log, (Log{"W:KillFocus", "W:KillFocus"}));
    EXPECT_EQ(mgr.GetFocusWindow(), nullptr);
    mgr.NotifyFocusLost();  // nobody to tell
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(WindowMgrOwnersTest, MessengerChatAndGroupHotKeys) {
    mgr.OpenWindowById(window_ids::kBasicInfoWnd);  // with the chat window, shown

    // 104/105: the radio choice changes, the grouped view opens.
    EXPECT_TRUE(HotKey(105));
    EXPECT_EQ(mgr.m_layout.messengerGroup.radio, 1);
    EXPECT_TRUE(Open(34));
    EXPECT_TRUE(HotKey(105));  // open with the same choice: closed
    EXPECT_FALSE(Open(34));
    EXPECT_TRUE(HotKey(105));
    EXPECT_TRUE(HotKey(104));  // another choice: reopened with it
    EXPECT_TRUE(Open(34));
    EXPECT_EQ(probes.commands.back(), 178);

    // 110: the guild window for a member, else the guild helper.
    EXPECT_TRUE(HotKey(110));
    EXPECT_TRUE(Open(212));
    owners.guildMember = true;
    EXPECT_TRUE(HotKey(110));
    EXPECT_TRUE(Open(60));

    // 129: the party window opens only with party members.
    EXPECT_TRUE(HotKey(129));
    EXPECT_FALSE(Open(53));
    owners.partyMembers = true;
    EXPECT_TRUE(HotKey(129));
    EXPECT_TRUE(Open(53));
    EXPECT_TRUE(HotKey(129));
    EXPECT_FALSE(Open(53));

    // 118: the chat window's shown flag flips.
    EXPECT_TRUE(HotKey(118));
    EXPECT_EQ(mgr.m_chatShown, 0);
    EXPECT_FALSE(mgr.FindWindowById(window_ids::kChatWnd)->IsShow());
    EXPECT_TRUE(HotKey(118));
    EXPECT_EQ(mgr.m_chatShown, 1);
    EXPECT_TRUE(mgr.FindWindowById(window_ids::kChatWnd)->IsShow());

    // 119: hidden unless the chat window is busy; shown again with its bar.
    owners.chatState = 1;
    owners.log.clear();
    EXPECT_TRUE(HotKey(119));
    EXPECT_TRUE(mgr.FindWindowById(window_ids::kChatWnd)->IsShow());
    owners.chatState = 0;
    EXPECT_TRUE(HotKey(119));
    EXPECT_FALSE(mgr.FindWindowById(window_ids::kChatWnd)->IsShow());
    EXPECT_EQ(mgr.m_chatShown, 0);
    EXPECT_TRUE(HotKey(119));
    EXPECT_TRUE(mgr.FindWindowById(window_ids::kChatWnd)->IsShow());
    EXPECT_EQ(owners.log, Log{"input bar 1"});

    // 131: the input bar toggles while no other window holds the focus.
    mgr.m_chatInputShown = 0;
    EXPECT_TRUE(HotKey(131));
    EXPECT_EQ(mgr.m_chatInputShown, 1);
    mgr.m_bCanSetChatMode = 0;
    EXPECT_TRUE(HotKey(131));
    EXPECT_EQ(mgr.m_chatInputShown, 1);
}

TEST_F(WindowMgrOwnersTest, CompanionMinimapDisplayAndShortcutHotKeys) {
    mgr.OpenWindowById(window_ids::kBasicInfoWnd);
    struct Case {
        int behaviour;
        Log log;
    } cases[] = {
        {124, {}},  // no homunculus: nothing
        {126, {}},
        {127, {}},
        {135, {"display switch"}},
        {132, {"basic display 0"}},
    };
    for (const Case& c : cases) {
        owners.log.clear();
        EXPECT_TRUE(HotKey(c.behaviour)) << c.behaviour;
        EXPECT_EQ(owners.log, c.log) << c.behaviour;
    }
    owners.companions = {Companion::Homunculus, Companion::Mercenary};
    owners.log.clear();
    EXPECT_TRUE(HotKey(126));
    EXPECT_TRUE(HotKey(127));
    EXPECT_EQ(owners.log, (Log{"clear command homunculus", "ai homunculus", "clear command mercenary", "ai mercenary"}));
    EXPECT_TRUE(HotKey(124));
    EXPECT_TRUE(Open(113));
    EXPECT_TRUE(HotKey(125));
    EXPECT_TRUE(Open(125));
    EXPECT_TRUE(HotKey(124));  // the companion windows are found again: closed
    EXPECT_FALSE(Open(113));
    EXPECT_EQ(probes.destroyed, 0);
    mgr.PurgeDeletedWindows();
    EXPECT_EQ(probes.destroyed, 1);

    // 113: the minimap zoom window, only with the game mode's zoom on.
    EXPECT_TRUE(HotKey(113));
    EXPECT_FALSE(Open(14));
    owners.minimapZoom = true;
    EXPECT_TRUE(HotKey(113));
    EXPECT_TRUE(Open(14));
    EXPECT_EQ(mgr.m_minimapArgb, -1);
    EXPECT_TRUE(HotKey(113));
    EXPECT_EQ(mgr.m_minimapArgb, static_cast<int32_t>(0xAAFFFFFF));
    EXPECT_TRUE(HotKey(113));  // closed
    EXPECT_FALSE(Open(14));

    // 117: the shortcut bar is told its shown flag.
    mgr.m_layout.shortcut.show = 1;
    EXPECT_TRUE(HotKey(117));
}

TEST_F(WindowMgrOwnersTest, ReplayControlHotKeysAndTheirFlags) {
    mgr.OpenWindowById(window_ids::kReplayControlWnd);
    EXPECT_TRUE(HotKey(140));  // not playing: nothing
    EXPECT_TRUE(probes.commands.empty());
    modes.replay = true;
    owners.replayState = IWindowMgrReplayNeighbours::kPlaying;
    EXPECT_TRUE(HotKey(139));
    owners.replayState = 7;
    EXPECT_TRUE(HotKey(139));
    EXPECT_TRUE(HotKey(140));
    EXPECT_TRUE(HotKey(141));
    EXPECT_EQ(probes.commands, (std::vector<int>{364, 365, 368, 369}));

    // The rows that hang on the player's display settings.
    const struct {
        int behaviour, flag;
    } rows[] = {{100, 0}, {101, 1}, {124, 1}, {107, 2}, {102, 3}, {104, 5}, {119, 6}, {117, 7}, {147, 8}};
    for (const auto& row : rows) {
        owners.displayFlags.clear();
        EXPECT_FALSE(mgr.IsHotKeyAllowedInReplay(row.behaviour)) << row.behaviour;
        owners.displayFlags = {row.flag};
        EXPECT_TRUE(mgr.IsHotKeyAllowedInReplay(row.behaviour)) << row.behaviour;
    }
    EXPECT_TRUE(mgr.IsHotKeyAllowedInReplay(113));
    owners.displayFlags = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(mgr.IsHotKeyAllowedInReplay(116));
}

TEST_F(WindowMgrOwnersTest, ChatMacrosByTargetAndCommand) {
    owners.macros[0] = "hello all";
    owners.macros[1] = "/wave";
    owners.macros[2] = "/shout rest of it";
    owners.commandId = 77;
    owners.commandRest = 7;
    struct Case {
        int behaviour, target;
        bool member;
        Messages modeMessages;
        Log log;
        std::string chatMsg;
    } cases[] = {
        {200, 0, false, {{6, 0}}, {}, "hello all"},
        {200, 2, true, {{129, 0}}, {}, "hello all"},
        {200, 2, false, {{6, 0}}, {}, "hello all"},
        {200, 1, true, {{66, 0}}, {}, "hello all"},
        {200, 3, true, {{286, 0}}, {}, "hello all"},
        {201, 0, false, {}, {}, ""},  // an emotion: nothing more
        {202, 0, false, {}, {"parse /shout rest of it", "command 77 arg"}, "rest of it"},
        {209, 0, false, {{6, 0}}, {}, ""},  // an empty macro is sent as it is
    };
    for (const Case& c : cases) {
        owners.chatTarget = c.target;
        owners.guildMember = owners.partyMembers = owners.clanMember = c.member;
        modes.modeMessages.clear();
        owners.log.clear();
        mgr.m_chatMsg.clear();
        EXPECT_TRUE(HotKey(c.behaviour));
        EXPECT_EQ(modes.modeMessages, c.modeMessages) << c.behaviour << "/" << c.target;
        EXPECT_EQ(owners.log, c.log) << c.behaviour;
        EXPECT_EQ(mgr.m_chatMsg, c.chatMsg) << c.behaviour;
    }
    input.currentMode = false;  // no mode: no macro
    modes.modeMessages.clear();
    EXPECT_TRUE(HotKey(200));
    EXPECT_TRUE(modes.modeMessages.empty());
}

TEST_F(WindowMgrOwnersTest, HidingTheInterfaceClosesThenHidesThenRestores) {
    UIWindow* basicInfo = mgr.OpenWindowById(window_ids::kBasicInfoWnd);
    UIWindow* chat = mgr.FindWindowById(window_ids::kChatWnd);
    UIWindow* skills = mgr.OpenWindowById(window_ids::kSkillTreeWnd);  // not transient: closed
    Log log;
    auto* own = new MouseProbe(log, "mode", 0, 0, 10, 10);
    mgr.AddWindow(own);
    owners.modeOwn = {own};
    probes.commands.clear();

    EXPECT_TRUE(HotKey(116));  // closes what is not transient
    EXPECT_EQ(mgr.m_uiHideState, 1);
    EXPECT_EQ(mgr.FindWindowById(window_ids::kSkillTreeWnd), nullptr);
    EXPECT_EQ(probes.commands, (std::vector<int>{185, 185}));
    (void)skills;
    mgr.PurgeDeletedWindows();

    owners.log.clear();
    EXPECT_TRUE(HotKey(116));  // nothing left to close: hidden
    EXPECT_EQ(mgr.m_uiHideState, 2);
    EXPECT_FALSE(basicInfo->IsShow());
    EXPECT_FALSE(chat->IsShow());
    EXPECT_TRUE(own->IsShow());
    EXPECT_EQ(owners.log, Log{"interface hidden"});

    owners.log.clear();
    EXPECT_TRUE(HotKey(116));  // back
    EXPECT_EQ(mgr.m_uiHideState, 1);
    EXPECT_TRUE(basicInfo->IsShow());
    EXPECT_TRUE(chat->IsShow());
    EXPECT_EQ(owners.log, Log{"interface shown"});
}

TEST_F(WindowMgrOwnersTest, ChatLogMessagesAndSubChatWindows) {
    mgr.DispatchUiMessage(ui_msg::kSaveChatLog, 0, 0);
    mgr.DispatchUiMessage(ui_msg::kSaveChatRoomLog, 0, 0);
    EXPECT_TRUE(owners.log.empty());  // neither window exists
    mgr.OpenWindowById(window_ids::kChatWnd);
    mgr.OpenWindowById(window_ids::kChatRoomWnd);
    mgr.DispatchUiMessage(ui_msg::kSaveChatLog, 0, 0);
    mgr.DispatchUiMessage(ui_msg::kSaveChatRoomLog, 0, 0);
    EXPECT_EQ(owners.log, (Log{"save chat 1", "save room 28"}));

    UIWindow* sub = mgr.OpenSubChatWindow(2, -1, -1, 0, 0);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(std::make_pair(sub->m_x, sub->m_y), std::make_pair(120, 140));
    EXPECT_EQ(std::make_pair(sub->m_w, sub->m_h), std::make_pair(300, 95));
    EXPECT_EQ(mgr.OpenSubChatWindow(2, 5, 5, 10, 10), sub);  // one window per index
    UIWindow* far = mgr.OpenSubChatWindow(3, 9000, 9000, 100, 5000);
    EXPECT_EQ(std::make_tuple(far->m_x, far->m_y, far->m_h), std::make_tuple(540, 100, 95));
    mgr.DestroyWindowsKeepChat();  // sub-chat windows survive
    EXPECT_TRUE(mgr.IsInDrawList(sub));
    mgr.CloseSubChatWindow(2);
    mgr.PurgeDeletedWindows();
    EXPECT_FALSE(mgr.IsInDrawList(sub));
    EXPECT_EQ(mgr.m_subChatWindows.count(2), 0u);
}

TEST_F(WindowMgrOwnersTest, WhisperWindowsOnePerNameCascadedAndFed) {
    auto whisper = [&](const char* name, const char* info = nullptr, const char* code = nullptr) {
        return mgr.DispatchUiMessage(ui_msg::kOpenWhisper, reinterpret_cast<intptr_t>(name), reinterpret_cast<intptr_t>(info),
                                     reinterpret_cast<intptr_t>(code));
    };
    mgr.OpenWindowById(window_ids::kChatWnd);  // the chat window keeps the names
    mgr.m_layout.whisper.Set(100, 50, 280, 120);
    EXPECT_EQ(whisper("Brisa", "Friend", "7Q"), 1);
    EXPECT_EQ(whisper("Brisa"), 0);  // one window per name
    EXPECT_EQ(whisper("Cato"), 1);
    EXPECT_EQ(whisper("Dunmere"), 1);
    EXPECT_EQ(owners.log, (Log{"whisper Brisa as Brisa  (Friend)  *^_^* [7Q]", "whisper Cato as Cato",
                               "whisper Dunmere as Dunmere"}));
    EXPECT_EQ(owners.nameBox.names, (std::vector<std::string>{"Brisa", "Cato", "Dunmere"}));
    UIWindow* cato = mgr.m_whisperWindows["Cato"];
    UIWindow* dunmere = mgr.m_whisperWindows["Dunmere"];
    EXPECT_EQ(std::make_pair(cato->m_x, cato->m_y), std::make_pair(117, 67));
    EXPECT_EQ(std::make_pair(dunmere->m_x, dunmere->m_y), std::make_pair(134, 84));
    mgr.m_layout.whisper.x = 400;  // the cascade would leave the screen: from the corner
    EXPECT_EQ(whisper("Elsk"), 1);
    EXPECT_EQ(std::make_pair(mgr.m_whisperWindows["Elsk"]->m_x, mgr.m_whisperWindows["Elsk"]->m_y),
              std::make_pair(51, 51));

    owners.log.clear();
    EXPECT_TRUE(mgr.ReceiveWhisper("Cato", "hello there", 0x222222, 0));
    EXPECT_EQ(mgr.m_drawList.back(), cato);
    EXPECT_FALSE(mgr.ReceiveWhisper("Nobody", "lost", 0, 0));
    EXPECT_EQ(whisper("Orla Venn"), 1);  // the player's own name never shows a line
    EXPECT_FALSE(mgr.ReceiveWhisper("Orla Venn", "echo", 0, 0));
    mgr.NotifyWhisperWindow("Cato");
    EXPECT_EQ(owners.log, (Log{"line hello there", "whisper Orla Venn as Orla Venn", "notice"}));

    mgr.QueueWindowDelete(cato);  // a deleted window leaves the registry
    mgr.PurgeDeletedWindows();
    EXPECT_EQ(mgr.m_whisperWindows.count("Cato"), 0u);
    EXPECT_FALSE(mgr.ReceiveWhisper("Cato", "late", 0, 0));
}

TEST_F(WindowMgrOwnersTest, EscapeOutsideTheGameAsksBeforeQuitting) {
    FakeWindowServices services;
    shell::Install<IWindowServices>(&services);
    input.gameMode = false;
    for (int answer : {UIWindowMgr::kAnswerNo, UIWindowMgr::kAnswerYes}) {
        modes.modeMessages.clear();
        ScriptedMode mode([&](int) { mgr.m_modalWnd->SendMsg(nullptr, UIWindow::kMsgCommand, answer); });
        mgr.HandleKeyInput(27, 1, true);
        EXPECT_EQ(mode.m_frames, 1);  // the question ran until answered
        EXPECT_EQ(input.disconnects, answer == UIWindowMgr::kAnswerYes ? 1 : 0);
        EXPECT_EQ(modes.modeMessages, (answer == UIWindowMgr::kAnswerYes ? Messages{{2, 0}} : Messages{}));
        mgr.PurgeDeletedWindows();
    }
    input.quitting = true;  // already quitting: no question
    ScriptedMode idle([&](int) { ADD_FAILURE() << "no box expected"; });
    mgr.HandleKeyInput(27, 1, true);
    mgr.DestroyAllWindows();
    shell::Install<IWindowServices>(nullptr);
}

} // namespace
