// Key translation, hot-key candidacy and behaviours, and the key router.
#include "ui/manager/ui_window_mgr.h"
#include "fake_window_mgr_input.h"
#include "mouse_probe_window.h"
#include "probe_window.h"
#include "session/session.h"
#include "ui/manager/key_binding_window.h"
#include "ui/manager/window_id.h"

#include <gtest/gtest.h>

#include <array>
#include "support/scoped_session.h"

namespace {

using Log = std::vector<std::string>;
using Bytes = std::vector<uint8_t>;
constexpr int kShift = 16, kCtrl = 17, kAlt = 18, kTab = 9, kEscape = 27, kEnter = 13;

class UIWindowMgrKeysTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    void TearDown() override {
        shell::Install<IWindowMgrInputNeighbours>(nullptr);
        shell::Install<IWindowMgrNeighbours>(nullptr);
    }
    void SetUp() override {
        shell::Install<IWindowMgrInputNeighbours>(&input);
        shell::Install<IWindowMgrNeighbours>(&modes);
        input.gameMode = true;
    }
    // The key with only the given keys held.
    bool Press(int vk, std::set<int> held = {}, int lParam = 1) {
        input.held = std::move(held);
        return mgr.HandleKeyInput(vk, lParam, true);
    }

    ProbeLog probes;
    ProbeRegistration registration{probes, {0, 36, 41, 137, 155, 184, 268}};
    FakeWindowMgrInput input;
    FakeWindowMgrModes modes;
    UIWindowMgr mgr;
};

TEST_F(UIWindowMgrKeysTest, TranslateKeyTable) {
    struct Case {
        int vk, lParam;
        std::set<int> held;
        int keyClass, key, modifier;
    } cases[] = {
        {229, 0x1E0001, {}, 4, 'A', 0},          // the composing key by its scan code
        {229, 0x190001, {}, 4, 229, 0},          // P is not in the table: stays 229
        {229, 0x330001, {}, 4, 188, 0},          // comma key
        {kEscape, 1, {kCtrl}, 0, kEscape, 0},
        {kTab, 1, {}, 2, kTab, 0},
        {kShift, 1, {}, 2, kShift, 0},
        {kTab, 1, {kShift}, 3, kTab, 0},         // Shift+Tab is never a hot key
        {kTab, 1, {kCtrl}, 4, kTab, kCtrl},
        {kAlt, 1, {kTab}, 3, kAlt, 0},
        {kAlt, 1, {kCtrl}, 4, kCtrl, kAlt},      // Ctrl+Alt: exchanged
        {kCtrl, 1, {kShift}, 4, kShift, kCtrl},
        {'Q', 1, {kAlt, kCtrl}, 4, 'Q', kAlt},   // Alt is asked first
    };
    for (const Case& c : cases) {
        input.held = c.held;
        EXPECT_EQ(mgr.TranslateKey(c.vk, c.lParam), c.keyClass) << c.vk << " " << std::hex << c.lParam;
        EXPECT_EQ(mgr.m_hotKeyCode, c.key) << c.vk;
        EXPECT_EQ(mgr.m_hotKeyModifier, c.modifier) << c.vk;
    }
    mgr.OpenWindowById(window_ids::kVendingMakeWnd);
    mgr.m_modalWnd = mgr.m_drawList.back();
    Log log;
    auto* recorder = new MouseProbe(log, "H", 0, 0, 10, 10);  // the hot-key window, recording
    mgr.AddWindow(recorder);
    mgr.m_windowMap[156] = recorder;
    EXPECT_EQ(mgr.TranslateKey('A', 1), 1);
    mgr.m_modalWnd = nullptr;
}

// While the key binding window exists it gets every press, classified,
// and nothing else runs: no hot key, no key router.
TEST_F(UIWindowMgrKeysTest, TheKeyBindingWindowTakesEveryPress) {
    struct Recorder final : UIWindow, IKeyBindingWindow {
        bool TakeBindingKey(int keyClass, int key, int modifier) override {
            taken.push_back({keyClass, key, modifier});
            return true;
        }
        std::vector<std::array<int, 3>> taken;
    };
    auto* window = new Recorder;
    mgr.AddWindow(window);
    mgr.m_windowMap[156] = window;
    input.behaviours = {{{112, 0}, 120}};
    EXPECT_FALSE(Press(112));
    EXPECT_FALSE(Press(kEscape));
    EXPECT_FALSE(Press(kCtrl));
    EXPECT_FALSE(Press(kTab, {kShift}));
    EXPECT_FALSE(Press('E', {kAlt}));
    EXPECT_FALSE(mgr.HandleKeyInput('E', 1, false));  // a release is no press
    EXPECT_EQ(window->taken, (std::vector<std::array<int, 3>>{
                                 {4, 112, 0}, {0, kEscape, 0}, {2, kCtrl, 0}, {3, kTab, 0}, {4, 'E', kAlt}}));
    EXPECT_TRUE(modes.modeMessages.empty());
    EXPECT_EQ(mgr.m_passCharToInput, 0);
}

TEST_F(UIWindowMgrKeysTest, HotKeyCandidacyFollowsTheChatLine) {
    input.behaviours = {{{'A', 0}, 148}, {{112, 0}, 148}, {{'A', kCtrl}, 148}, {{'A', kShift}, 148}};
    mgr.m_chatInputShown = 1;  // letters are text, F keys and Ctrl/Alt combinations are hot keys
    EXPECT_FALSE(Press('A'));
    EXPECT_TRUE(Press(112));
    EXPECT_TRUE(Press('A', {kCtrl}));
    EXPECT_FALSE(Press('A', {kShift}));
    mgr.m_chatInputShown = 0;  // no focus control: every key may be one
    EXPECT_TRUE(Press('A'));
    EXPECT_EQ(mgr.m_passCharToInput, 0);
    EXPECT_TRUE(Press('A', {kShift}));
    input.gameMode = false;  // outside the game no key is a hot key
    EXPECT_FALSE(Press(112));
    EXPECT_EQ(mgr.m_passCharToInput, 1);
}

TEST_F(UIWindowMgrKeysTest, HotKeyRows) {
    mgr.OpenWindowById(window_ids::kBasicInfoWnd);  // the basic-info window
    UIWindow* bar = mgr.OpenWindowById(window_ids::kShortcutBarWnd);
    (void)bar;
    auto behave = [&](int b) {
        input.behaviours = {{{112, 0}, b}};
        modes.modeMessages.clear();
        input.packets.clear();
        return Press(112);
    };
    EXPECT_TRUE(behave(112));
    EXPECT_EQ(modes.modeMessages, (std::vector<std::pair<int, int>>{{42, 22}}));
    EXPECT_TRUE(behave(120));
    EXPECT_EQ(modes.modeMessages, (std::vector<std::pair<int, int>>{{41, 0}}));
    EXPECT_TRUE(behave(121));
    EXPECT_EQ(modes.modeMessages, (std::vector<std::pair<int, int>>{{68, 0}}));

    EXPECT_TRUE(behave(137));  // cash shop closed
    EXPECT_EQ(input.packets, std::vector<Bytes>{Bytes({0x44, 0x08})});
    mgr.OpenWindowById(window_ids::kCashShopWnd);
    EXPECT_TRUE(behave(137));  // open: the closing packet, and it closes
    EXPECT_EQ(input.packets, std::vector<Bytes>{Bytes({0x4A, 0x08})});
    EXPECT_EQ(mgr.FindWindowById(window_ids::kCashShopWnd), nullptr);

    input.accountId = 0x01020304;
    EXPECT_TRUE(behave(146));
    EXPECT_EQ(input.packets, std::vector<Bytes>{Bytes({0xAB, 0x09, 0x04, 0x03, 0x02, 0x01})});
    mgr.OpenWindowById(window_ids::kBankWnd);
    EXPECT_TRUE(behave(146));  // the bank window open: it closes, nothing is sent
    EXPECT_TRUE(input.packets.empty());
    EXPECT_EQ(mgr.FindWindowById(window_ids::kBankWnd), nullptr);

    EXPECT_TRUE(behave(11));  // shortcut bar: slot 2 of row 1
    EXPECT_FALSE(behave(999));
    EXPECT_FALSE(behave(-1));
    modes.replay = true;  // refused during playback
    EXPECT_FALSE(behave(137));
    EXPECT_TRUE(input.packets.empty());
    EXPECT_TRUE(behave(120));
}

TEST_F(UIWindowMgrKeysTest, EmotionKeysByServiceType) {
    struct Case {
        int behaviour, serviceType, emotion;
    } cases[] = {{210, 0, 13}, {210, 12, 51}, {210, 14, 66}, {215, 0, 51}, {215, 6, -1},
                 {216, 4, 64}, {218, 14, 64}, {212, 7, 48},  {212, 8, -1}};
    for (const Case& c : cases) {
        modes.serviceType = c.serviceType;
        modes.modeMessages.clear();
        input.behaviours = {{{112, 0}, c.behaviour}};
        EXPECT_TRUE(Press(112));
        std::vector<std::pair<int, int>> expected;
        if (c.emotion != -1) expected.push_back({31, c.emotion});
        EXPECT_EQ(modes.modeMessages, expected) << c.behaviour << "/" << c.serviceType;
    }
}

TEST_F(UIWindowMgrKeysTest, TabAndShiftTabWrapInsideTheWindow) {
    Log log;
    auto* window = new MouseProbe(log, "W", 10, 10, 200, 200);
    mgr.AddWindow(window);
    MouseProbe* fields[3];
    for (int i = 0; i < 3; ++i) {
        fields[i] = new MouseProbe(log, "F" + std::to_string(i), 5, 5 + 20 * i, 50, 15);
        fields[i]->m_focusable = i != 1;  // the middle one takes no focus
        window->AddChild(fields[i]);
    }
    Press(kTab);
    EXPECT_EQ(mgr.GetFocusWindow(), fields[0]);
    Press(kTab);
    EXPECT_EQ(mgr.GetFocusWindow(), fields[2]);
    Press(kTab);
    EXPECT_EQ(mgr.GetFocusWindow(), fields[0]);
    Press(kTab, {kShift});
    EXPECT_EQ(mgr.GetFocusWindow(), fields[2]);
    Press(kTab, {kShift});
    EXPECT_EQ(mgr.GetFocusWindow(), fields[0]);
    Press(kTab, {kCtrl});
    EXPECT_EQ(mgr.GetFocusWindow(), fields[0]);
    mgr.DestroyAllWindows();  // the focused field notes its lost focus in the log, which goes next
}

TEST_F(UIWindowMgrKeysTest, EscapeAnswersTheBoxPressesTheDefaultOrClosesTheRecent) {
    mgr.OpenWindowById(window_ids::kVendingMakeWnd);
    mgr.m_modalWnd = mgr.m_drawList.back();
    Press(kEscape);
    EXPECT_EQ(mgr.m_modalResult, UIWindowMgr::kAnswerNo);
    mgr.m_modalWnd = nullptr;

    Press(kEscape);  // window 41 most recent: its button 148, still open
    EXPECT_EQ(probes.commands, std::vector<int>{148});
    EXPECT_NE(mgr.FindWindowById(window_ids::kVendingMakeWnd), nullptr);

    mgr.CloseWindowById(window_ids::kVendingMakeWnd);
    g_session.m_memorialName = "Sunken Vault";  // the memorial window opens only for a named dungeon
    ASSERT_NE(mgr.OpenWindowById(window_ids::kMemorialDunWnd), nullptr);
    Press(kEscape);  // closed, and the mode told
    EXPECT_EQ(mgr.FindWindowById(window_ids::kMemorialDunWnd), nullptr);
    EXPECT_EQ(modes.modeMessages.back(), (std::pair<int, int>{40, 0}));
    g_session.m_memorialName.clear();
}

TEST_F(UIWindowMgrKeysTest, EscapeWithNothingOpenTogglesTheEscapeMenu) {
    Press(kEscape);
    EXPECT_NE(mgr.FindWindowById(window_ids::kEscOptionWnd), nullptr);
    Press(kEscape);
    EXPECT_EQ(mgr.FindWindowById(window_ids::kEscOptionWnd), nullptr);
    input.quitting = true;
    Press(kEscape);
    EXPECT_EQ(mgr.FindWindowById(window_ids::kEscOptionWnd), nullptr);
}

TEST_F(UIWindowMgrKeysTest, EnterGoesToTheModalBoxFirst) {
    Log log;
    auto* box = new MouseProbe(log, "M", 0, 0, 10, 10);
    mgr.AddWindow(box);
    mgr.m_modalWnd = box;
    input.behaviours = {{{kEnter, 0}, 148}};
    EXPECT_TRUE(Press(kEnter));
    mgr.m_modalWnd = nullptr;
    modes.replay = true;
    EXPECT_FALSE(mgr.RouteEnterKey());
}

} // namespace
