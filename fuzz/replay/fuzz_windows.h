#pragma once
// The windows whose snapshot lists the tagged-record fuzzer restores, one
// row each: the window id and how to make one. The seed writer and the
// fuzzer share the table, so a window added here is seeded and fuzzed.
#include <iterator>

#include "session/session.h"
#include "ui/window/ui_window.h"
#include "windows/items/shops/item_exchange_wnds.h"
#include "windows/items/shops/sell_wnd.h"
#include "windows/quest/item_process_list_wnds.h"
#include "windows/quest/npc_dialogue_wnds.h"
#include "windows/items/shops/purchase_wnd.h"
#include "windows/items/shops/stock_purchase_wnd.h"
#include "windows/items/trade/choose_sell_buy_wnd.h"
#include "windows/items/trade/exchange_wnd.h"
#include "windows/items/trade/request_prompts.h"
#include "windows/items/crafting/item_repair_wnd.h"
#include "windows/items/crafting/make_target_list_wnd.h"
#include "windows/items/crafting/make_target_process_wnd.h"
#include "windows/items/crafting/weapon_refine_wnd.h"

namespace fuzz_replay {

struct SnapshotWindow {
    int id;
    UIWindow* (*make)();
};

inline const SnapshotWindow kSnapshotWindows[] = {
    {UIItemIdentifyWnd::kWindowId, []() -> UIWindow* { return new UIItemIdentifyWnd; }},
    {UIItemCompositionWnd::kWindowId, []() -> UIWindow* { return new UIItemCompositionWnd; }},
    {UIPetEggListWnd::kWindowId, []() -> UIWindow* { return new UIPetEggListWnd; }},
    {UIMakingArrowListWnd::kWindowId, []() -> UIWindow* { return new UIMakingArrowListWnd; }},
    {UISpellListWnd::kWindowId, []() -> UIWindow* { return new UISpellListWnd; }},
    {UISayDialogWnd::kWindowId, []() -> UIWindow* { return new UISayDialogWnd; }},
    {UIChooseWnd::kWindowId, []() -> UIWindow* { return new UIChooseWnd; }},
    {UIChooseWarpWnd::kWindowId, []() -> UIWindow* { return new UIChooseWarpWnd; }},
    {UIItemPurchaseWnd::kWindowId, []() -> UIWindow* { return new UIItemPurchaseWnd; }},
    {UIChooseSellBuyWnd::kWindowId, []() -> UIWindow* { return new UIChooseSellBuyWnd; }},
    {UIItemSellWnd::kWindowId, []() -> UIWindow* { return new UIItemSellWnd; }},
    {UIItemSellWnd2::kWindowId, []() -> UIWindow* { return new UIItemSellWnd2; }},
    {UIExchangeWnd::kWindowId, []() -> UIWindow* { return new UIExchangeWnd; }},
    {UIExchangeAcceptWnd::kWindowId, []() -> UIWindow* { return new UIExchangeAcceptWnd; }},
    {UIJoinPartyAcceptWnd::kWindowId, []() -> UIWindow* { return new UIJoinPartyAcceptWnd; }},
    {UIJoinGuildAcceptWnd::kWindowId, []() -> UIWindow* { return new UIJoinGuildAcceptWnd; }},
    {UIBabyAcceptWnd::kWindowId, []() -> UIWindow* { return new UIBabyAcceptWnd; }},
    {UIBabyAcceptWnd2::kWindowId, []() -> UIWindow* { return new UIBabyAcceptWnd2; }},
    {UIJoinFriendAcceptWnd::kWindowId, []() -> UIWindow* { return new UIJoinFriendAcceptWnd; }},
    {UIStarPlaceAcceptWnd::kWindowId, []() -> UIWindow* { return new UIStarPlaceAcceptWnd; }},
    {UIMakeTargetListWnd::kWindowId, []() -> UIWindow* { return new UIMakeTargetListWnd; }},
    {UIMakeTargetProcessWnd::kWindowId, []() -> UIWindow* { return new UIMakeTargetProcessWnd; }},
    {UIWeaponRefineWnd::kWindowId, []() -> UIWindow* { return new UIWeaponRefineWnd; }},
    {UIItemRepairWnd::kWindowId, []() -> UIWindow* { return new UIItemRepairWnd; }},
    {UIParaItemPurchaseWnd::kWindowId, []() -> UIWindow* { return new UIParaItemPurchaseWnd; }},
};
inline constexpr int kSnapshotWindowCount = static_cast<int>(std::size(kSnapshotWindows));

// Windows are made at one small size: restoring a list does not depend on
// it, and pixels this small (the window's and its children's) come from
// blocks the allocator hands out again rather than from fresh pages that
// every input would fault in (at 280 x 200 the target ran some fifteen
// times slower, near its floor of executions a second).
inline constexpr int kWindowWidth = 200, kWindowHeight = 150;

// A few held items (inventory indexes 2 to 7), so that listed indexes find
// entries.
inline void AddSampleInventory() {
    for (int32_t index = 2; index < 8; ++index) {
        ITEM_INFO item;
        item.m_itemIndex = index;
        item.SetItemId(1100 + index);
        item.m_num = 1;
        g_session.AddInventoryItem(item);
    }
}

} // namespace fuzz_replay
