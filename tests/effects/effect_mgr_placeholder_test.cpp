// The effect manager's stand-in over a long run: frames add nothing, the
// calls it keeps stay within their bound, and it says once that effects are
// not built.
#include <gtest/gtest.h>

#include "effects/effect_mgr_placeholder.h"
#include "shell/pending_routes.h"

namespace {

TEST(EffectMgrPlaceholder, KeepsABoundedTailOfCallsAndLogsOnce) {
    std::vector<std::string> log;
    SetPendingLog([&](const std::string& line) { log.push_back(line); });
    CEffectMgr effects;
    for (int frame = 0; frame < 1000; ++frame) {
        effects.Render();
        effects.SpawnEffect(7, frame, 0, 0, 0, 0);
    }
    effects.ClearEffects();
    SetPendingLog(nullptr);
    ASSERT_EQ(effects.m_calls.size(), CEffectMgr::kKeptCalls);
    EXPECT_EQ(effects.m_calls.back().kind, CEffectMgr::Call::Clear);
    EXPECT_EQ(effects.m_calls.front().effectId, 1000 - int(CEffectMgr::kKeptCalls) + 1);
    EXPECT_TRUE(effects.m_spawned.empty());  // no type is known
    EXPECT_EQ(log, std::vector<std::string>{"not built yet: effects (none is drawn)"});
}

} // namespace
