// The sell window, the amount box, the NPC's menus and the number, text
// and skill-name inputs, the purchase list, the shop choice box, the
// request prompts, the refine and mend lists and the battleground queue
// window write their button commands into a replay while it records: a
// click on a button, through the window manager's hit testing, gives one
// command record with the window's id, the button's command and its
// values (the amount box's the amount and mode it had, a list's the line
// chosen, which a replayed click takes), and nothing while no recording
// runs. The alliance prompt writes none.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "windows/client_input_fixture.h"
#include "shell/neighbour_slot.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_list_box.h"
#include "ui/manager/ui_window_registry.h"
#include "windows/items/crafting/crafting_windows.h"
#include "windows/items/crafting/item_repair_wnd.h"
#include "windows/items/crafting/weapon_refine_wnd.h"
#include "windows/items/item_drop_cnt_wnd.h"
#include "windows/items/no_prompt_neighbours.h"
#include "windows/items/no_shop_neighbours.h"
#include "windows/items/shops/purchase_wnd.h"
#include "windows/items/shops/sell_wnd.h"
#include "windows/items/trade/choose_sell_buy_wnd.h"
#include "windows/items/trade/exchange_accept_wnd.h"
#include "windows/items/trade/request_prompts.h"
#include "windows/quest/entry_queue_wnds.h"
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
        RegisterItemPurchaseWnd();
        RegisterChooseSellBuyWnd();
        RegisterRequestPrompts();
        RegisterCraftingWindows();
        RegisterEntryQueueWindows();
    }
    void TearDown() override {
        input.Close();
        UnregisterSellWindow();
        UnregisterItemDropCntWnd();
        UnregisterNpcInputWindows();
        UnregisterNpcDialogueWindows();
        UnregisterItemPurchaseWnd();
        UnregisterChooseSellBuyWnd();
        UnregisterRequestPrompts();
        UnregisterCraftingWindows();
        UnregisterEntryQueueWindows();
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
    windows_test::ItemNameTexts itemNames;  // the refine and mend lists' lines
    shell::ScopedInstall<IDataText> itemNamesInstalled{&itemNames};
    windows_test::NoShopNeighbours shop;
    shell::ScopedInstall<IShopWndNeighbours> shopInstalled{&shop};
    windows_test::NoPromptNeighbours prompts;
    shell::ScopedInstall<IRequestPromptNeighbours> promptsInstalled{&prompts};
};

// Two lines of a refine or mend list, the second chosen.
void SecondOfTwoLines(UIWindow& list) {
    list.SendMsg(nullptr, UIListChoiceWnd::kMsgAdd, 1101, 3);
    list.SendMsg(nullptr, UIListChoiceWnd::kMsgAdd, 1102, 4);
    static_cast<UIListChoiceWnd&>(list).m_listBox->m_curSel = 1;
}

// A request prompt asked by requester 2000051.
void Asked(UIWindow& prompt, int message) {
    static const char kName[] = "Corwen Ashby";
    prompt.SendMsg(nullptr, message, 2000051, reinterpret_cast<intptr_t>(kName));
}

TEST_F(WindowReplayCommandsTest, ButtonCommandsAreRecordedWhileARecordingRuns) {
    const struct {
        const char* what;
        int windowId;
        int button;
        std::function<void(UIWindow&)> prepare;
        std::array<uint32_t, 3> values;  // b, c and d of the record
        bool recorded = true;
        // How the command comes, when not by a click on its button.
        std::function<void(UIWindow&)> press = nullptr;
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
        {"the purchase list's Buy", UIItemPurchaseWnd::kWindowId, UIItemPurchaseWnd::kBuy, nullptr, {0, 0, 0}},
        {"the purchase list's Cancel", UIItemPurchaseWnd::kWindowId, kCancel, nullptr, {0, 0, 0}},
        // A pressed Enter reaches the window as the manager hands it on.
        {"Enter in the purchase list", UIItemPurchaseWnd::kWindowId, UIItemPurchaseWnd::kEnter, nullptr, {0, 0, 0},
         true, [](UIWindow& list) { list.SendMsg(nullptr, UIWindow::kMsgEnter); }},
        {"the shop choice box's Cancel", UIChooseSellBuyWnd::kWindowId, kCancel, nullptr, {0, 0, 0}},
        {"the trade prompt's OK", UIExchangeAcceptWnd::kWindowId, kOk,
         [](UIWindow& prompt) {
             static const char kName[] = "Corwen Ashby";
             prompt.SendMsg(nullptr, UIExchangeAcceptWnd::kMsgRequest, reinterpret_cast<intptr_t>(kName), 102, 40);
         },
         {0, 0, 0}},
        {"the party prompt's Cancel", UIJoinPartyAcceptWnd::kWindowId, kCancel,
         [](UIWindow& prompt) { Asked(prompt, UIJoinPartyAcceptWnd::kMsgInvite); }, {0, 0, 0}},
        {"the guild prompt's OK", UIJoinGuildAcceptWnd::kWindowId, kOk,
         [](UIWindow& prompt) { Asked(prompt, UIJoinGuildAcceptWnd::kMsgInvite); }, {0, 0, 0}},
        {"the alliance prompt's OK", UIAllyGuildAcceptWnd::kWindowId, kOk,
         [](UIWindow& prompt) { Asked(prompt, UIAllyGuildAcceptWnd::kMsgRequest); }, {0, 0, 0}, false},
        {"the refine list's OK, its second line chosen", UIWeaponRefineWnd::kWindowId, kOk, SecondOfTwoLines,
         {0, 0, 1}},
        // A list opens on its first line.
        {"the mend list's Cancel, as it opened", UIItemRepairWnd::kWindowId, kCancel, nullptr, {0, 0, 0}},
        {"the queue window's close button", UIEntryQueueWnd::kWindowId, UIEntryQueueWnd::kCloseButton, nullptr,
         {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool recording : {false, true}) {
            harness.services.replayRecords.clear();
            harness.services.replayRecording = recording;
            UIWindow* window = g_windowMgr.OpenWindowById(c.windowId);
            ASSERT_NE(window, nullptr);
            if (c.prepare) c.prepare(*window);
            if (c.press)
                c.press(*window);
            else
                ASSERT_TRUE(ClickButton(*window, c.button));
            std::vector<std::vector<uint8_t>> commands;
            for (const auto& [bytes, timeKind] : harness.services.replayRecords)
                if (bytes.size() >= 10 && Le(bytes, 2, 2) == 900) {
                    commands.push_back(bytes);
                    EXPECT_EQ(timeKind, 42);
                }
            if (!recording || !c.recorded) {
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
