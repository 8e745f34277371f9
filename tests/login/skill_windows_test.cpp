// The small skill windows walked headless against the loopback servers
// (tools/testserver/char_scripts/zone-skill-windows.txt): a merchant of
// base level 41 with a cart uses Cart Revamp, and the cart choice offers
// two looks, one of which she clicks; the taming item and the collection
// skill, used on a monster, open their slot machines, which a click sets
// spinning and the server's answers stop and close.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_mode.h"
#include "game/mode_messages.h"
#include "loopback_run.h"
#include "session/session.h"
#include "shell/mode_mgr.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"
#include "walk_skill_use.h"
#include "windows/quest/skill_item_wnds.h"

namespace {

constexpr int32_t kCartRevamp = 154, kTameSkill = 10000, kCollectSkill = 40000, kToad = 110001;

CGameMode* Game() { return dynamic_cast<CGameMode*>(g_modeMgr.GetGameMode()); }

UIWindow* Child(int windowId, int childId) {
    UIWindow* window = g_windowMgr.FindWindowById(windowId);
    if (!window || !window->m_show) return nullptr;
    for (UIWindow* child : window->m_children)
        if (child->m_id == childId) return child;
    return nullptr;
}

WalkStep TheMerchantComes() {
    return {"the merchant with her cart", nullptr,
            [] { return g_session.m_cartType > 0 && g_session.m_level == 41 && g_session.m_jobLevel == 40; }, nullptr,
            20000};
}

// Cart Revamp used as the skill tree's double-click uses it: two looks.
WalkStep ChooseALook() {
    return {"the cart choice",
            [](LoginWalk& walk) {
                walk.Then([] { UseSkillAsTheTreeDoes(kCartRevamp); });
                walk.ClickOn([] { return Child(window_ids::kCartChoiceWnd, cart_looks::kFirstLookId + 1); });
            },
            [] { return !g_windowMgr.FindWindowById(window_ids::kCartChoiceWnd); }, nullptr, 15000, 5000};
}

// A slot machine opened on the toad and clicked in its middle: it closes
// itself once the answer has stopped it.
WalkStep PlayTheMachine(const char* name, int32_t skill, int windowId) {
    return {name,
            [skill, windowId](LoginWalk& walk) {
                walk.Then([skill] {
                    if (CGameMode* game = Game()) game->SendMsg(mode_msg::kSkillOnActor, skill, kToad);
                });
                walk.ClickOn([windowId] { return g_windowMgr.FindWindowById(windowId); });
            },
            [windowId] { return !g_windowMgr.FindWindowById(windowId); }, nullptr, 20000};
}

TEST(SkillWindows, CartLookAndSlotMachinesReachTheServer) {
    LoopbackRun run({.name = "skill-windows", .zoneScript = "zone-skill-windows.txt"});
    ASSERT_TRUE(run.Prepare());
    LoginWalkPlan plan;
    plan.account = "wenlow", plan.password = "harbourfog", plan.pin = "2468", plan.fixedStepsBeforeClose = 10;
    plan.giveUpAfterMs = 120000;
    plan.steps = {TheMerchantComes(), ChooseALook(),
                  PlayTheMachine("the taming machine", kTameSkill, window_ids::kPetTamingWnd),
                  PlayTheMachine("the collection machine", kCollectSkill, window_ids::kCollectionWnd)};
    const int code = run.RunClient(plan);
    ExpectWalkedWhole(run, plan.steps.size(), code);
    if (HasFatalFailure()) return;
    std::vector<std::vector<uint8_t>> look, tame, collect;
    for (const auto& p : run.Zone().AfterEntry()) {
        if (p.id == 0x01AF) look.push_back(p.bytes);
        if (p.id == 0x019F) tame.push_back(p.bytes);
        if (p.id == 0x08B5) collect.push_back(p.bytes);
    }
    // The second look, and the toad's id once for each machine.
    EXPECT_EQ(look, (std::vector<std::vector<uint8_t>>{{0xAF, 0x01, 2, 0}}));
    EXPECT_EQ(tame, (std::vector<std::vector<uint8_t>>{{0x9F, 0x01, 0xB1, 0xAD, 0x01, 0x00}}));
    EXPECT_EQ(collect, (std::vector<std::vector<uint8_t>>{{0xB5, 0x08, 0xB1, 0xAD, 0x01, 0x00}}));
    EXPECT_TRUE(run.Zone().Missing().empty());
}

} // namespace
