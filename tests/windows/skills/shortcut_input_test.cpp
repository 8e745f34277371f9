// The shortcut bar reached as a person reaches it: with the bar shown, F1
// uses the skill in its first slot at the slot's level and F2 eats the tart
// in the second; F12 adds a row, and a press on a slot starts its drag.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/adapters/windows/client_shortcut_bar_neighbours.h"
#include "data/items/item_info.h"
#include "platform/window/keys.h"
#include "session/session.h"
#include "shell/mode_mgr.h"
#include "shell/neighbour_slot.h"
#include "ui/manager/ui_window_mgr.h"
#include "windows/client_input_fixture.h"
#include "windows/skills/shortcut_wnd.h"
#include "windows/window_harness.h"
#include "script_fakes.h"
#include "support/scoped_session.h"

namespace {

using platform::Event;
using platform::EventType;
using Bar = UIShortCutWnd;

// Sends key events through the window backend and looks at what the shortcut bar passes on to the
// game mode. A key travels from the backend's event queue through the message pump to the scripted
// hot key table, whose answer picks a slot or the row key, and the bar then sends a mode message
// or changes its height. The fixture fills the session's slots, skill list and inventory
// beforehand, because a slot holds just an id that has to be matched with something the player
// owns.
constexpr int kDart = 40, kTart = 7001, kTartIndex = 2;

class ShortcutInputTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    void SetUp() override {
        ASSERT_TRUE(input.Open(harness));
        RegisterShortcutWnd();
        g_windowMgr.m_layout.shortcut.Set(100, 400, 280, 34);
        SKILL_INFO dart;
        dart.m_isValid = 1, dart.m_skillId = kDart, dart.m_level = 2, dart.m_name = "QV_EMBER_DART";
        g_session.m_skillList = {dart};
        ITEM_INFO tart;
        tart.SetItemId(kTart);
        tart.m_itemIndex = kTartIndex, tart.m_num = 5, tart.m_isIdentified = 1;
        g_session.m_inventoryList = {tart};
        // The slot's fields are kind, id and count: kind 1 is a skill with its level as the count,
        // kind 0 an item named by its item id.
        g_session.m_shortcutSlots[0] = {1, kDart, 2};
        g_session.m_shortcutSlots[1] = {0, kTart, 0};
        // The mode type is a global, so its value is kept here for TearDown to put back.
        previousType = g_modeMgr.m_curModeType;
        g_modeMgr.m_curModeType = CModeMgr::kGameMode;  // hot keys work in the game mode
        mode.emplace();
        lua.emplace();
        ASSERT_TRUE(lua->Define("function GetBehaviorOfHotKey(key, modifier) "
                                "if modifier == 0 and key >= 112 and key <= 120 then return key - 112 end "
                                "if modifier == 0 and key == 123 then return 117 end return -1 end "
                                "function GetWindowInfo(id) return 0, 0, 0, 0 end"));
    }
    void TearDown() override {
        g_modeMgr.m_curModeType = previousType;
        // The scripts and the mode go in the reverse of the order in which SetUp made them.
        lua.reset();
        mode.reset();
        input.Close();
        UnregisterShortcutWnd();
        g_session.m_skillList.clear();
        g_session.m_inventoryList.clear();
        g_session.ClearShortcutSlots();
    }
    void Key(int code) {
        Event key;
        key.type = EventType::KeyDown;
        key.key = code;
        // The event is just queued here; the pump on the next line delivers it, so the checks
        // after Key() see its effect.
        input.backend.lastWindow->PushEvent(key);
        PumpWindowMessages();
    }
    std::vector<int> ModeMessages() const { return harness.services.modeMessages; }

    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    windows_test::ClientInput input;
    std::optional<windows_test::RecordingMode> mode;
    std::optional<windows_test::LuaStubs> lua;
    windows_test::TableTexts texts;
    // Declared after the object it points to, so it is destroyed first and the slot does not
    // outlive its target.
    shell::ScopedInstall<IDataText> installTexts{&texts};
    windows_test::FailingDialogs dialogs;
    shell::ScopedInstall<IDataDialogs> installDialogs{&dialogs};
    ClientShortcutBarNeighbours neighbours;
    shell::ScopedInstall<IShortcutBarNeighbours> installed{&neighbours};
    int previousType = 0;
};

TEST_F(ShortcutInputTest, FunctionKeysUseTheFirstRowAndF12AddsARow) {
    g_windowMgr.SetWindowVisible(Bar::kWindowId, 1);
    auto* bar = dynamic_cast<Bar*>(g_windowMgr.FindWindowById(Bar::kWindowId));
    // The cast gives null for a missing window as well as for one of another type, so this check
    // covers both.
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->IsShow());
    Key(platform::keys::kF1);
    ASSERT_EQ(harness.services.modeMessagesWith.size(), 1u);
    EXPECT_EQ(harness.services.modeMessagesWith[0].message, Bar::kModeUseSkill);
    EXPECT_EQ(harness.services.modeMessagesWith[0].b, 2);
    Key(platform::keys::kF1 + 1);
    ASSERT_EQ(harness.services.modeMessagesWith.size(), 2u);
    // The message carries the inventory index 2, not the item id 7001 that the slot stores.
    EXPECT_EQ(harness.services.modeMessagesWith[1], (FakeWindowServices::ModeMsg{Bar::kModeUseItem, kTartIndex, 0}));
    Key(platform::keys::kF1 + 2);  // an empty slot
    EXPECT_EQ(harness.services.modeMessagesWith.size(), 2u);
    // Key 112 + 11 = 123 is answered with behaviour 117, and the shown bar goes from one row to
    // two, 2 * 33 = 66 high.
    Key(platform::keys::kF1 + 11);
    EXPECT_EQ(bar->m_rows, 2);
    EXPECT_EQ(bar->m_h, 66);
}

} // namespace
