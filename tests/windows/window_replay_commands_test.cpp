// The sell window, the amount box, the NPC's menus and the number, text
// and skill-name inputs write their button commands into a replay while it
// records: a click on a button, through the window manager's hit testing,
// gives one command record with the window's id, the button's command and
// its values (the amount box's the amount and mode it had, which a
// replayed click takes), and nothing while no recording runs.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "windows/client_input_fixture.h"
#include "shell/neighbour_slot.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/manager/ui_window_registry.h"
#include "windows/items/item_drop_cnt_wnd.h"
#include "windows/items/shops/sell_wnd.h"
#include "windows/quest/npc_dialogue_wnds.h"
#include "windows/quest/npc_input_wnds.h"

namespace {

constexpr int kOk = 147, kCancel = 148;
constexpr int kAmountMode = 20, kReplayedClick = 100;

// Outside the game mode: the amount box reads no drag.
struct NoDrag final : IItemDropCntNeighbours {
    bool ReadDrag(item_drop_cnt::AmountDrag*) override { return false; }
    void SetDragCount(int32_t) override {}
    void ClearReplayInput() override {}
};

uint32_t Le(const std::vector<uint8_t>& bytes, size_t at, int width) {
    uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = value << 8 | bytes[at + size_t(i)];
    return value;
}

class WindowReplayCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(input.Open(harness));
        RegisterSellWindow();
        RegisterItemDropCntWnd();
        RegisterNpcInputWindows();
        RegisterNpcDialogueWindows();
    }
    void TearDown() override {
        input.Close();
        UnregisterSellWindow();
        UnregisterItemDropCntWnd();
        UnregisterNpcInputWindows();
        UnregisterNpcDialogueWindows();
    }
    // A click on the window's button of that control id, where it is on
    // the screen.
    bool ClickButton(UIWindow& window, int control) {
        for (UIWindow* child : window.m_children)
            if (child->m_id == control && child->IsShow() && dynamic_cast<UIButton*>(child)) {
                int x = child->m_w / 2, y = child->m_h / 2;
                child->ClientToScreen(&x, &y);
                input.Click(x, y);
                return true;
            }
        return false;
    }

    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    windows_test::ClientInput input;
    NoDrag noDrag;
    shell::ScopedInstall<IItemDropCntNeighbours> noDragInstalled{&noDrag};
};

TEST_F(WindowReplayCommandsTest, ButtonCommandsAreRecordedWhileARecordingRuns) {
    const struct {
        const char* what;
        int windowId;
        int button;
        std::function<void(UIWindow&)> prepare;
        std::array<uint32_t, 3> values;  // b, c and d of the record
    } cases[] = {
        {"the sell window's Cancel", UIItemSellWnd::kWindowId, kCancel, nullptr, {0, 0, 0}},
        {"the amount box's OK", window_ids::kItemCountWnd, kOk,
         [](UIWindow& box) {
             box.SetShow(true);
             box.SendMsg(nullptr, item_drop_cnt::kMsgMode, kAmountMode, 7);
         },
         {kReplayedClick, 7, kAmountMode}},
        {"the menu's Cancel", UIChooseWnd::kWindowId, kCancel, nullptr, {0, 0, 0}},
        {"the warp menu's Cancel", UIChooseWarpWnd::kWindowId, kCancel, nullptr, {0, 0, 0}},
        {"the number input's OK", UINpcEditDialogWnd::kWindowId, kOk, nullptr, {0, 0, 0}},
        {"the text input's OK", UINpcTextEditDialogWnd::kWindowId, kOk, nullptr, {0, 0, 0}},
        {"the skill rename's OK", UISkillNameChangeWnd::kWindowId, kOk, nullptr, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool recording : {false, true}) {
            harness.services.replayRecords.clear();
            harness.services.replayRecording = recording;
            UIWindow* window = g_windowMgr.OpenWindowById(c.windowId);
            ASSERT_NE(window, nullptr);
            if (c.prepare) c.prepare(*window);
            ASSERT_TRUE(ClickButton(*window, c.button));
            std::vector<std::vector<uint8_t>> commands;
            for (const auto& [bytes, timeKind] : harness.services.replayRecords)
                if (bytes.size() >= 10 && Le(bytes, 2, 2) == 900) {
                    commands.push_back(bytes);
                    EXPECT_EQ(timeKind, 42);
                }
            if (!recording) {
                EXPECT_TRUE(commands.empty());
            } else {
                ASSERT_EQ(commands.size(), 1u);
                EXPECT_EQ(commands[0].size(), 26u);
                EXPECT_EQ(Le(commands[0], 0, 2), 0x08AEu);
                EXPECT_EQ(Le(commands[0], 6, 4), uint32_t(c.windowId));
                EXPECT_EQ(Le(commands[0], 10, 4), uint32_t(c.button));
                EXPECT_EQ((std::array<uint32_t, 3>{Le(commands[0], 14, 4), Le(commands[0], 18, 4), Le(commands[0], 22, 4)}),
                          c.values);
            }
            g_windowMgr.CloseWindowById(c.windowId);
            for (int id : harness.services.closedIds) g_windowMgr.CloseWindowById(id);
            harness.services.closedIds.clear();
            g_windowMgr.PurgeDeletedWindows();
            harness.services.focus = nullptr;  // the closed window's edit
            harness.services.capture = nullptr;
        }
    }
    harness.services.replayRecording = false;
}

} // namespace
