// The effect manager with probe effects: which spawns give an effect, when
// effects step, draw, end and are deleted, and the tool effects' registry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "effect_probe.h"
#include "platform/core/project_rand.h"

namespace {

class EffectMgrTest : public ::testing::Test {
protected:
    CEffectMgr& M() { return EffectProbeScope::Manager(); }
    ProbeEffect* Spawn(int owner, int id, float x = 0, float y = 0, float z = 0)
    {
        return static_cast<ProbeEffect*>(M().SpawnEffect(owner, id, x, y, z, 0));
    }
    // The frame as the client runs it: a step, the drawing, and the
    // deletion once the lists were drawn.
    void Frame()
    {
        M().Process();
        M().Render();
        M().DeletePendingEffects();
    }

    EffectProbeScope probes;
};

TEST_F(EffectMgrTest, SpawnTable)
{
    probes.scene.owners = {{7, {}}, {5, {}}};
    ProbeEffect* first = Spawn(7, 1024);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Spawn(7, 1024), first);  // one per owner and id
    EXPECT_EQ(first->m_ownerId, 7);
    EXPECT_EQ(first->m_effectId, 1024);
    EXPECT_NE(Spawn(0, 1024), Spawn(0, 1024));  // no owner: each spawn is its own
    EXPECT_EQ(M().m_ownerEffects[0].size(), 2u);

    ASSERT_NE(Spawn(7, 200), nullptr);
    EXPECT_EQ(Spawn(7, 978), nullptr);  // the level-150 aura beside the level-99 one
    EXPECT_EQ(Spawn(7, 979), nullptr);
    ASSERT_NE(Spawn(5, 978), nullptr);
    EXPECT_NE(Spawn(5, 200), nullptr);  // the other way round is allowed

    for (int id : {-1, 60001, 12345, 60000}) EXPECT_EQ(Spawn(7, id), nullptr) << id;
    EXPECT_EQ(probes.log.spawnedIds, (std::vector<int>{1024, 1024, 1024, 200, 978, 200}));
}

// Every id of the newer family is registered, and each one makes an effect
// of its class that steps, draws and ends: no class is left to build.
TEST(EffectTypes, EightyNineIdsEachMakingItsClass)
{
    CEffectMgr manager;
    EXPECT_TRUE(manager.m_isInitialized);
    EXPECT_EQ(manager.m_allocators.size(), 89u);
    size_t ids = 0;
    for (const EffectTypeRow& row : EffectTypeRows()) {
        ids += row.ids.size();
        for (int id : row.ids) {
            std::unique_ptr<CEffect> effect(manager.m_allocators.at(id)->Create());
            EXPECT_NE(effect, nullptr) << row.className << " " << id;
        }
    }
    EXPECT_EQ(ids, 89u);
    EXPECT_FALSE(manager.HasEffectType(43));
    EXPECT_TRUE(manager.HasEffectType(44));
}

TEST_F(EffectMgrTest, LifeTable)
{
    probes.scene.owners = {{7, C3dVector{10, 0, 0}}};
    // Spawned without a step: drawn once before its first step.
    ProbeEffect* owned = Spawn(7, 1024);
    M().Render();
    EXPECT_EQ(probes.log.lines, (std::vector<std::string>{"init 1", "draw 1"}));
    // It follows its owner.
    Frame();
    EXPECT_FLOAT_EQ(owned->m_pos.x, 10.0f);
    EXPECT_EQ(owned->m_age, 1);

    // The owner goes: queued in the next step, deleted after that frame.
    probes.scene.owners.clear();
    probes.log.lines.clear();
    M().Process();
    EXPECT_EQ(M().m_pendingEffects.size(), 1u);
    EXPECT_TRUE(M().m_ownerEffects[7].empty());
    M().Render();
    EXPECT_EQ(probes.log.deleted, 0);
    M().DeletePendingEffects();
    EXPECT_EQ(probes.log.lines, (std::vector<std::string>{"release 1", "delete 1"}));
}

TEST_F(EffectMgrTest, EachEffectIsDeletedOnce)
{
    // ClearEffects over effects already queued.
    Spawn(0, 1024);
    Spawn(3, 1024);
    M().RemoveEffect(3, 1024);
    M().RemoveEffect(3, 1024);  // nothing left to remove
    M().ClearEffects();
    EXPECT_EQ(probes.log.deleted, 2);
    EXPECT_TRUE(M().m_ownerEffects.empty());

    // An outside CheckRemove, then a step.
    ProbeEffect* ends = Spawn(0, 1024);
    EXPECT_FALSE(ends->CheckRemove());
    ends->m_ends = true;
    EXPECT_TRUE(ends->CheckRemove());
    EXPECT_TRUE(ends->CheckRemove());  // twice from outside: still one entry
    EXPECT_TRUE(M().m_ownerEffects[0].empty());
    M().Process();
    M().DeletePendingEffects();
    EXPECT_EQ(probes.log.deleted, 3);
    EXPECT_EQ(probes.log.Count("delete 3"), 1);
}

TEST_F(EffectMgrTest, DisplayOffAgesWithoutDrawing)
{
    probes.scene.displayOn = false;
    ProbeEffect* effect = Spawn(0, 1024);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(effect->m_age, 3);
    EXPECT_EQ(probes.log.Count("draw 1"), 0);
    EXPECT_EQ(probes.log.Count("step 1"), 3);
}

TEST_F(EffectMgrTest, FarEffectsAreCulledAndDoNotAge)
{
    probes.scene.viewCenter = C3dVector{5, 0, 0};
    ProbeEffect* edge = Spawn(0, 1024, 135.0f, 0, 0);    // 130.0 from the centre
    ProbeEffect* inside = Spawn(0, 1024, 5.0f, 0, -129.9f);  // 129.9
    Frame();
    Frame();
    EXPECT_TRUE(edge->m_isCulled);
    EXPECT_EQ(edge->m_age, 0);
    EXPECT_EQ(probes.log.Count("step 1") + probes.log.Count("draw 1"), 0);
    EXPECT_FALSE(inside->m_isCulled);
    EXPECT_EQ(inside->m_age, 2);
    EXPECT_EQ(probes.log.Count("draw 2"), 2);
}

TEST_F(EffectMgrTest, ToolEffectsByIndexForgetDeletedOnes)
{
    CEffect* a = Spawn(0, 974);
    CEffect* b = Spawn(0, 974);
    EXPECT_EQ(M().GetToolEffect(974, 0), a);
    EXPECT_EQ(M().GetToolEffect(974, 1), b);
    EXPECT_EQ(M().GetToolEffect(974, 2), nullptr);
    EXPECT_EQ(M().GetToolEffect(974, -1), nullptr);
    EXPECT_EQ(M().GetToolEffect(1025, 0), nullptr);
    Spawn(0, 1024);
    EXPECT_TRUE(M().m_toolEffects.count(1024) == 0);  // not a tool effect
    CEffect* animated = Spawn(0, 1073);
    EXPECT_EQ(M().GetToolEffect(1073, 0), animated);  // the animated emitter's setter reaches it

    M().RemoveEffect(0, 974);
    M().DeletePendingEffects();
    EXPECT_EQ(M().GetToolEffect(974, 0), nullptr);  // its slot is empty ...
    EXPECT_EQ(M().GetToolEffect(974, 1), b);        // ... and the others keep theirs
    EXPECT_EQ(M().GetToolEffect(974, 2), nullptr);
    M().ClearEffects();
    EXPECT_TRUE(M().m_toolEffects.empty());
}

TEST_F(EffectMgrTest, AnEffectSpawnedDuringAStepIsSteppedInIt)
{
    class Spawner final : public CEffect {
    public:
        Spawner() : CEffect(-1) {}
        void OnProcess() override
        {
            if (!m_spawned) m_spawned = CEffectMgr::GetInstance()->SpawnEffect(0, 1025, 0, 0, 0, 0);
        }
        CEffect* m_spawned = nullptr;
    };
    auto* spawner = new Spawner;
    M().AddOwnerEffect(0, spawner);
    M().Process();
    ASSERT_NE(spawner->m_spawned, nullptr);
    EXPECT_EQ(spawner->m_spawned->m_age, 1);
}

// Every id the server may name, on the real classes: nothing but null or a
// live effect comes back, 400 steps run with the owner vanishing half way
// (and an energy-orb thrower, a spinning owner), and the end with effects
// still live leaves nothing behind (the sanitizers watch).
TEST(EffectSweep, EveryIdOnTheRealClassesAndAnExitWithLiveEffects)
{
    std::vector<std::string> log;
    SetPendingLog([&](const std::string& line) { log.push_back(line); });
    {
        EffectProbeScope real(false);
        real.scene.owners = {{7, C3dVector{1, 2, 3}}};
        real.scene.rotations = {{7, 350.0f}};
        real.scene.orbs = {{7, {3, 5}}};
        std::vector<int> ids = {-1, 1500, 60000, 60001};
        for (int id = 0; id < 1500; ++id) ids.push_back(id);
        int made = 0;
        for (int id : ids) made += real.Manager().SpawnEffect(7, id, 0, 0, 0, 7) != nullptr;
        made += real.Manager().SpawnEffect(0, 44, 0, 0, 0, 0) != nullptr;
        // Every id for the owner (the blue highest-level aura and its rings
        // are refused beside the owner's top-level aura), and the smoke for
        // no owner as well.
        EXPECT_EQ(made, 89 - 2 + 1);
        for (int frame = 0; frame < 400; ++frame) {
            if (frame == 200) real.scene.owners.clear(), real.scene.rotations.clear(), real.scene.orbs.clear();
            real.Manager().Process();
            real.Manager().Render();
            real.Manager().DeletePendingEffects();
        }
    }
    SetPendingLog(nullptr);
    EXPECT_TRUE(log.empty());
}

TEST(EffectHelpers, RandomRangeAndAngles)
{
    qv::SeedRand(11);
    EXPECT_EQ(RandomRange(2, 2), 2.0f);
    std::set<int> tenths13, tenths53;
    for (int i = 0; i < 2000; ++i) {
        tenths13.insert(int(std::lround(RandomRange(1, 3) * 10)));
        tenths53.insert(int(std::lround(RandomRange(5, 3) * 10)));
    }
    EXPECT_EQ(tenths13.size(), 21u);
    EXPECT_EQ(*tenths13.begin(), 10);
    EXPECT_EQ(*tenths13.rbegin(), 30);
    EXPECT_EQ(*tenths53.begin(), 50);
    EXPECT_EQ(*tenths53.rbegin(), 70);

    const std::vector<std::tuple<float, float, float>> angles = {{0, 1, 90}, {0, -1, 270}, {-1, 0, 180}, {1, 0, 0}};
    for (const auto& [x, z, degrees] : angles) EXPECT_NEAR(AngleDeg(x, z), degrees, 0.001f) << x << "," << z;
    EXPECT_EQ(AngleDeg(0, 0), 0.0f);  // no direction
}

} // namespace
