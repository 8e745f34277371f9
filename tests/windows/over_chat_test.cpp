// The windows of the first hour opened over the chat window on a 640 x 480
// screen (and on the 1024 x 768 one the sample world starts with), each clicked by the pointer as a person clicks: the NPC menu, the
// shop's buy-or-sell choice, the purchase and sell windows, the trade
// window, the skill tree, the escape window and the list to identify. The chat window then comes
// up as play brings it (a line that asks for it, a click through its
// see-through pane onto the map); each window must still lie whole on the
// screen and take the clicks on its buttons.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/pointer.h"
#include "data/lua/sub_chat_wnd_info.h"
#include "session/session.h"
#include "shell/mode_mgr.h"
#include "shell/neighbour_slot.h"
#include "text/language_globals.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_chat_his_box.h"
#include "ui/fixed_width_fonts.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/window/snap_mgr.h"
#include "windows/exit_windows_fakes.h"
#include "windows/hud/combo_box_wnd.h"
#include "windows/hud/exit_boxes.h"
#include "windows/hud/exit_esc_option_wnd.h"
#include "windows/items/no_prompt_neighbours.h"
#include "windows/items/no_shop_neighbours.h"
#include "windows/items/shops/purchase_wnd.h"
#include "windows/items/shops/sell_wnd.h"
#include "windows/items/shops/shop_wnd.h"
#include "windows/items/trade/choose_sell_buy_wnd.h"
#include "windows/items/trade/exchange_wnd.h"
#include "windows/manager_window_services.h"
#include "windows/quest/item_process_list_wnds.h"
#include "windows/quest/npc_dialogue_wnds.h"
#include "windows/skills/skill_tree_wnd.h"
#include "windows/social/chat/chat_window_duties.h"
#include "windows/social/chat/new_chat_wnd.h"
#include "windows/window_harness.h"
#include "shell/ui_messages.h"
#include "support/scoped_session.h"

namespace {

struct ScreenSize {
    int width, height;
};
// The walks' screen and the sample world's own.
constexpr ScreenSize kScreens[] = {{640, 480}, {1024, 768}};
constexpr ScreenSize kSmallest = kScreens[0];

// The window services of the client: capture, focus, windows by id and
// deletion reach the manager. Every press that captured a control is kept.
struct PressServices final : windows_test::ManagerWindowServices {
    using ManagerWindowServices::ManagerWindowServices;
    void SetFocusWindow(UIWindow* w) override { mgr.SetFocusWindow(w); }
    UIWindow* GetFocusWindow() override { return mgr.GetFocusWindow(); }
    void SetCaptureWindow(UIWindow* w) override {
        if (w) pressed.push_back(w);
        ManagerWindowServices::SetCaptureWindow(w);
    }
    std::vector<UIWindow*> pressed;
};

// The game side the windows ask, answering as plainly as it can.
struct Skills final : ISkillTreeNeighbours {
    bool ConfirmApply(const char*) override {
        ++questions;
        return false;
    }
    void StartSkillDrag(int, const std::string&, int) override {}
    void FocusChatInput() override {}
    int questions = 0;
};

struct Row {
    const char* what;
    std::vector<int> windows;  // opened in this order; the last is clicked
    std::vector<int> buttons;
    // What the window needs before its buttons are clicked.
    std::function<void(UIWindow&, Pointer&)> prepare;
};

SKILL_INFO Dart() {
    SKILL_INFO skill;
    skill.m_isValid = 1;
    skill.m_skillId = 10;
    skill.m_type = 1;
    skill.m_level = 1;
    skill.m_maxLevel = 5;
    skill.m_upgradable = 1;
    skill.m_name = "EMBER_DART";
    skill.m_treePosition = 0;
    skill.m_scriptValue = 1;
    return skill;
}

class OverChatTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    OverChatTest() {
        ClearSubChatWndLists();
        SUBCHATWND_INFO all;
        all.m_tabName = "All";
        for (auto& option : all.m_options) option = 1;
        GetSubChatTabList()[0] = all;
        g_session.InitChatCommandTables(0);
        g_session.SetPlayerName("Rowan");
        g_session.m_skillPoint = 1;
        g_session.m_isSimpleSkillWnd = 0;
        g_session.m_skillTreeTabs[0] = {Dart()};
        g_session.m_skillUseLevels.assign(5301, 0);
        g_serviceType = 0;
        RegisterNewChatWnd(g_windowMgr);
        RegisterComboBoxWnd();
        RegisterNpcDialogueWindows();
        RegisterChooseSellBuyWnd();
        RegisterItemShopWnd();
        RegisterItemPurchaseWnd();
        RegisterSellWindow();
        RegisterExchangeWnd();
        RegisterSkillTreeWnd();
        RegisterExitWindows();
        RegisterItemProcessListWindows();
        ITEM_INFO tart;
        tart.m_itemIndex = 10;
        tart.SetItemId(7001);
        tart.m_num = 2;
        g_session.ClearInventory();
        g_session.AddInventoryItem(tart);
        InstallWindowMgrOwners({.chat = &duties});
        g_windowMgr.SetScreenSize(kSmallest.width, kSmallest.height);
        g_modeMgr.m_curModeType = CModeMgr::kGameMode;
    }
    ~OverChatTest() override {
        g_windowMgr.DestroyAllWindows();
        g_snapMgr.Clear();
        InstallWindowMgrOwners({});
        UnregisterItemProcessListWindows();
        UnregisterExitWindows();
        UnregisterSkillTreeWnd();
        UnregisterExchangeWnd();
        UnregisterSellWindow();
        UnregisterItemPurchaseWnd();
        UnregisterItemShopWnd();
        UnregisterChooseSellBuyWnd();
        UnregisterNpcDialogueWindows();
        UnregisterComboBoxWnd();
        UnregisterNewChatWnd();
        ClearSubChatWndLists();
        g_modeMgr.m_curModeType = previousModeType;
    }

    // The chat window comes up as play brings it: a line that asks for it
    // (a whisper, a pick-up) and a click through its see-through pane onto
    // the map beside the window.
    void ChatComesUp(UIWindow& chat) {
        g_windowMgr.DispatchUiMessage(ui_msg::kShowChat, 0, 0);
        g_windowMgr.DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>("Corwen : hello"), 0);
        for (UIChatHisBox* box : dynamic_cast<UINewChatWnd&>(chat).TabBoxes()) {
            if (!box->IsShow() || box->m_x < 0) continue;
            int x = 4, y = box->m_h / 2;
            box->ClientToScreen(&x, &y);
            for (; x < g_windowMgr.m_screenWidth; x += 8) {
                const UIWindow* reached = pointer.Reached(x, y);
                if (reached != box && (!reached || reached->m_parent != box)) continue;  // a window lies there
                EXPECT_EQ(pointer.ClickAt(x, y), 2) << "the pane at (" << x << ", " << y << ") lets the click through";
                return;
            }
        }
    }

    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    windows_test::RecordingMode mode;
    FakeWindowMgrModes modes;
    shell::ScopedInstall<IWindowMgrNeighbours> installModes{&modes};
    FixedWidthFonts fonts;
    PressServices services{g_windowMgr, &harness.services};
    shell::ScopedInstall<IWindowServices> installServices{&services};
    windows_test::NoShopNeighbours shops;
    shell::ScopedInstall<IShopWndNeighbours> installShops{&shops};
    windows_test::NoPromptNeighbours prompts;
    shell::ScopedInstall<IRequestPromptNeighbours> installPrompts{&prompts};
    Skills skills;
    shell::ScopedInstall<ISkillTreeNeighbours> installSkills{&skills};
    windows_test::ItemNameTexts texts;
    shell::ScopedInstall<IDataText> installTexts{&texts};
    windows_test::FakeExitNeighbours exits;
    shell::ScopedInstall<IExitWindowNeighbours> installExits{&exits};
    ChatWindowDuties duties;
    Pointer pointer;
    int previousModeType = g_modeMgr.m_curModeType;
};

TEST_F(OverChatTest, EveryWindowOpenedOverTheChatWindowTakesTheClicksOnItsButtons) {
    const auto none = [](UIWindow&, Pointer&) {};
    const Row rows[] = {
        {"the NPC menu", {UIChooseWnd::kWindowId}, {147, 148},
         [](UIWindow& menu, Pointer&) {
             menu.SendMsg(nullptr, UIChooseWnd::kMsgAddChoice, reinterpret_cast<intptr_t>("Buy tarts"));
         }},
        {"the shop's choice", {UIChooseSellBuyWnd::kWindowId},
         {UIChooseSellBuyWnd::kBuy, UIChooseSellBuyWnd::kSell, UIChooseSellBuyWnd::kCancel}, none},
        {"the purchase window", {UIItemShopWnd::kWindowId, UIItemPurchaseWnd::kWindowId},
         {UIItemPurchaseWnd::kBuy, UIItemPurchaseWnd::kCancel}, none},
        {"the sell window", {UIItemShopWnd::kWindowId, UIItemSellWnd::kWindowId},
         {shop_wnd::kSellButton, shop_wnd::kCancelButton}, none},
        {"the trade window", {UIExchangeWnd::kWindowId}, {UIExchangeWnd::kOk, UIExchangeWnd::kCancel}, none},
        // Ember Dart raised by a click on its cell: Apply and Reset light.
        {"the skill tree", {UINewSkillListWnd::kWindowId},
         {UINewSkillListWnd::kCmdApply, UINewSkillListWnd::kCmdReset},
         [](UIWindow& tree, Pointer& pointer) {
             int x = 76 + 12, y = 44 + 7;
             tree.ClientToScreen(&x, &y);
             pointer.ClickAt(x, y);
         }},
        {"the escape window", {UIEscOptionWnd::kWindowId}, {214, 148, 334}, none},
        // The tarts chosen by a click on their row.
        {"the list to identify", {UIItemIdentifyWnd::kWindowId}, {UIItemIdentifyWnd::kOk, UIItemIdentifyWnd::kCancel},
         [](UIWindow& list, Pointer& pointer) {
             list.SendMsg(nullptr, UIItemIdentifyWnd::kMsgAdd, 0, 10);
             int x = 50, y = UIItemIdentifyWnd::kListTop + 5;
             list.ClientToScreen(&x, &y);
             pointer.ClickAt(x, y);
         }},
    };
    for (const ScreenSize screen : kScreens) {
        for (const Row& row : rows) {
            for (int id : row.buttons) {
                SCOPED_TRACE(testing::Message() << row.what << ", button " << id << " at " << screen.width << " x "
                                                << screen.height);
                g_windowMgr.DestroyAllWindows();
                g_windowMgr.SetScreenSize(screen.width, screen.height);
                UIWindow* chat = g_windowMgr.OpenWindowById(UINewChatWnd::kWindowId);
                ASSERT_NE(chat, nullptr);
                g_windowMgr.SetWindowVisible(UINewChatWnd::kWindowId, 1);
                UIWindow* window = nullptr;
                for (int windowId : row.windows) window = g_windowMgr.OpenWindowById(windowId);
                ASSERT_NE(window, nullptr);
                row.prepare(*window, pointer);
                ChatComesUp(*chat);
                // Whole on the screen.
                EXPECT_GE(window->m_x, 0);
                EXPECT_GE(window->m_y, 0);
                EXPECT_LE(window->m_x + window->m_w, screen.width);
                EXPECT_LE(window->m_y + window->m_h, screen.height);
                UIWindow* button = Pointer::Control(*window, id);
                ASSERT_NE(button, nullptr);
                std::string why;
                services.pressed.clear();
                EXPECT_TRUE(pointer.Click(*button, &why)) << why;
                EXPECT_EQ(services.pressed, std::vector<UIWindow*>{button}) << "the press reached the button";
            }
        }
    }
    EXPECT_GT(skills.questions, 0) << "Apply asked to learn";
}

// Windows opened while the chat window lies on top (the player just
// clicked it) come up over it, and a window opened again comes up too.
TEST_F(OverChatTest, AWindowOpenedOrOpenedAgainComesUpOverTheChatWindow) {
    UIWindow* chat = g_windowMgr.OpenWindowById(UINewChatWnd::kWindowId);
    ASSERT_NE(chat, nullptr);
    g_windowMgr.SetWindowVisible(UINewChatWnd::kWindowId, 1);
    UIWindow* menu = g_windowMgr.OpenWindowById(UIChooseWnd::kWindowId);
    ASSERT_NE(menu, nullptr);
    // The player clicks on the chat window's tabs: it comes up.
    EXPECT_EQ(pointer.ClickAt(chat->m_x + 10, chat->m_y + 5), 1);
    EXPECT_EQ(g_windowMgr.m_drawList.back(), chat);
    // The NPC's next menu opens the same window again: it comes up.
    EXPECT_EQ(g_windowMgr.OpenWindowById(UIChooseWnd::kWindowId), menu);
    EXPECT_EQ(g_windowMgr.m_drawList.back(), menu);
    std::string why;
    EXPECT_TRUE(pointer.ClickControl(*menu, 148, &why)) << why;
}

} // namespace
