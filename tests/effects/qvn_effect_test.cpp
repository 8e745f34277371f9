// The classic effect object: following the master, the child list, the
// messages between effect, master and primitives, and launching.
#include <gtest/gtest.h>

#include "classic_fixture.h"
#include "effects/classic/tables/effect_lifetimes.h"
#include "effects/prim/prim_kinds.h"

namespace {

// Exercises the life of a classic effect through its messages, using fakes for the world and a
// master that counts what it is sent. Effects and primitives launched through the scope join a
// shared world list, and StepWorld is what processes them and removes those that have ended.
// Effect, master and children hold raw pointers to each other, so much of the checking is that
// whichever goes first clears the pointers to itself. Tests that delete an object by hand
// therefore take it out of the world list beforehand. The message tests at the end send numbers
// directly and read the fields they change.
class QvnEffectTest : public ::testing::Test {
protected:
    // Declared before the master, so the master is destroyed first, while the fakes of the scope
    // still exist.
    ClassicEffectScope scope;
    ProbeMaster master;
};

TEST_F(QvnEffectTest, LaunchedEffectFollowsItsMasterInTheWorld)
{
    // Set before the launch, because position and angle are expected on the effect right after it,
    // before any step.
    master.m_position[0] = 12;
    master.m_position[2] = -4;
    master.m_rotation = 90;
    CQvnEffect* effect = scope.Launch(master, 445);
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(scope.InWorld(effect));
    EXPECT_EQ(effect->m_master, &master);
    EXPECT_EQ(effect->m_effectId, 445);
    EXPECT_EQ(effect->m_lifetime, EffectLifetime(445));
    EXPECT_FLOAT_EQ(effect->m_pos.x, 12);
    EXPECT_FLOAT_EQ(effect->m_angleY, 90);
    // Processed directly rather than through StepWorld, so exactly one frame is counted.
    EXPECT_TRUE(effect->OnProcess());
    EXPECT_EQ(effect->m_frame, 1);
}

TEST_F(QvnEffectTest, DetachedEffectEndsAndTellsTheFormerMasterNothing)
{
    CQvnEffect* effect = scope.Launch(master, 445);
    master.SendMsg(&master, 109, 445);  // the master ends it: message 24, and it leaves the list
    EXPECT_EQ(effect->m_master, nullptr);
    EXPECT_FALSE(master.HasEffectObject(effect));
    // With no master left, the effect ends at its next step. From here its pointer may only be
    // compared, not followed.
    scope.actors.StepWorld();
    EXPECT_FALSE(scope.InWorld(effect));
    // Message 23 is what a master receives when its effect ends, as the next test shows; a
    // detached effect has nobody to send it to.
    EXPECT_EQ(master.Count(23), 0);
}

TEST_F(QvnEffectTest, EffectEndingAtItsLifetimeLeavesTheMastersList)
{
    CQvnEffect* effect = scope.Launch(master, 445);
    // Message 80 sets the lifetime to 2: the first step leaves the effect running and the second
    // ends it.
    effect->SendEffectMsg(nullptr, 80, 2);
    scope.actors.StepWorld();
    EXPECT_TRUE(master.HasEffectObject(effect));
    scope.actors.StepWorld();
    EXPECT_FALSE(scope.InWorld(effect));
    // Exactly one notice arrives, and the master's list is already empty, so it keeps no pointer
    // to the removed effect.
    EXPECT_EQ(master.Count(23), 1);
    EXPECT_TRUE(master.m_effects.empty());
}

TEST_F(QvnEffectTest, DestroyedEffectDetachesEachChildWhichEndsAtItsNextStep)
{
    CQvnEffect* effect = scope.Launch(master, 445);
    std::vector<CEffectPrim*> children;
    for (int i = 0; i < 3; ++i)
        children.push_back(effect->LaunchEffectPrim(prim_kind::kLifetimeOnly, float(i), 0, 0));
    EXPECT_EQ(effect->m_prims.size(), 3u);
    // Removed by hand first, because the StepWorld below would otherwise process a deleted effect.
    scope.actors.world.remove(effect);
    delete effect;
    for (CEffectPrim* child : children) {
        // A child outlives its effect by one step, so its owner pointer has to be null by then. It
        // stays in the world, which removes it at that step.
        EXPECT_EQ(child->m_owner, nullptr);
        EXPECT_TRUE(scope.InWorld(child));
    }
    scope.actors.StepWorld();
    for (CEffectPrim* child : children) EXPECT_FALSE(scope.InWorld(child));
}

TEST_F(QvnEffectTest, ChildDestroyedFirstLeavesTheChildList)
{
    CQvnEffect* effect = scope.Launch(master, 445);
    CEffectPrim* first = effect->LaunchEffectPrim(prim_kind::kLifetimeOnly, 0, 0, 0);
    CEffectPrim* second = effect->LaunchEffectPrim(prim_kind::kLifetimeOnly, 0, 0, 0);
    // Aimed at the child about to be deleted, to show that the effect clears this second pointer
    // as well as the list entry.
    effect->m_lastPrim = first;
    scope.actors.world.remove(first);
    delete first;  // sends (itself, 25, 0)
    EXPECT_EQ(effect->m_prims, std::list<CEffectPrim*>{second});
    EXPECT_EQ(effect->m_lastPrim, nullptr);
    // A sender that is no child changes nothing.
    int stranger = 0;
    // The sender is matched by address, so any object that is not a child will do; with a first
    // value of 0 only a matching child is dropped.
    effect->SendEffectMsg(&stranger, 25, 0);
    EXPECT_EQ(effect->m_prims.size(), 1u);
    // A non-zero first value detaches every child.
    effect->SendEffectMsg(nullptr, 25, 1);
    EXPECT_TRUE(effect->m_prims.empty());
    // The detached child is not deleted, so its fields can still be read here.
    EXPECT_EQ(second->m_owner, nullptr);
}

TEST_F(QvnEffectTest, LaunchedPrimitiveIsSetUpAtTheEffectAndAppended)
{
    CQvnEffect* effect = scope.Launch(master, 445);
    effect->m_pos = {5, -10, 7};
    CEffectPrim* prim = effect->LaunchEffectPrim(prim_kind::kSinkingStreak, 1, 2, 3);
    ASSERT_NE(prim, nullptr);
    EXPECT_EQ(prim->m_owner, effect);
    EXPECT_EQ(prim->m_kind, prim_kind::kSinkingStreak);
    EXPECT_FLOAT_EQ(prim->m_basePos.y, -10);
    // The launch offset is kept apart and not yet added: x is the effect's 5, not 5 + 1.
    EXPECT_FLOAT_EQ(prim->m_pos.x, 5);
    EXPECT_FLOAT_EQ(prim->m_offset.z, 3);
    EXPECT_EQ(scope.actors.world.back(), prim);
    EXPECT_EQ(effect->m_prims.back(), prim);
    // It starts with one texture, the blank one.
    ASSERT_EQ(prim->m_texList.size(), 1u);
    EXPECT_EQ(prim->TextureAt(0), &g_defaultTexture);
    // An index past the end or below zero gives the default texture instead of reading outside the
    // one-entry list.
    EXPECT_EQ(prim->TextureAt(5), &g_defaultTexture);
    EXPECT_EQ(prim->TextureAt(-1), &g_defaultTexture);
}

// Without a world the primitive is still handed back; the effect keeps it
// and deletes it when it goes.
TEST_F(QvnEffectTest, PrimitiveWithoutAWorldStaysWithTheEffect)
{
    CQvnEffect* effect = scope.Launch(master, 445);
    // Switched off only after the effect has joined the world, so just the primitive is refused.
    scope.actors.hasWorld = false;
    CEffectPrim* prim = effect->LaunchEffectPrim(prim_kind::kLifetimeOnly, 0, 0, 0);
    ASSERT_NE(prim, nullptr);
    prim->m_lifetime = 3;
    EXPECT_FALSE(scope.InWorld(prim));
    scope.actors.world.remove(effect);
    // The effect deletes the primitive here, since no world holds it; prim must not be used
    // afterwards.
    delete effect;
}

// One message 44 and the state expected after it. The second value selects a case only when the
// first is 0xFFFF or 0xFFFE; otherwise the first value is the level.
struct ValueCase {
    intptr_t p1, p2, p3;
    int level;
    int lifetime;        // -1: unchanged
    C3dVector position;  // m_pos afterwards
};

// The level is capped, so 70 becomes 50 while 7 stays 7. With 0xFFFF, m_pos receives a colour: 128
// gives 250, 150, 150. A selector may be known to one marker only: 243 sets a colour under 0xFFFF
// and changes nothing under 0xFFFE. Selector 243 also takes its third value, 100, as the lifetime.
TEST_F(QvnEffectTest, ValueMessageSetsLevelColourOrLifetime)
{
    const C3dVector start{1, 2, 3};
    const ValueCase cases[] = {
        {70, 0, 0, 50, -1, start},
        {7, 0, 0, 7, -1, start},
        {0xFFFF, 128, 0, 0, -1, {250, 150, 150}},
        {0xFFFF, 250, 0, 0, -1, {200, 200, 0}},
        {0xFFFF, 243, 100, 0, 100, {250, 250, 250}},
        {0xFFFF, 925, 0, 0, -1, {250, 250, 250}},
        {0xFFFF, 12, 0, 0, -1, start},
        {0xFFFE, 130, 0, 0, -1, {-2, -2, -2}},
        {0xFFFE, 243, 0, 0, -1, start},
    };
    for (const ValueCase& c : cases) {
        // A fresh effect without master or world for each case, so a level or colour from one case
        // cannot leak into the next.
        CQvnEffect effect;
        effect.m_pos = start;
        // A start value that no case sets, so an unchanged lifetime can be told from a written
        // one.
        effect.m_lifetime = 5;
        effect.SendEffectMsg(nullptr, 44, c.p1, c.p2, c.p3);
        SCOPED_TRACE(std::to_string(c.p1) + " " + std::to_string(c.p2));
        EXPECT_EQ(effect.m_level, c.level);
        EXPECT_EQ(effect.m_lifetime, c.lifetime == -1 ? 5 : c.lifetime);
        EXPECT_FLOAT_EQ(effect.m_pos.x, c.position.x);
        EXPECT_FLOAT_EQ(effect.m_pos.z, c.position.z);
    }
}

TEST_F(QvnEffectTest, TargetParametersAndLifetimeMessages)
{
    CQvnEffect effect;
    const C3dVector target{4, 5, 6}, direction{0, 1, 0};
    // The selector decides how the third value is read: for 1058 it is the address of a vector,
    // while for 243 in the table above it is a plain number. This message also sets the lifetime
    // to 20.
    effect.SendEffectMsg(nullptr, 44, 0xFFFF, 1058, reinterpret_cast<intptr_t>(&target));
    EXPECT_FLOAT_EQ(effect.m_targetPos.z, 6);
    EXPECT_EQ(effect.m_lifetime, 20);
    // Carries two addresses, target first and direction second. Each is handled on its own, so a
    // null target still lets the direction through.
    effect.SendEffectMsg(nullptr, 14, 0, reinterpret_cast<intptr_t>(&direction));
    EXPECT_FLOAT_EQ(effect.m_targetPos.z, 6);  // a null first vector keeps the target
    EXPECT_FLOAT_EQ(effect.m_targetDir.y, 1);
    const float params[4] = {1.5f, 2, 3, 4};
    // The receiver takes four floats from this address, so the array must hold at least four.
    effect.SendEffectMsg(nullptr, 46, reinterpret_cast<intptr_t>(params));
    EXPECT_FLOAT_EQ(effect.m_param[0], 1.5f);
    EXPECT_FLOAT_EQ(effect.m_param[3], 4);
    effect.SendEffectMsg(nullptr, 80, 33);
    EXPECT_EQ(effect.GetLifetime(), 33);
    effect.SendEffectMsg(nullptr, 99, 1, 2, 3);  // any other message changes nothing
    EXPECT_EQ(effect.GetLifetime(), 33);
}

TEST_F(QvnEffectTest, StateMessageReachesOnlyTheBoltsLastPrimitive)
{
    CQvnEffect* effect = scope.Launch(master, 735);
    // m_lastPrim is still null here, so the handler has to cope with having no primitive.
    effect->SendEffectMsg(nullptr, 143, 735, 9);  // nothing launched yet: nothing happens
    effect->m_lastPrim = effect->LaunchEffectPrim(prim_kind::kLifetimeOnly, 0, 0, 0);
    // The id 739 does not match this effect's 735, so the primitive's state stays 0.
    effect->SendEffectMsg(nullptr, 143, 739, 9);
    EXPECT_EQ(effect->m_lastPrim->m_state, 0);
    // The master forwards it to its effects of that id.
    master.SendMsg(&master, 143, 735, 9);
    EXPECT_EQ(effect->m_lastPrim->m_state, 9);
}

} // namespace
