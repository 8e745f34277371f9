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
#include "local_world_steps.h"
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

using namespace world_steps;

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
