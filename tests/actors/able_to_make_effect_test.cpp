// Effect-launching objects: which ids launch with the effect option on and
// off, the player-only effect, the offset turned by the angle, and the
// effect messages (ended, beams, remove, query, forward, detach on
// destruction).
#include <gtest/gtest.h>

#include "actors/able_to_make_effect.h"
#include "../effects/effect_probe.h"
#include "effects/classic/qvn_effect.h"
#include "effects/classic/tables/effect_lifetimes.h"
#include "effects/prim/effect_prim.h"
#include "fake_actor_neighbours.h"

namespace {

class EffectLaunchTest : public ::testing::Test {
protected:
    FakeActorNeighbours m_neighbours;
    CAbleToMakeEffect m_object;
};

TEST_F(EffectLaunchTest, WhichIdsLaunch)
{
    struct Case {
        int id;
        bool optionOn;
        bool launched;
    };
    // Ids past the last classic effect pass the option but no classic
    // effect has them: refused.
    const Case cases[] = {{445, false, true}, {480, false, true}, {1072, false, true}, {10, false, false},
                          {10, true, true},   {60000, true, false}, {60001, true, false}, {-1, true, false},
                          {127, false, false}, {127, true, true},  {1084, true, true},  {1085, true, false}};
    for (const Case& c : cases) {
        m_neighbours.effectOption = c.optionOn;
        EXPECT_EQ(m_object.LaunchEffect(c.id, 0, 0, 0, 0) != nullptr, c.launched) << c.id << " " << c.optionOn;
    }
    EXPECT_EQ(m_object.m_effects.size(), 6u);
    EXPECT_EQ(m_neighbours.world.size(), 6u);
}

TEST_F(EffectLaunchTest, Effect127MarksTheObjectEvenWhenNotLaunched)
{
    m_neighbours.effectOption = false;
    EXPECT_EQ(m_object.m_extra[2], 0);
    EXPECT_EQ(m_object.LaunchEffect(127, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(m_object.m_extra[2], 1);
    EXPECT_EQ(m_object.m_extra[0], -1);
}

TEST_F(EffectLaunchTest, Effect166OnlyForPlayerCharacters)
{
    EXPECT_EQ(m_object.LaunchEffect(166, 0, 0, 0, 0), nullptr);
    m_object.m_isPc = 1;
    EXPECT_NE(m_object.LaunchEffect(166, 0, 0, 0, 0), nullptr);
}

TEST_F(EffectLaunchTest, OffsetTurnedByTheDegreesInTurn)
{
    auto* effect = static_cast<CQvnEffect*>(m_object.LaunchEffect(445, 10, 3, 0, 90.7f));
    ASSERT_NE(effect, nullptr);
    EXPECT_NEAR(effect->m_targetPos.x, 0.0f, 1e-4);
    EXPECT_FLOAT_EQ(effect->m_targetPos.y, 3.0f);
    EXPECT_NEAR(effect->m_targetPos.z, 10.0f, 1e-4);
    EXPECT_EQ(effect->m_master, &m_object);
    EXPECT_EQ(effect->GetType(), 445);
}

TEST_F(EffectLaunchTest, WithoutAWorldNothingIsKept)
{
    m_neighbours.hasWorld = false;
    EXPECT_EQ(m_object.LaunchEffect(445, 0, 0, 0, 0), nullptr);
    EXPECT_TRUE(m_object.m_effects.empty());
}

TEST_F(EffectLaunchTest, AnEndedEffectLeavesItsOwner)
{
    auto* effect = static_cast<CQvnEffect*>(m_object.LaunchEffect(445, 0, 0, 0, 0));
    m_object.m_beam2 = effect;
    for (int step = 0; step < EffectLifetime(445); ++step) m_neighbours.StepWorld();
    EXPECT_TRUE(m_neighbours.world.empty());
    EXPECT_TRUE(m_object.m_effects.empty());
    EXPECT_EQ(m_object.m_beam2, nullptr);

    // An unknown sender and no sender change nothing.
    auto* kept = static_cast<CQvnEffect*>(m_object.LaunchEffect(445, 0, 0, 0, 0));
    CGameObject stranger;
    m_object.SendMsg(&stranger, 23);
    m_object.SendMsg(nullptr, 23);
    EXPECT_TRUE(m_object.HasEffectObject(kept));
}

TEST_F(EffectLaunchTest, Beams)
{
    m_object.SendMsg(nullptr, 86, 445, 7);
    auto* second = static_cast<CQvnEffect*>(m_object.m_beam2);
    ASSERT_NE(second, nullptr);
    m_object.SendMsg(nullptr, 86, 445, 8);  // updated, not relaunched
    EXPECT_EQ(m_object.m_beam2, second);
    EXPECT_EQ(second->m_lifetime, 8);

    m_object.SendMsg(nullptr, 85, 446, 1);
    auto* first = static_cast<CQvnEffect*>(m_object.m_beam1);
    ASSERT_NE(first, nullptr);
    // A positive id while the beam exists removes one effect of that id and
    // launches the beam again.
    EXPECT_EQ(m_object.m_effects.size(), 2u);
    EXPECT_EQ(first->m_lifetime, 1);
    m_object.SendMsg(nullptr, 85, 446, 2);
    EXPECT_NE(m_object.m_beam1, first);
    EXPECT_EQ(first->m_master, nullptr);
    EXPECT_EQ(m_object.m_effects.size(), 2u);

    auto* current = static_cast<CQvnEffect*>(m_object.m_beam1);
    m_object.SendMsg(nullptr, 84);
    EXPECT_EQ(m_object.m_beam1, nullptr);
    EXPECT_EQ(current->m_master, nullptr);
    m_object.SendMsg(nullptr, 87);
    EXPECT_EQ(m_object.m_beam2, nullptr);
    EXPECT_TRUE(m_object.m_effects.empty());
}

TEST_F(EffectLaunchTest, RemoveQueryAndForward)
{
    EffectProbeScope effects;
    auto* a = static_cast<CQvnEffect*>(m_object.LaunchEffect(445, 0, 0, 0, 0));
    m_object.LaunchEffect(446, 0, 0, 0, 0);
    auto* c = static_cast<CQvnEffect*>(m_object.LaunchEffect(445, 0, 0, 0, 0));

    int queried = 446;
    m_object.SendMsg(nullptr, 120, reinterpret_cast<intptr_t>(&queried));
    EXPECT_EQ(queried, -1);
    queried = 999;
    m_object.SendMsg(nullptr, 120, reinterpret_cast<intptr_t>(&queried));
    EXPECT_EQ(queried, 999);

    m_object.SendMsg(&m_object, 109, 445);  // the manager knows no such type
    EXPECT_FALSE(m_object.HasEffectObject(a));
    EXPECT_TRUE(m_object.HasEffectObject(c));
    EXPECT_EQ(m_object.FindEffect(445), c);
    EXPECT_TRUE(effects.log.spawnedIds.empty());
}

// Message 143 reaches the last primitive of each effect of that id.
TEST_F(EffectLaunchTest, StateMessageForwardedToTheEffectsOfThatId)
{
    auto* a = static_cast<CQvnEffect*>(m_object.LaunchEffect(735, 0, 0, 0, 0));
    auto* b = static_cast<CQvnEffect*>(m_object.LaunchEffect(736, 0, 0, 0, 0));
    auto* c = static_cast<CQvnEffect*>(m_object.LaunchEffect(735, 0, 0, 0, 0));
    ASSERT_TRUE(a && b && c);
    CEffectPrim primA, primB, primC;
    a->m_lastPrim = &primA;
    b->m_lastPrim = &primB;
    c->m_lastPrim = &primC;
    m_object.SendMsg(nullptr, 143, 735, 5);
    EXPECT_EQ(primA.m_state, 5);
    EXPECT_EQ(primC.m_state, 5);
    EXPECT_EQ(primB.m_state, 0);
    m_neighbours.ClearWorld();
}

TEST_F(EffectLaunchTest, DestructionDetachesEveryEffect)
{
    CQvnEffect* effect = nullptr;
    {
        CAbleToMakeEffect owner;
        effect = static_cast<CQvnEffect*>(owner.LaunchEffect(445, 0, 0, 0, 0));
    }
    EXPECT_EQ(effect->m_master, nullptr);
    m_neighbours.ClearWorld();

    // The other way round: an effect deleted first leaves its owner.
    m_object.LaunchEffect(445, 0, 0, 0, 0);
    m_neighbours.ClearWorld();
    EXPECT_TRUE(m_object.m_effects.empty());
}

}  // namespace

namespace {

// An id of the effect manager's is made there, owned by the launcher, at
// its place; nothing classic is launched for it. The option still rules.
TEST_F(EffectLaunchTest, ManagerIdsSpawnThereOwnedByTheLauncher)
{
    EffectProbeScope effects;
    m_object.m_id = 77;
    m_object.m_position[0] = 12.0f;
    m_neighbours.effectOption = true;
    EXPECT_EQ(m_object.LaunchEffect(1024, 5, 0, 0, 0), nullptr);
    EXPECT_TRUE(m_object.m_effects.empty());
    EXPECT_TRUE(m_neighbours.world.empty());
    ASSERT_EQ(effects.log.spawnedIds, std::vector<int>{1024});
    const CEffect* spawned = effects.Manager().FindOwnerEffect(77, 1024);
    ASSERT_NE(spawned, nullptr);
    EXPECT_FLOAT_EQ(spawned->m_pos.x, 12.0f);

    m_neighbours.effectOption = false;
    EXPECT_EQ(m_object.LaunchEffect(1025, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(effects.log.spawnedIds.size(), 1u);
}

} // namespace
