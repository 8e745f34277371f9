#pragma once
// The steps of a market stall on the cart map
// (tools/testserver/char_scripts/zone-cart.txt), shared by the walks that
// open one: the cart comes, the cart window opens from the equipment,
// Market Stall opens the set-up beside the cart's mirror, the baskets are
// laid on it, and the price and title are typed before OK.
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "loopback_run.h"
#include "platform/window/keys.h"
#include "session/session.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_window.h"
#include "walk_skill_use.h"
#include "windows/hud/equip_wnd.h"
#include "windows/items/vending/shop_make_wnd.h"

namespace market_stall {

// A fault line "what: seen, not wanted" when the two differ.
template <class T>
inline void Expect(std::vector<std::string>& faults, const std::string& what, const T& seen, const T& wanted) {
    if (seen == wanted) return;
    std::ostringstream line;
    line << what << ": " << seen << ", not " << wanted;
    faults.push_back(line.str());
}

inline constexpr int32_t kBasket = 7602, kMarketStall = 44;
inline constexpr int kSetUpOk = 147;
inline constexpr uint32_t kBasketPrice = 150;

inline int CartCount(int32_t itemId) {
    int count = 0;
    for (const ITEM_INFO& item : g_session.m_cartList)
        if (std::atoi(item.m_itemName.c_str()) == itemId) count += item.m_num;
    return count;
}

// A point inside a window (x, y of the window), on the screen.
inline std::function<bool(int&, int&)> InWindow(int windowId, int x, int y) {
    return [windowId, x, y](int& sx, int& sy) {
        UIWindow* window = g_windowMgr.FindWindowById(windowId);
        if (!window || !window->m_show) return false;
        sx = x, sy = y;
        window->ClientToScreen(&sx, &sy);
        return true;
    };
}

// The cart comes with the map: the cart look and two baskets in it.
inline WalkStep TheCartComes() {
    return {"the cart comes", nullptr, [] { return g_session.m_cartType > 0 && CartCount(kBasket) == 2; }, nullptr,
            20000};
}

// The equipment window opened (Alt+Q) and its cart button, in sight once
// the cart came, pressed where it shows: the cart window opens.
inline WalkStep OpenTheCartFromTheEquipment() {
    return {"the cart from the equipment window",
            [](LoginWalk& walk) {
                walk.Then([] { g_windowMgr.OpenWindowById(window_ids::kEquipWnd); });
                walk.ClickOn([]() -> UIWindow* {
                    auto* equip = dynamic_cast<UIEquipWnd*>(g_windowMgr.FindWindowById(window_ids::kEquipWnd));
                    return equip ? equip->m_cartButton : nullptr;
                });
            },
            [] { return g_windowMgr.FindWindowById(window_ids::kCartWnd) != nullptr; },
            nullptr, 15000, 3000};
}

// Market Stall used as the skill tree's double-click uses it: the server
// opens the set-up for three rows, the cart's mirror beside it.
inline WalkStep UseMarketStall() {
    return {"use Market Stall",
            [](LoginWalk& walk) {
                walk.Then([] { UseSkillAsTheTreeDoes(kMarketStall); });
            },
            [] {
                return g_windowMgr.FindWindowById(window_ids::kVendingMakeWnd) &&
                       g_windowMgr.FindWindowById(window_ids::kVendingMirrorWnd);
            },
            [] {
                std::vector<std::string> faults;
                Expect(faults, "set-up rows", int(g_session.m_shopMakeSlotCount), 3);
                return faults;
            },
            15000, 5000};
}

// The baskets dragged from the mirror's first cell onto the set-up; the
// amount box takes the two, Enter.
inline WalkStep LayTheBaskets() {
    return {"lay the baskets",
            [](LoginWalk& walk) {
                walk.DragAt(InWindow(window_ids::kVendingMirrorWnd, 56, 33), InWindow(window_ids::kVendingMakeWnd, 120, 60));
                walk.Then([] {
                    if (UIWindow* box = g_windowMgr.FindWindowById(window_ids::kItemCountWnd))
                        for (UIWindow* child : box->m_children)
                            if (auto* edit = dynamic_cast<UIEditCtrl*>(child)) edit->SetText("");
                });
                walk.TypeText("2");
                walk.PressKey(platform::keys::kReturn);
            },
            [] { return g_session.GetShopMakeItemCount() == 1 && g_session.GetShopMakeAmount(1) == 2; },
            [] {
                std::vector<std::string> faults;
                Expect(faults, "rows", g_session.GetShopMakeItemCount(), 1);
                Expect(faults, "baskets on the row", int(g_session.GetShopMakeAmount(1)), 2);
                return faults;
            },
            15000, 6000};
}

inline UIMerchantShopMakeWnd* ShopSetUp() {
    return dynamic_cast<UIMerchantShopMakeWnd*>(g_windowMgr.FindWindowById(window_ids::kVendingMakeWnd));
}
inline UIEditCtrl* PriceBox() { return ShopSetUp() ? ShopSetUp()->m_priceEdit[0] : nullptr; }
inline UIEditCtrl* TitleBox() { return ShopSetUp() ? ShopSetUp()->m_titleEdit : nullptr; }

// The row's price box and the title box clicked and typed, then OK.
inline void PriceTitleAndOk(LoginWalk& walk) {
    for (const auto& [box, text] : {std::pair{&PriceBox, std::to_string(kBasketPrice)},
                                    std::pair{&TitleBox, std::string("Mill goods")}}) {
        walk.ClickOn([box = box] { return static_cast<UIWindow*>(box()); });
        walk.Then([box = box] {
            if (UIEditCtrl* edit = box()) edit->SetText("");
        });
        walk.TypeText(text);
    }
    walk.ClickWindow(window_ids::kVendingMakeWnd, kSetUpOk);
}

} // namespace market_stall
