// Cells of the attribute grid, the base jobs, the actor factory, effects
// launched at a target and skill attack ranges.
#include <cmath>
#include <memory>
#include <tuple>

#include "actors/player.h"
#include "actors/granny_game_actor.h"
#include "actors/npc.h"
#include "game/plain_test_actor.h"
#include "../effects/effect_probe.h"
#include "effects/classes/throw_item_effect.h"
#include "effects/classic/qvn_effect.h"
#include "effects/particles/particle.h"
#include "game/base_jobs.h"
#include "game/game_launch_effect.h"
#include "game_services_fixture.h"

using namespace gametest;

// Checks conversions between world positions and grid cells, job lookups, the choice of actor
// class, effects launched from one actor at another, and skill ranges. The cell tests rely on
// cells 5 units wide and a grid centred on the world origin, so the grid width decides where a
// cell lies. The effect tests make a probe or neighbour setup first, then two actors, and inspect
// what LaunchEffectToTarget left on the source. Session tables and lists filled by a test are
// emptied again, since they are shared.
TEST_F(GameServicesTest, ACellCentreGoesToTheWorldAndBackForEvenAndOddGrids) {
    // With 400 cells, cell 200 starts at 0 and its centre is 2.5. With 401 the grid's middle runs
    // through cell 200, so its centre is 0.
    for (auto [width, centre] : {std::pair{400, 2.5f}, std::pair{401, 0.0f}}) {
        SetGrid(width, width);
        float x = -1, z = -1;
        mode->CellToWorld(200, 200, x, z);
        EXPECT_FLOAT_EQ(x, centre) << width;
        EXPECT_FLOAT_EQ(z, centre) << width;
        int32_t cx = 0, cy = 0;
        mode->WorldToCell(x, z, cx, cy);
        EXPECT_EQ(cx, 200) << width;
        EXPECT_EQ(cy, 200) << width;
    }
}

TEST_F(GameServicesTest, APositionOnACellBorderBelongsToTheHigherCell) {
    int32_t cx = 0, cy = 0;
    mode->WorldToCell(5.0f, -5.0f, cx, cy);
    EXPECT_EQ(cx, 201);
    EXPECT_EQ(cy, 199);
    // Cells are found by rounding down, not toward zero: -5.001 / 5 is just below -1, which gives
    // -2 and cell 198.
    mode->WorldToCell(4.999f, -5.001f, cx, cy);
    EXPECT_EQ(cx, 200);
    EXPECT_EQ(cy, 198);
}

TEST_F(GameServicesTest, SixteenthsOfACellGoBothWays) {
    struct Case {
        int32_t width;
        float x;
        int32_t cell, sub;
    };
    // Width 401: the half grid is 200 whole cells, while a cell's world
    // corner keeps the half cell.
    for (const Case& c : {Case{400, 0.0f, 200, 0}, Case{400, 2.5f, 200, 8}, Case{400, -0.3125f, 199, 15},
                          Case{401, 0.0f, 200, 0}, Case{401, 4.6875f, 200, 15}}) {
        // A sixteenth is 5 / 16 = 0.3125 units, so 2.5 is sixteenth 8, and -0.3125 is the last
        // sixteenth, 15, of cell 199. For width 401, position 0 is still the start of cell 200
        // here, unlike the whole cell conversion.
        SetGrid(c.width, c.width);
        int32_t cx = 0, cy = 0, sx = -1, sy = -1;
        mode->WorldToCellFine(c.x, c.x, cx, cy, sx, sy);
        EXPECT_EQ(cx, c.cell) << c.width << " " << c.x;
        EXPECT_EQ(sx, c.sub) << c.width << " " << c.x;
        EXPECT_EQ(sy, c.sub) << c.width << " " << c.x;
    }
    SetGrid(400, 400);
    float x = 0, z = 0;
    // Cell 199 starts at -5, and 15 sixteenths add 4.6875, giving -0.3125.
    mode->CellFineToWorld(200, 199, 8, 15, x, z);
    EXPECT_FLOAT_EQ(x, 2.5f);
    EXPECT_FLOAT_EQ(z, -0.3125f);
}

TEST_F(GameServicesTest, ThePlayersCellAndTheCellRange) {
    mode->World()->CreatePlayer();
    ASSERT_NE(mode->World()->m_player, nullptr);
    // Positions 0 and 2 are the ground axes. Rounding down, -7 / 5 gives -2 and cell 198, and 12 /
    // 5 gives 2 and cell 202.
    mode->World()->m_player->m_position[0] = -7.0f;
    mode->World()->m_player->m_position[2] = 12.0f;
    int32_t cx = 0, cy = 0;
    mode->GetPlayerCell(cx, cy);
    EXPECT_EQ(cx, 198);
    EXPECT_EQ(cy, 202);

    // The range is inclusive and tested per axis, so a diagonal of 3 and 3 is within 3, while 4
    // along one axis is not.
    EXPECT_TRUE(CGameMode::IsWithinCellRange(10, 10, 13, 7, 3));
    EXPECT_FALSE(CGameMode::IsWithinCellRange(10, 10, 14, 10, 3));
    EXPECT_FALSE(CGameMode::IsWithinCellRange(10, 6, 10, 10, 3));
}

// Different grown jobs can share a base, such as 4045 and 4191 with 23. Jobs like 4047 and 4049
// have no earlier job here and come back unchanged.
TEST(BaseJob, GrownJobsGoBackToTheirFirstJob) {
    const std::pair<int32_t, int32_t> rows[] = {
        {4060, 7}, {4001, 0}, {4023, 0}, {4108, 17}, {4045, 23}, {4191, 23}, {4215, 24}, {4212, 25},
        {4101, 12}, {7, 7}, {4047, 4047}, {13, 13}, {21, 21}, {22, 22}, {4046, 4046}, {4049, 4049}, {0, 0}};
    for (auto [job, base] : rows) EXPECT_EQ(GetBaseJob(job), base) << job;
}

TEST_F(GameServicesTest, AModelJobGetsAModelActorAndOtherJobsASpriteActor) {
    // The job number is the index into this table, so it must reach past 1003. The ".gr2" ending
    // of the name selects the model actor.
    g_session.m_jobNameTable.resize(1100);
    g_session.m_jobNameTable[1002] = "slime_green";
    g_session.m_jobNameTable[1003] = "guardian_stone.gr2";
    std::unique_ptr<CGameActor> sprite(mode->CreateNpcActor(1002));
    std::unique_ptr<CGameActor> model(mode->CreateNpcActor(1003));
    // Cleared before the checks, so a failed assertion cannot leave the table filled. The model
    // actor must still give its name afterwards.
    g_session.m_jobNameTable.clear();
    EXPECT_NE(dynamic_cast<CNpc*>(sprite.get()), nullptr);
    EXPECT_EQ(dynamic_cast<C3dGrannyGameActor*>(sprite.get()), nullptr);
    auto* modelActor = dynamic_cast<C3dGrannyGameActor*>(model.get());
    ASSERT_NE(modelActor, nullptr);
    EXPECT_EQ(modelActor->ModelName(), "guardian_stone.gr2");
}

namespace {

// Two actors in a world of the actors' fake neighbours.
struct EffectActors {
    // The ids are the keys by which the tests find effects of the source and place the target in
    // the probe's scene.
    EffectActors() {
        source.m_id = 110;
        target.m_id = 220;
        target.m_position[0] = 40.0f;
    }
    NpcActorPlaceholder source, target;
};

} // namespace

TEST_F(GameServicesTest, NewStyleEffectsSpawnAtTheSourceWith539BringingIts980) {
    EffectProbeScope probes;
    CEffectMgr& effects = probes.Manager();
    EffectActors actors;
    actors.source.m_position[1] = -3.0f;
    probes.scene.owners[220] = C3dVector{40.0f, 0, 0};  // the target stands there

    EXPECT_TRUE(LaunchEffectToTarget(539, &actors.source, &actors.target, 7));
    EXPECT_TRUE(LaunchEffectToTarget(1005, &actors.source, &actors.target, -1));
    std::vector<std::tuple<int, int, int, int>> spawned;
    for (const CEffect* e : effects.m_ownerEffects[110])
        spawned.push_back({e->m_ownerId, e->m_effectId, e->m_targetId, e->m_launchValue});
    // The added 980 takes the same target and value as 539. A launch value of -1 is not stored;
    // 1005 reads back 1.
    EXPECT_EQ(spawned, (std::vector<std::tuple<int, int, int, int>>{
                           {110, 539, 220, 7}, {110, 980, 220, 7}, {110, 1005, 220, 1}}));
    EXPECT_FLOAT_EQ(effects.m_ownerEffects[110].front()->m_pos.y, -3.0f);
    EXPECT_FLOAT_EQ(effects.m_ownerEffects[110].front()->m_targetPos.x, 40.0f);

    EXPECT_FALSE(LaunchEffectToTarget(539, nullptr, &actors.target, 7));
    EXPECT_FALSE(LaunchEffectToTarget(539, &actors.source, nullptr, 7));
    // The count is still 3, so the two calls with a null actor spawned nothing.
    EXPECT_EQ(probes.log.spawnedIds.size(), 3u);
}

// The launcher's value is the effect's before it is built: a thrown
// bottle takes its colour from it (5 blue, 6 white and added; none: red).
TEST_F(GameServicesTest, TheLaunchersValueColoursTheThrownBottle) {
    EffectProbeScope probes(false);
    EffectActors actors;
    probes.scene.owners[220] = C3dVector{40.0f, 0, 0};
    struct Row {
        int id, value, red, green, blue, destBlend;
    };
    for (const Row row : {Row{299, 5, 135, 135, 255, 6}, Row{299, -1, 255, 135, 135, 6}, Row{914, 6, 255, 255, 255, 2}}) {
        SCOPED_TRACE(row.value);
        ASSERT_TRUE(LaunchEffectToTarget(row.id, &actors.source, &actors.target, row.value));
        auto* bottle = dynamic_cast<CThrowItemEffect*>(probes.Manager().FindOwnerEffect(110, row.id));
        ASSERT_NE(bottle, nullptr);
        ASSERT_FALSE(bottle->m_particles.empty());
        const CParticle& p = *bottle->m_particles[0];
        EXPECT_EQ(std::tuple(int(p.m_red), int(p.m_green), int(p.m_blue), p.m_destBlend),
                  std::tuple(row.red, row.green, row.blue, row.destBlend));
        // Effect 299 is launched in two rows; clearing makes the next lookup find the new bottle
        // instead of the previous one.
        probes.Manager().ClearEffects();
    }
}

TEST_F(GameServicesTest, AClassicEffectStartsOnTheSourceAndIsToldTheTargetAndValue) {
    actorNeighbours.effectOption = true;
    EffectActors actors;
    // The launches are told apart by order in the source's list: the first carries level 9, the
    // second got -1 and keeps level 0.
    ASSERT_TRUE(LaunchEffectToTarget(17, &actors.source, &actors.target, 9));
    ASSERT_TRUE(LaunchEffectToTarget(18, &actors.source, &actors.target, -1));
    ASSERT_EQ(actors.source.m_effects.size(), 2u);
    const auto& withValue = static_cast<const CQvnEffect&>(*actors.source.m_effects.front());
    EXPECT_FLOAT_EQ(withValue.m_targetPos.x, actors.target.m_position[0]);
    EXPECT_FLOAT_EQ(withValue.m_targetPos.z, actors.target.m_position[2]);
    EXPECT_EQ(withValue.m_level, 9);
    const auto& without = static_cast<const CQvnEffect&>(*actors.source.m_effects.back());
    EXPECT_FLOAT_EQ(without.m_targetPos.x, actors.target.m_position[0]);
    EXPECT_EQ(without.m_level, 0);

    actorNeighbours.hasWorld = false;  // the effect cannot live: nothing started
    EXPECT_FALSE(LaunchEffectToTarget(19, &actors.source, &actors.target, 9));
}

TEST_F(GameServicesTest, SkillRangesComeFromTheScriptAndTheSkillRecord) {
    // Skill 10000 has a range of 5 without a record, and a skill with no record gets 1. In neither
    // case is the script asked.
    EXPECT_EQ(mode->GetSkillAttackRange(10000, 3), 5);
    EXPECT_EQ(mode->GetSkillAttackRange(45, 3), 1);  // no record anywhere
    EXPECT_TRUE(names.rangeCalls.empty());

    SKILL_INFO owned;
    owned.m_skillId = 45;
    owned.m_level = 4;
    owned.m_attackRange = 9;
    g_session.m_skillList.push_back(owned);
    // The script leaves its results: base 1, nothing taken off.
    EXPECT_EQ(mode->GetSkillAttackRange(45, 3), 10);
    names.rangeAnswer = std::make_unique<std::pair<int, int>>(2, 5);
    EXPECT_EQ(mode->GetSkillAttackRange(45, 3), 6);  // 2 + (9 - 5)
    g_session.m_skillList.clear();

    // A skill the player lacks: the table's record at its own level.
    SKILL_INFO listed;
    listed.m_skillId = 46;
    listed.m_level = 2;
    listed.m_attackRange = 7;
    g_session.AddSkill(0, listed);
    EXPECT_EQ(mode->GetSkillAttackRange(46, 9), 4);  // 2 + (7 - 5)
    g_session.m_skillTreeTabs[0].clear();
    // The script is given the skill, the level used and the known level. For the owned skill the
    // requested 3 is passed on beside its level 4; for skill 46 the requested 9 is replaced by the
    // record's 2.
    EXPECT_EQ(names.rangeCalls, (std::vector<std::tuple<int, int, int>>{{45, 3, 4}, {45, 3, 4}, {46, 2, 2}}));
}
