// The top-level aura (200), its rising lights (976, 977), the energy orbs
// (228, 735..738, 1005) and the range markers (1007, 991) over
// the particle pools and the recording renderer: what Init builds, how the
// particles step and what Render queues.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "recording_effect_fixture.h"
#include "effects/classes/cell_range_effect.h"
#include "effects/classes/energy_orb_effect.h"
#include "effects/classes/level150_effect.h"
#include "effects/classes/level150_sub_effect.h"
#include "effects/classes/level99_effect.h"
#include "effects/classes/level99_orb2_effect.h"
#include "effects/classes/square_range_effect.h"
#include "effects/particles/particle.h"
#include "platform/core/project_rand.h"

namespace {

class AuraOrbEffectsTest : public EffectRecordingTest {
protected:
    void SetUp() override
    {
        EffectRecordingTest::SetUp();
        qv::SeedRand(11);
    }
    CEnergyOrbEffect* Orbs(int id, int count)
    {
        auto* orbs = dynamic_cast<CEnergyOrbEffect*>(M().SpawnEffect(7, id, 0, 0, 0, 0));
        if (orbs) orbs->SetOrbCount(count);
        return orbs;
    }
};

// Particles after Init (and the count) and quads one Render queues, per class.
TEST_F(AuraOrbEffectsTest, ParticlesAndQuadsPerClass)
{
    struct Row {
        const char* name;
        int id;
        int count;  // orbs given; -1 none
        size_t particles, quads;
    };
    const Row rows[] = {
        {"the aura: 2 discs and 3 rings of 22, the first of each ring not drawn", 200, -1, 2 + 66, 2 + 63},
        {"four fire orbs", 735, 4, 8, 8},
        {"228's thunder orbs", 228, 3, 6, 6},
        {"ten fog orbs", 1005, 10, 20, 20},
        {"an orb effect without a count", 736, -1, 0, 0},
        {"the rising lights, each drawn twice", 976, -1, 16, 32},
        {"the upturned frost lights", 977, -1, 16, 32},
        {"the highest aura: 8 ribbons of 22 and 4 discs", 978, -1, 176 + 4, 168 + 4},
        {"its yellow form", 1022, -1, 176 + 4, 168 + 4},
        {"its rings", 979, -1, 8, 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CEffect* e = M().SpawnEffect(7, row.id, 0, 0, 0, 0);
        ASSERT_NE(e, nullptr);
        size_t particles = 0;
        if (auto* aura = dynamic_cast<CLevel99Effect*>(e)) {
            particles = aura->m_glowParticles.size() + aura->m_ringParticles.size();
        } else if (auto* lights = dynamic_cast<CLevel99Orb1Effect*>(e)) {
            particles = lights->m_orbParticles.size();
        } else if (auto* high = dynamic_cast<CLevel150Effect*>(e)) {
            particles = high->m_ribbonParticles.size() + high->m_discParticles.size();
        } else if (auto* rings = dynamic_cast<CLevel150SubEffect*>(e)) {
            particles = rings->m_particles.size();
        } else {
            auto* orbs = dynamic_cast<CEnergyOrbEffect*>(e);
            ASSERT_NE(orbs, nullptr);
            if (row.count >= 0) orbs->SetOrbCount(row.count);
            particles = orbs->m_particles.size();
        }
        EXPECT_EQ(particles, row.particles);
        M().Process();
        EXPECT_EQ(Drawn(*e), row.quads);
        M().ClearEffects();
    }
}

TEST_F(AuraOrbEffectsTest, TheAuraSetsUpItsDiscsAndRibbons)
{
    auto* aura = dynamic_cast<CLevel99Effect*>(M().SpawnEffect(7, 200, 0, 0, 0, 0));
    ASSERT_NE(aura, nullptr);
    ASSERT_EQ(aura->m_ringParticles.size(), 66u);
    for (CParticle* glow : aura->m_glowParticles) {
        EXPECT_EQ(std::tuple(glow->m_alpha, glow->m_scale, glow->m_srcBlend, glow->m_destBlend, glow->m_renderFlags),
                  std::tuple(200, 9.0f, 5, 2, 5));
        EXPECT_EQ(std::tuple(glow->m_red, glow->m_green, glow->m_blue), std::tuple(255, 255, 255));
    }
    // Ring 1, segment 2: radius 4.1 at (15 x 2 + 90) degrees; its first
    // corners are the second segment's outer and inner points.
    CParticle& before = *aura->m_ringParticles[22 + 1];
    CParticle& seg = *aura->m_ringParticles[22 + 2];
    EXPECT_EQ(std::tuple(seg.m_state, seg.m_index, seg.m_alpha), std::tuple(1, 2, 120));
    EXPECT_EQ(std::tuple(seg.m_red, seg.m_green, seg.m_blue), std::tuple(100, 100, 255));
    EXPECT_NEAR(seg.m_vertex[3].x, 4.1f * CosDeg(120), 1e-4);
    EXPECT_NEAR(seg.m_vertex[3].z, 4.1f * SinDeg(120), 1e-4);
    EXPECT_NEAR(seg.m_vertex[3].y, 0.0f, 1e-6);
    const float width = SinDeg(18) * 13.0f;
    EXPECT_NEAR(seg.m_vertex[1].y, -SinDeg(50) * width, 1e-4);
    EXPECT_EQ(seg.m_vertex[0].x, before.m_vertex[1].x);
    EXPECT_EQ(seg.m_vertex[2].z, before.m_vertex[3].z);
    // The last segment's width is negative: its outer edge folds inward.
    CParticle& last = *aura->m_ringParticles[21];
    EXPECT_GT(last.m_vertex[1].y, 0.0f);

    // A step: ring k turns by k + 3 degrees, the discs breathe in opposite phase.
    M().Process();
    EXPECT_EQ(aura->m_ringParticles[0]->m_angle, 3.0f);
    EXPECT_EQ(aura->m_ringParticles[22]->m_angle, 94.0f);
    EXPECT_EQ(aura->m_ringParticles[44]->m_angle, 185.0f);
    EXPECT_EQ(aura->m_glowParticles[0]->m_userData.i[1], 3);
    EXPECT_EQ(aura->m_glowParticles[1]->m_userData.i[1], 183);
    const float grown = 9.0f + (SinDeg(3) + 1.0f) * 0.9f;
    const float* m = aura->m_glowParticles[0]->m_matrix.m;
    EXPECT_NEAR(std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]), grown, 1e-4);

    // 65 quads with their own additive blend, depth kept; the ring segments
    // span the texture's u once per ring.
    r->ClearRenderList();
    aura->Render();
    EXPECT_EQ(Queued(), 65u);
    ASSERT_EQ(r->m_presetList.size(), 65u);
    for (const CRenderPrim* prim : r->m_presetList) {
        EXPECT_NE(prim->m_vertices[0].z, 0.0f);
        EXPECT_EQ(std::tuple(prim->m_srcBlend, prim->m_destBlend), std::tuple(EffectBlend(5), EffectBlend(2)));
    }
    const CRenderPrim& second = *r->m_presetList[2 + 1];  // ring 0, segment 2
    EXPECT_FLOAT_EQ(second.m_vertices[0].tu, 1.0f / 21.0f);
    EXPECT_FLOAT_EQ(second.m_vertices[1].tu, 2.0f / 21.0f);
}

TEST_F(AuraOrbEffectsTest, SetColorKeepsTheChannelsGivenAsMinusOne)
{
    auto* aura = dynamic_cast<CLevel99Effect*>(M().SpawnEffect(7, 200, 0, 0, 0, 0));
    ASSERT_NE(aura, nullptr);
    aura->SetColor(-1, -1, 0);
    std::set<std::tuple<int, int, int>> colours;
    for (auto* list : {&aura->m_glowParticles, &aura->m_ringParticles})
        for (CParticle* p : *list) colours.insert({p->m_red, p->m_green, p->m_blue});
    EXPECT_EQ(colours, (std::set<std::tuple<int, int, int>>{{255, 255, 0}, {100, 100, 0}}));
}

// The manager's aura request: nothing for a null actor; spawned aura
// effects keep their own look (the actors' tests follow a real actor).
TEST_F(AuraOrbEffectsTest, TheAuraRequestWithoutAnActorDoesNothing)
{
    M().SpawnMaxLevelAura(nullptr, true, false);
    EXPECT_TRUE(M().m_ownerEffects.empty() || M().m_ownerEffects[0].empty());
    EXPECT_STREQ(CEffectMgr::kMaxLevelAuraTexture, "effect\\\xB9\xF8\xB0\xB3" "3.bmp");
}

TEST_F(AuraOrbEffectsTest, OrbCountsSpaceTheOrbsAndRebuildOnlyOnAChange)
{
    CEnergyOrbEffect* orbs = Orbs(735, 4);
    ASSERT_NE(orbs, nullptr);
    auto angles = [&] {
        std::vector<float> a;
        for (CParticle* p : orbs->m_particles)
            if (p->m_index == 0) a.push_back(p->m_angle);
        return a;
    };
    EXPECT_EQ(angles(), (std::vector<float>{0, 90, 180, 270}));
    for (int step = 0; step < 5; ++step) M().Process();
    const int faded = orbs->m_particles[0]->m_alpha;
    orbs->SetOrbCount(4);  // the same count: nothing changes
    EXPECT_EQ(orbs->m_particles[0]->m_alpha, faded);
    orbs->SetOrbCount(3);
    EXPECT_EQ(angles(), (std::vector<float>{0, 120, 240}));
    for (CParticle* p : orbs->m_particles) EXPECT_EQ(p->m_alpha, 0);
    orbs->SetOrbCount(7);
    EXPECT_EQ(angles(), (std::vector<float>{0, 51, 102, 153, 204, 255, 306}));
    EXPECT_EQ(orbs->m_particles.size(), 14u);
}

// A count from outside is held to 0..20; at 0 or below no orb is built.
TEST_F(AuraOrbEffectsTest, OrbCountsOutsideTheRangeAreHeld)
{
    const std::pair<int, size_t> rows[] = {{25, 40}, {1000000, 40}, {20, 40}, {0, 0}, {-3, 0}, {1, 2}};
    CEnergyOrbEffect* orbs = Orbs(737, 2);
    ASSERT_NE(orbs, nullptr);
    for (auto [count, particles] : rows) {
        orbs->SetOrbCount(count);
        EXPECT_EQ(orbs->m_particles.size(), particles) << count;
        EXPECT_GE(orbs->m_orbCount, 0);
        EXPECT_LE(orbs->m_orbCount, 20);
    }
}

TEST_F(AuraOrbEffectsTest, OrbLooksById)
{
    CEnergyOrbEffect* thunder = Orbs(228, 2);
    ASSERT_NE(thunder, nullptr);
    for (CParticle* p : thunder->m_particles) {
        if (p->m_index == 0)
            EXPECT_EQ(std::tuple(p->m_red, p->m_green, p->m_blue, p->m_destBlend), std::tuple(0, 0, 255, 6));
        else
            EXPECT_EQ(std::tuple(p->m_red, p->m_green, p->m_blue, p->m_destBlend), std::tuple(255, 255, 0, 2));
        EXPECT_EQ(p->m_scale, 0.8f);
    }
    M().ClearEffects();
    CEnergyOrbEffect* fog = Orbs(1005, 10);
    ASSERT_NE(fog, nullptr);
    for (CParticle* p : fog->m_particles) {
        EXPECT_EQ(std::tuple(p->m_scale, p->m_speed, p->m_destBlend), std::tuple(6.0f, 0.05f, 6));
        EXPECT_EQ(std::tuple(p->m_userData.f[3], p->m_userData.f[4], p->m_userData.f[5]),
                  std::tuple(4.0f, 0.0f, -8.0f));
    }
    const float start = fog->m_particles[2]->m_angle;
    M().Process();
    EXPECT_FLOAT_EQ(fog->m_particles[2]->m_angle, start + 0.25f);
}

// Alpha grows by one a step while the particle is 200 steps old or less.
TEST_F(AuraOrbEffectsTest, OrbsFadeInToAlpha201)
{
    CEnergyOrbEffect* orbs = Orbs(738, 1);
    ASSERT_NE(orbs, nullptr);
    for (int step = 0; step < 260; ++step) M().Process();
    for (CParticle* p : orbs->m_particles) EXPECT_EQ(p->m_alpha, 201);
}

// The rising lights start unseen 0 to 99 units below the actor, climb 0.15
// a step and show only above it; a drift angle chasing its target turns
// back near it, through negative angles too.
TEST_F(AuraOrbEffectsTest, RisingLightsStartUnseenAndWanderAboveTheActor)
{
    for (int id : {976, 977}) {
        SCOPED_TRACE(id);
        auto* lights = dynamic_cast<CLevel99Orb1Effect*>(M().SpawnEffect(7, id, 0, 0, 0, 0));
        ASSERT_NE(lights, nullptr);
        ASSERT_EQ(lights->m_orbParticles.size(), 16u);
        for (int slot = 0; slot < 16; ++slot) {
            EXPECT_EQ(lights->m_orbParticles[size_t(slot)]->m_alpha, 0);
            EXPECT_GE(lights->m_orbOffsets[slot].y, 0.0f);
            EXPECT_LT(lights->m_orbOffsets[slot].y, 100.0f);
        }
        const CParticle& first = *lights->m_orbParticles[0];
        if (id == 976) EXPECT_EQ(std::tuple(first.m_blue, first.m_red, first.m_scale), std::tuple(255, 80, 1.8f));
        else EXPECT_EQ(std::tuple(first.m_blue, first.m_red, first.m_scale), std::tuple(255, 255, 0.55f));
        M().ClearEffects();
    }

    auto* lights = dynamic_cast<CLevel99Orb1Effect*>(M().SpawnEffect(7, 976, 0, 0, 0, 0));
    ASSERT_NE(lights, nullptr);
    CParticle& orb = *lights->m_orbParticles[0];
    float* words = orb.m_userData.f;
    struct Row {
        const char* name;
        float y, driftX, targetX;
        float driftAfter, targetAfter;  // target -1: any other than the old one's side
        int alphaAfter;
        float xAfter;
    };
    const Row rows[] = {
        {"at the actor's height it neither wanders nor shows", 0.0f, 40, 200, 40, 200, 0, 0.0f},
        {"0 chasing 0 steps to -2 and turns to 359", -5.0f, 0, 0, -2, 359, 255, -SinDeg(2) * 0.15f},
        {"-2 chasing 359 climbs to 1", -5.0f, -2, 359, 1, 359, 255, SinDeg(1) * 0.15f},
        {"358 chasing 359 goes up to 361", -5.0f, 358, 359, 361, -1, 255, SinDeg(1) * 0.15f},
        {"above 20 units it fades", -25.0f, 100, 200, 103, 200, 251, SinDeg(103) * 0.15f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        lights->m_orbOffsets[0] = C3dVector{0, row.y, 0};
        words[CLevel99Orb1Effect::kDriftX] = row.driftX;
        words[CLevel99Orb1Effect::kTargetX] = row.targetX;
        orb.m_alpha = row.y < -20.0f ? 255 : 0;
        lights->StepOrb(orb, 20.0f);
        EXPECT_EQ(words[CLevel99Orb1Effect::kDriftX], row.driftAfter);
        if (row.targetAfter >= 0) EXPECT_EQ(words[CLevel99Orb1Effect::kTargetX], row.targetAfter);
        else EXPECT_LT(words[CLevel99Orb1Effect::kTargetX], 358.0f);
        EXPECT_EQ(orb.m_alpha, row.alphaAfter);
        EXPECT_FLOAT_EQ(lights->m_orbOffsets[0].x, row.xAfter);
        EXPECT_FLOAT_EQ(lights->m_orbOffsets[0].y, row.y - 0.15f);
    }
    // Past 30 units above it starts again, unseen, below the actor.
    lights->m_orbOffsets[0] = C3dVector{3, -30.5f, 1};
    orb.m_alpha = 40;
    lights->StepOrb(orb, 20.0f);
    EXPECT_EQ(orb.m_alpha, 0);
    EXPECT_GE(lights->m_orbOffsets[0].y, -0.15f);
    EXPECT_EQ(lights->m_orbOffsets[0].x, 0.0f);
}

// The highest aura is refused beside the top-level one only in its blue
// form; a ribbon segment's swing is held at 10 with its alpha gone; the
// later rows of rings wait as unit quads at the effect's position.
TEST_F(AuraOrbEffectsTest, HighestAuraRefusalSwingFloorAndDelayedRings)
{
    ASSERT_NE(M().SpawnEffect(7, 200, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(M().SpawnEffect(7, 978, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(M().SpawnEffect(7, 979, 0, 0, 0, 0), nullptr);
    auto* yellow = dynamic_cast<CLevel150Effect*>(M().SpawnEffect(7, 1022, 0, 0, 0, 0));
    auto* rings = dynamic_cast<CLevel150SubEffect*>(M().SpawnEffect(7, 1023, 0, 0, 0, 0));
    ASSERT_NE(yellow, nullptr);
    ASSERT_NE(rings, nullptr);
    const CParticle& seg = *yellow->m_ribbonParticles[5];
    EXPECT_EQ(std::tuple(seg.m_red, seg.m_green, seg.m_blue), std::tuple(255, 255, 100));
    EXPECT_EQ(seg.m_alpha, 180);  // alpha base 45 + 135 for ribbon 0
    EXPECT_EQ(yellow->m_ribbonParticles[22 * 4]->m_alpha, 160);  // the second call's base 25

    CParticle& held = *yellow->m_ribbonParticles[3];
    held.m_userData.i[1] = 10;
    held.m_alpha = 90;
    held.m_scale = 1.0f;  // growing: +10
    yellow->UpdateRibbon(held);
    EXPECT_EQ(std::tuple(held.m_userData.i[1], held.m_alpha), std::tuple(10, 10));
    held.m_scale = 3.6f;  // fading from a forced 0: it restarts
    held.m_userData.i[1] = 5;
    yellow->UpdateRibbon(held);
    EXPECT_EQ(std::tuple(held.m_userData.i[1], held.m_alpha, held.m_scale), std::tuple(74, 0, 2.87f));

    CParticle* lastRow = nullptr;
    for (CParticle* ring : rings->m_particles)
        if (ring->m_state == 3) lastRow = ring;
    ASSERT_NE(lastRow, nullptr);
    EXPECT_EQ(lastRow->m_age, -60);
    for (int step = 0; step < 61; ++step) M().Process();
    EXPECT_TRUE(lastRow->m_matrix.IsIdentity());
    M().Process();
    EXPECT_FALSE(lastRow->m_matrix.IsIdentity());
}

// Far from the view centre the effects neither step nor draw; an owner that
// goes ends them.
TEST_F(AuraOrbEffectsTest, CulledEffectsFreezeAndMissingOwnersEnd)
{
    auto* aura = dynamic_cast<CLevel99Effect*>(M().SpawnEffect(7, 200, 0, 0, 0, 0));
    CEnergyOrbEffect* orbs = Orbs(736, 3);
    auto* lights = dynamic_cast<CLevel99Orb1Effect*>(M().SpawnEffect(7, 977, 0, 0, 0, 0));
    ASSERT_NE(aura, nullptr);
    ASSERT_NE(orbs, nullptr);
    ASSERT_NE(lights, nullptr);
    const float depth = lights->m_orbOffsets[5].y;
    probes.scene.viewCenter = C3dVector{500, 0, 0};
    M().Process();
    EXPECT_EQ(aura->m_ringParticles[0]->m_angle, 0.0f);
    EXPECT_EQ(orbs->m_particles[0]->m_alpha, 0);
    EXPECT_EQ(lights->m_orbOffsets[5].y, depth);
    M().Render();
    EXPECT_EQ(Queued(), 0u);
    probes.scene.owners.clear();
    M().Process();
    EXPECT_TRUE(aura->m_isQueued);
    EXPECT_TRUE(orbs->m_isQueued);
    EXPECT_TRUE(lights->m_isQueued);
    M().DeletePendingEffects();
}

// Owners vanish mid-way through many steps of every class here (the
// sanitizers watch).
TEST_F(AuraOrbEffectsTest, SweepWithOwnersVanishing)
{
    for (int owner = 1; owner <= 6; ++owner) probes.scene.owners[owner] = C3dVector{float(owner), 0, 0};
    const int ids[] = {200, 976, 977, 978, 979, 1022, 1023, 228, 735, 736, 737, 738, 1005};
    for (int owner = 1; owner <= 6; ++owner)
        for (int id : ids)
            if (auto* orbs = dynamic_cast<CEnergyOrbEffect*>(M().SpawnEffect(owner, id, 0, 0, 0, 0)))
                orbs->SetOrbCount(owner * 3);
    for (int step = 0; step < 400; ++step) {
        if (step % 60 == 59) probes.scene.owners.erase(step / 60 + 1);
        M().Process();
        M().Render();
        r->ClearRenderList();
        M().DeletePendingEffects();
    }
    size_t live = 0;
    for (auto& [owner, list] : M().m_ownerEffects) live += list.size();
    EXPECT_EQ(live, 0u);
}

// The cell markers of a ground skill unit: one per cell of its range,
// the range held to 15 cells each way.
TEST_F(AuraOrbEffectsTest, CellMarkersCoverTheUnitsRange)
{
    const std::pair<int, size_t> rows[] = {{0, 1}, {2, 25}, {15, 961}, {16, 961}, {10000, 961}, {-4, 1}};
    for (auto [range, markers] : rows) {
        SCOPED_TRACE(range);
        probes.scene.areaRanges[7] = range;
        auto* cells = dynamic_cast<CCellRangeEffect*>(M().SpawnEffect(7, 1007, 0, 0, 0, 0));
        ASSERT_NE(cells, nullptr);
        EXPECT_EQ(cells->m_particles.size(), markers);
        M().ClearEffects();
    }
    probes.scene.areaRanges[7] = 2;
    auto* cells = dynamic_cast<CCellRangeEffect*>(M().SpawnEffect(7, 1007, 0, 0, 0, 0));
    ASSERT_NE(cells, nullptr);
    std::vector<std::pair<int, int>> order;
    for (CParticle* p : cells->m_particles) order.push_back({p->m_state, p->m_index});
    EXPECT_EQ(order.front(), std::make_pair(-2, -2));
    EXPECT_EQ(order[1], std::make_pair(-2, -1));  // row by row
    EXPECT_EQ(order.back(), std::make_pair(2, 2));
}

// Each marker stands 1.2 above the ground of its own cell; from its first
// draw it shows the caltrop texture, smaller, alpha-blended.
TEST_F(AuraOrbEffectsTest, CellMarkersStandOnSlopedGround)
{
    probes.scene.ground = [](float x, float z) { return 0.5f * x - 0.25f * z; };
    probes.scene.owners[7] = C3dVector{10, 0, 20};
    probes.scene.viewCenter = C3dVector{10, 0, 20};
    probes.scene.areaRanges[7] = 1;
    auto* cells = dynamic_cast<CCellRangeEffect*>(M().SpawnEffect(7, 1007, 10, 0, 20, 0));
    ASSERT_NE(cells, nullptr);
    ASSERT_EQ(cells->m_particles.size(), 9u);
    EXPECT_EQ(std::tuple(cells->m_particles[0]->m_scale, cells->m_particles[0]->m_destBlend), std::tuple(8.0f, 2));
    M().Process();
    for (CParticle* p : cells->m_particles) {
        const float x = 10.0f + 5.0f * float(p->m_index), z = 20.0f + 5.0f * float(p->m_state);
        EXPECT_FLOAT_EQ(p->m_pos.x, x);
        EXPECT_FLOAT_EQ(p->m_pos.z, z);
        EXPECT_FLOAT_EQ(p->m_pos.y, 0.5f * x - 0.25f * z - 1.2f);
        EXPECT_EQ(p->m_renderFlags, -1);
    }
    r->ClearRenderList();
    M().Render();
    EXPECT_EQ(Queued(), 9u);
    ASSERT_EQ(r->m_presetList.size(), 9u);  // every render flag set
    for (const CRenderPrim* prim : r->m_presetList)
        EXPECT_EQ(std::tuple(prim->m_srcBlend, prim->m_destBlend), std::tuple(EffectBlend(5), EffectBlend(6)));
    for (CParticle* p : cells->m_particles)
        EXPECT_EQ(std::tuple(p->m_scale, p->m_srcBlend, p->m_destBlend), std::tuple(2.5f, 5, 6));
}

TEST_F(AuraOrbEffectsTest, CellMarkersWithoutTheirUnitEndAtOnce)
{
    probes.scene.areaRanges[8] = 3;
    auto* cells = dynamic_cast<CCellRangeEffect*>(M().SpawnEffect(8, 1007, 0, 0, 0, 0));
    ASSERT_NE(cells, nullptr);
    EXPECT_TRUE(cells->m_particles.empty());
    M().Process();
    EXPECT_TRUE(cells->m_isQueued);
    M().DeletePendingEffects();
}

// The grey square lies flat for 300 unculled steps, whatever its spawner.
TEST_F(AuraOrbEffectsTest, TheSquareRangeLastsThreeHundredUnculledSteps)
{
    auto* square = dynamic_cast<CSquareRangeEffect*>(M().SpawnEffect(7, 991, 0, 0, 0, 0));
    ASSERT_NE(square, nullptr);
    ASSERT_EQ(square->m_particles.size(), 1u);
    const CParticle& p = *square->m_particles[0];
    EXPECT_EQ(std::tuple(p.m_red, p.m_green, p.m_blue, p.m_scale, p.m_destBlend, p.m_renderFlags),
              std::tuple(92, 92, 92, 17.5f, 6, 5));
    probes.scene.viewCenter = C3dVector{500, 0, 0};
    for (int step = 0; step < 50; ++step) M().Process();  // culled: its age stays
    probes.scene.viewCenter = C3dVector{};
    for (int step = 0; step < 300; ++step) M().Process();
    EXPECT_FALSE(square->m_isQueued);
    EXPECT_EQ(square->m_age, 300);
    M().Process();
    EXPECT_TRUE(square->m_isQueued);
    M().DeletePendingEffects();
}

} // namespace
