// A market stall walked headless against the loopback servers
// (tools/testserver/char_scripts/zone-cart.txt): the user enters with a
// cart of two Reed Baskets and the skill Market Stall, uses the skill,
// drags the baskets from the cart's mirror onto the shop set-up, types their price and the shop's title and
// presses OK. The server gets the skill's use and the shop's opening byte
// for byte, and answers with the user's shop list and the sign players
// nearby see; a buyer then takes both baskets, the shop closes itself and
// its sales log stands in its place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/game_mode.h"
#include "game/mode_messages.h"
#include "loopback_run.h"
#include "platform/window/keys.h"
#include "session/session.h"
#include "shell/mode_mgr.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_static_text.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_window.h"
#include "walk_skill_use.h"
#include "windows/hud/equip_wnd.h"
#include "windows/items/vending/my_shop_wnd.h"
#include "windows/items/vending/shop_log_wnd.h"
#include "windows/items/vending/shop_make_wnd.h"

namespace {

// A fault line "what: seen, not wanted" when the two differ.
template <class T>
void Expect(std::vector<std::string>& faults, const std::string& what, const T& seen, const T& wanted) {
    if (seen == wanted) return;
    std::ostringstream line;
    line << what << ": " << seen << ", not " << wanted;
    faults.push_back(line.str());
}

constexpr int32_t kBasket = 7602, kMarketStall = 44;
constexpr int kSetUpOk = 147;
constexpr uint32_t kBasketPrice = 150;

int CartCount(int32_t itemId) {
    int count = 0;
    for (const ITEM_INFO& item : g_session.m_cartList)
        if (std::atoi(item.m_itemName.c_str()) == itemId) count += item.m_num;
    return count;
}

// A point inside a window (x, y of the window), on the screen.
std::function<bool(int&, int&)> InWindow(int windowId, int x, int y) {
    return [windowId, x, y](int& sx, int& sy) {
        UIWindow* window = g_windowMgr.FindWindowById(windowId);
        if (!window || !window->m_show) return false;
        sx = x, sy = y;
        window->ClientToScreen(&sx, &sy);
        return true;
    };
}

// The cart comes with the map: the cart look and two baskets in it.
WalkStep TheCartComes() {
    return {"the cart comes", nullptr, [] { return g_session.m_cartType > 0 && CartCount(kBasket) == 2; }, nullptr,
            20000};
}

// The equipment window opened (Alt+Q) and its cart button, in sight once
// the cart came, pressed where it shows: the cart window opens.
WalkStep OpenTheCartFromTheEquipment() {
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
WalkStep UseMarketStall() {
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
WalkStep LayTheBaskets() {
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

UIMerchantShopMakeWnd* ShopSetUp() {
    return dynamic_cast<UIMerchantShopMakeWnd*>(g_windowMgr.FindWindowById(window_ids::kVendingMakeWnd));
}
UIEditCtrl* PriceBox() { return ShopSetUp() ? ShopSetUp()->m_priceEdit[0] : nullptr; }
UIEditCtrl* TitleBox() { return ShopSetUp() ? ShopSetUp()->m_titleEdit : nullptr; }

// The row's price box and the title box clicked and typed, then OK: the
// server opens the shop, its list the baskets at their price, and the
// set-up closes.
WalkStep OpenTheShop() {
    return {"open the shop",
            [](LoginWalk& walk) {
                for (const auto& [box, text] : {std::pair{&PriceBox, std::to_string(kBasketPrice)},
                                                std::pair{&TitleBox, std::string("Mill goods")}}) {
                    walk.ClickOn([box = box] { return static_cast<UIWindow*>(box()); });
                    walk.Then([box = box] {
                        if (UIEditCtrl* edit = box()) edit->SetText("");
                    });
                    walk.TypeText(text);
                }
                walk.ClickWindow(window_ids::kVendingMakeWnd, kSetUpOk);
            },
            [] {
                return !g_windowMgr.FindWindowById(window_ids::kVendingMakeWnd) && g_session.GetMyShopItemCount() == 1 &&
                       g_windowMgr.FindWindowById(window_ids::kVendingMyShopWnd);
            },
            [] {
                std::vector<std::string> faults;
                auto* shop = dynamic_cast<UIMerchantItemMyShopWnd*>(g_windowMgr.FindWindowById(window_ids::kVendingMyShopWnd));
                Expect(faults, "the own shop's title", shop && shop->m_titleText ? shop->m_titleText->m_fullText : "",
                       std::string("Shop : Mill goods"));
                const ITEM_INFO sold = g_session.GetMyShopItemAt(0);
                Expect(faults, "shop item", std::atoi(sold.m_itemName.c_str()), int(kBasket));
                Expect(faults, "baskets for sale", int(sold.m_num), 2);
                Expect(faults, "their price", int(sold.m_price), int(kBasketPrice));
                Expect(faults, "the shop's title", g_session.m_lastShopTitle, std::string("Mill goods"));
                return faults;
            },
            15000};
}

// The owner's shop window shows the shop under its title; the buyer takes
// one basket, then the last: the shop closes itself and the sales log
// stands where the shop window stood, a row a sale.
WalkStep WatchTheShopSellOut() {
    return {"the shop sells out",
            [](LoginWalk& walk) {
                walk.Then([] {
                    auto* shop = dynamic_cast<UIMerchantItemMyShopWnd*>(g_windowMgr.FindWindowById(window_ids::kVendingMyShopWnd));
                    if (shop) shop->Move(300, 240);
                });
            },
            [] {
                auto* log = dynamic_cast<UIMerchantItemLogWnd*>(g_windowMgr.FindWindowById(window_ids::kVendingLogWnd));
                return !g_windowMgr.FindWindowById(window_ids::kVendingMyShopWnd) && log && log->m_show &&
                       log->m_logList.size() == 2;
            },
            [] {
                std::vector<std::string> faults;
                auto* log = dynamic_cast<UIMerchantItemLogWnd*>(g_windowMgr.FindWindowById(window_ids::kVendingLogWnd));
                if (!log) return std::vector<std::string>{"no sales log"};
                Expect(faults, "log rows", int(log->m_logList.size()), 2);
                Expect(faults, "the log's place", std::to_string(log->m_x) + "," + std::to_string(log->m_y),
                       std::string("300,240"));
                for (const ITEM_INFO& row : log->m_itemList) {
                    Expect(faults, "a row's count", int(row.m_num), 1);
                    Expect(faults, "a row's price", int(row.m_price), int(kBasketPrice));
                }
                Expect(faults, "the shop list", g_session.GetMyShopItemCount(), 0);
                return faults;
            },
            20000};
}

// The cart on the sample map, Market Stall used, the baskets priced and
// the shop opened: the requests the server got, and the sign it sent.
TEST(MarketStall, SellsFromTheCart) {
    LoopbackRun run({.name = "market-stall", .zoneScript = "zone-cart.txt"});
    ASSERT_TRUE(run.Prepare());
    LoginWalkPlan plan;
    plan.account = "wenlow", plan.password = "harbourfog", plan.pin = "2468", plan.fixedStepsBeforeClose = 10;
    plan.giveUpAfterMs = 200000;
    plan.steps = {TheCartComes(), OpenTheCartFromTheEquipment(), UseMarketStall(), LayTheBaskets(), OpenTheShop(),
                  WatchTheShopSellOut()};
    const int code = run.RunClient(plan);
    ExpectWalkedWhole(run, plan.steps.size(), code);
    if (HasFatalFailure()) return;
    // The skill's use and the opening, byte for byte.
    std::vector<uint8_t> opening;
    bool stallUsed = false;
    for (const auto& p : run.Zone().AfterEntry()) {
        if (p.id == 0x08A1 && p.bytes.size() >= 6) stallUsed = stallUsed || (p.bytes[4] | p.bytes[5] << 8) == kMarketStall;
        if (p.id == 0x01B2) opening = p.bytes;
    }
    EXPECT_TRUE(stallUsed);
    std::vector<uint8_t> expected = {0xB2, 0x01, 93, 0};
    const std::string title = "Mill goods";
    expected.insert(expected.end(), title.begin(), title.end());
    expected.resize(4 + 80, 0);
    expected.push_back(1);  // open
    for (const uint32_t field : {1u, 2u}) expected.insert(expected.end(), {uint8_t(field), 0});
    for (int i = 0; i < 4; ++i) expected.push_back(uint8_t(kBasketPrice >> (8 * i)));
    EXPECT_EQ(opening, expected);
    // The sign the players nearby saw over her.
    EXPECT_EQ(run.Zone().LastShopSign(), "Mill goods");
    // Sold out, the shop closed itself: its close went out and the sign
    // came down.
    bool closed = false;
    for (const auto& p : run.Zone().AfterEntry()) closed = closed || p.id == 0x012E;
    EXPECT_TRUE(closed);
    EXPECT_EQ(run.Zone().ShopSign(), "");
    EXPECT_TRUE(run.Zone().Missing().empty());
}

} // namespace
