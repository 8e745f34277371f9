// The session's skill effects in the client: new-style effects go to the
// effect manager with the extra value as their target, and without a game
// mode or an actor nothing is launched and no actor is handed out.
#include <gtest/gtest.h>

#include "app/adapters/session/client_session_skill_effects.h"
#include "../../../effects/effect_probe.h"

namespace {

TEST(ClientSessionSkillEffects, NewStyleEffectsReachTheEffectManager)
{
    ClientSessionSkillEffects fx;
    EXPECT_FALSE(fx.HasEffectType(1024));  // no manager yet
    fx.SpawnEffect(7, 1024, 1, 2, 3, 9);
    EffectProbeScope effects;
    effects.scene.owners[7] = C3dVector{1, 2, 3};
    effects.scene.owners[9] = C3dVector{4, 5, 6};  // the target
    EXPECT_TRUE(fx.HasEffectType(1024));
    EXPECT_FALSE(fx.HasEffectType(5));
    fx.SpawnEffect(7, 1024, 1, 2, 3, 9);
    EXPECT_EQ(effects.log.spawnedIds, std::vector<int>{1024});
    const CEffect* spawned = CEffectMgr::GetInstance()->FindOwnerEffect(7, 1024);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->m_ownerId, 7);
    EXPECT_EQ(spawned->m_targetId, 9);
}

TEST(ClientSessionSkillEffects, WithoutAGameModeNothingIsLaunched)
{
    ClientSessionSkillEffects fx;
    EXPECT_EQ(fx.FindActor(7), nullptr);
    EXPECT_EQ(fx.Player(), nullptr);
    const float at[3] = {1, 2, 3};
    float out[3] = {};
    EXPECT_FALSE(fx.CellCentreNear(at, 1, 0, out));
    fx.LaunchEffectAtPos(50, at, 10);
    fx.LaunchArrowToPos(at, at, 18);
    fx.ShakeScreen();

    ClientSkillEffectActor none;
    EXPECT_EQ(none.EffectOwnerId(), 0);
    none.EffectPosition(out);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_FALSE(none.LaunchEffect(40));
    EXPECT_FALSE(none.HasEffect(40));
    none.SetLaunchedEffectLevel(3);  // no effect was launched: nothing to tell
    none.AimLaunchedEffectAt(at);
    EXPECT_FALSE(fx.LaunchEffectToTarget(40, none, none));
}

}  // namespace
