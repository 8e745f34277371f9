// The thrown items (298 .. 989), the rotating item and cloud bands (984,
// 986, 1000), the blossoms (1013), the whirlwind kick (435), the song's
// light column (1059) and the poison cloud (1080) over the particle pools
// and the recording renderer: what Init builds, how the particles step and
// end, and what Render queues.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include "recording_effect_fixture.h"
#include "effects/classes/cherry_blossom_effect.h"
#include "effects/classes/cloud_kill_effect.h"
#include "effects/classes/rotate_item_effect.h"
#include "effects/classes/rotate_line_effect.h"
#include "effects/classes/storm_kick_effect.h"
#include "effects/classes/throw_item_effect.h"
#include "effects/classes/yersk_song_effect.h"
#include "effects/classic/tables/effect_lifetimes.h"
#include "effects/particles/particle.h"
#include "render/texture.h"

namespace {

constexpr int kThrower = 7;
constexpr int kTarget = 9;

std::string TextureName(const CParticle& p) { return p.m_texture ? p.m_texture->m_name : ""; }

bool MatrixIsFinite(const C3dMatrix& m)
{
    for (float v : m.m)
        if (!std::isfinite(v)) return false;
    return true;
}

class ThrownCloudEffectsTest : public EffectRecordingTest {
protected:
    void SetUp() override
    {
        EffectRecordingTest::SetUp();
        probes.scene.owners[kTarget] = C3dVector{50, 0, 0};
    }
    template <class T>
    T* Spawn(int id, int target = 0, int value = -1, int owner = kThrower)
    {
        return dynamic_cast<T*>(M().SpawnEffect(owner, id, 0, 0, 0, target, value));
    }
    // Steps the effect itself (as the manager does when it is in view).
    static void Steps(CEffect& e, int n)
    {
        for (int i = 0; i < n; ++i) e.Step(e.m_ownerId);
    }
};

// --- Thrown items ---

TEST_F(ThrownCloudEffectsTest, ThrownSetupsByIdTargetAndLaunchValue)
{
    struct Row {
        const char* name;
        int id, target, value;
        size_t particles;
        int red, green, blue, destBlend, lifetime;
        const char* texture;  // a part of the lead's picture name
    };
    const Row rows[] = {
        {"981 with a target: 8 groups of 4", 981, kTarget, -1, 32, 255, 200, 255, 6, 200, "_\xB5\xB6.bmp"},
        {"982: ten groups of coins", 982, kTarget, -1, 40, 255, 200, 0, 6, 200, "coin_a"},
        {"299 with 5: a blue bottle", 299, kTarget, 5, 4, 135, 135, 255, 6, 300, "\xBA\xF3\xC6\xF7"},
        {"299 with -1: a red one", 299, kTarget, -1, 4, 255, 135, 135, 6, 300, "\xBA\xF3\xC6\xF7"},
        {"299 with 1: red", 299, kTarget, 1, 4, 255, 135, 135, 6, 300, "\xBA\xF3\xC6\xF7"},
        {"914 with 6: white and added", 914, kTarget, 6, 4, 255, 255, 255, 2, 300, "\xC6\xF8\xC5\xBA"},
        {"308: the stone", 308, kTarget, -1, 4, 255, 255, 255, 6, 300, "\xB5\xB9.bmp"},
        {"298: the empty bottle", 298, kTarget, -1, 4, 135, 255, 135, 6, 300, "\xBA\xF3\xBA\xB4"},
        {"983 shows the kunai", 983, kTarget, -1, 4, 255, 200, 255, 6, 200, "_\xB5\xB6.bmp"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* e = Spawn<CThrowItemEffect>(row.id, row.target, row.value);
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(e->m_particles.size(), row.particles);
        const CParticle& lead = *e->m_particles[0];
        EXPECT_EQ(std::tuple(int(lead.m_red), int(lead.m_green), int(lead.m_blue), lead.m_destBlend),
                  std::tuple(row.red, row.green, row.blue, row.destBlend));
        EXPECT_EQ(e->m_lifetime, row.lifetime);
        EXPECT_NE(TextureName(lead).find(row.texture), std::string::npos) << TextureName(lead);
        M().ClearEffects();
    }
}

TEST_F(ThrownCloudEffectsTest, TheStarOfKunaiSpinsTheThrowerAndFliesOutWithoutATarget)
{
    probes.scene.rotations[kThrower] = 350.0f;
    auto* star = Spawn<CThrowItemEffect>(981, kTarget);
    ASSERT_NE(star, nullptr);
    // Group g leaves 45 g degrees after the target's heading (0: +x).
    for (int g = 0; g < 8; ++g) EXPECT_EQ(star->m_particles[size_t(g * 4)]->m_userData.i[1], 45 * g) << g;
    Steps(*star, 3);
    EXPECT_EQ(probes.scene.rotations[kThrower], float((350 + 3 * 45) % 360));
    M().ClearEffects();

    auto* loose = Spawn<CThrowItemEffect>(981);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->m_flightSteps, 6);
    // Group 2 aims 8 units along -x turned by 90 degrees.
    const CParticle& lead = *loose->m_particles[8];
    EXPECT_EQ(lead.m_userData.i[1], 270);
    Steps(*loose, 7);  // ages 0..6 move (7 / 6 is the first fraction past 1.05)
    const float flown = std::hypot(lead.m_offset.x, lead.m_offset.z);
    EXPECT_NEAR(flown, 10.5f, 1e-3);
    EXPECT_EQ(lead.m_alpha, 255);
    Steps(*loose, 1);
    EXPECT_NEAR(std::hypot(lead.m_offset.x, lead.m_offset.z), 10.5f, 1e-3);
    EXPECT_EQ(lead.m_alpha, 235);
}

TEST_F(ThrownCloudEffectsTest, ABottleFlies50UnitsInAnArcThenFadesWithItsCopies)
{
    auto* bottle = Spawn<CThrowItemEffect>(298, kTarget);
    ASSERT_NE(bottle, nullptr);
    const CParticle& lead = *bottle->m_particles[0];
    EXPECT_FLOAT_EQ(lead.m_speed, 2.0f);
    EXPECT_EQ(bottle->m_flightSteps, 26);
    Steps(*bottle, 14);  // ages 0..13
    // At age 13 the arc lifts it 30 units over the line, 8 up at the start.
    EXPECT_NEAR(lead.m_offset.x, 28.0f, 1e-3);
    EXPECT_NEAR(lead.m_matrix.m[10], -8.0f - 30.0f, 1e-3);
    // The copies run one, two and three steps ahead, fainter.
    std::vector<int> alphas;
    for (const CParticle* p : bottle->m_particles) alphas.push_back(p->m_alpha);
    EXPECT_EQ(alphas, (std::vector<int>{255, 105, 80, 55}));
    EXPECT_NEAR(bottle->m_particles[3]->m_offset.x, 34.0f, 1e-3);
    Steps(*bottle, 14);  // ages 14..27 still move
    EXPECT_NEAR(lead.m_offset.x, 56.0f, 1e-3);
    Steps(*bottle, 1);  // age 28: past the end
    EXPECT_NEAR(lead.m_offset.x, 56.0f, 1e-3);
    alphas.clear();
    for (const CParticle* p : bottle->m_particles) alphas.push_back(p->m_alpha);
    EXPECT_EQ(alphas, (std::vector<int>{235, 65, 20, 0}));
    // Ends by its lifetime, through the manager.
    for (int i = 0; i < 300; ++i) M().Process(), M().DeletePendingEffects();
    EXPECT_TRUE(M().m_ownerEffects[kThrower].empty());
}

TEST_F(ThrownCloudEffectsTest, FlasksWaitAndDrawNothingWhileTheyWait)
{
    struct Row {
        int id, delay;
    };
    for (const Row row : {Row{539, 5}, Row{980, 10}}) {
        SCOPED_TRACE(row.id);
        auto* flask = Spawn<CThrowItemEffect>(row.id, kTarget);
        ASSERT_NE(flask, nullptr);
        EXPECT_EQ(flask->m_startDelay, row.delay);
        const float startX = flask->m_particles[0]->m_offset.x;
        Steps(*flask, row.delay);
        EXPECT_EQ(flask->m_particles[0]->m_offset.x, startX);
        EXPECT_EQ(Drawn(*flask), 0u);
        Steps(*flask, 1);
        EXPECT_GT(flask->m_particles[0]->m_offset.x, startX);
        EXPECT_EQ(Drawn(*flask), 4u);
        M().ClearEffects();
    }
}

TEST_F(ThrownCloudEffectsTest, OrbsAreThrownOnePerEnergyOrbHeld)
{
    struct Row {
        const char* name;
        int kind, count;
        size_t particles;
        const char* texture;
    };
    const Row rows[] = {
        {"three fire orbs", 3, 3, 3, "effect\\FireOrb.bmp"},
        {"kind 7: no picture", 7, 2, 2, ""},
        {"no orb throws nothing", 1, 0, 0, ""},
        {"a negative count throws nothing", 1, -4, 0, ""},
        {"a count past 20 throws 20", 2, 500, 20, "effect\\StoneOrb.bmp"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        probes.scene.orbs[kThrower] = {row.kind, row.count};
        auto* orbs = Spawn<CThrowItemEffect>(989, kTarget);
        ASSERT_NE(orbs, nullptr);
        ASSERT_EQ(orbs->m_particles.size(), row.particles);
        for (const CParticle* p : orbs->m_particles) {
            EXPECT_EQ(p->m_index, 0);
            EXPECT_EQ(p->m_destBlend, 2);
            EXPECT_EQ(p->m_userData.i[1], 0);  // all on the one path
            EXPECT_EQ(TextureName(*p), row.texture);
        }
        EXPECT_EQ(orbs->m_arcHeight, 0.0f);
        M().ClearEffects();
    }
}

TEST_F(ThrownCloudEffectsTest, ATargetAtTheThrowerPutsNoNaNInAMatrix)
{
    probes.scene.owners[kTarget] = C3dVector{0, 0, 0};
    for (int id : {298, 308, 614, 989}) {
        SCOPED_TRACE(id);
        auto* e = Spawn<CThrowItemEffect>(id, kTarget);
        ASSERT_NE(e, nullptr);
        for (int i = 0; i < 30; ++i) {
            Steps(*e, 1);
            for (const CParticle* p : e->m_particles) ASSERT_TRUE(MatrixIsFinite(p->m_matrix));
        }
        // Arrived at once: it fades where it started.
        EXPECT_LT(e->m_particles[0]->m_alpha, 255);
        M().ClearEffects();
    }
}

// --- The rotating item and the cloud bands ---

TEST_F(ThrownCloudEffectsTest, TheRotatingItemTrailsItsCopiesAndSpinsItsOwner)
{
    probes.scene.rotations[kThrower] = 0;
    auto* item = Spawn<CRotateItemEffect>(984);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->m_particles.size(), 4u);
    Steps(*item, 5);  // the first five steps leave it still
    EXPECT_EQ(probes.scene.rotations[kThrower], 0.0f);
    EXPECT_TRUE(item->m_particles[0]->m_matrix.IsIdentity());
    Steps(*item, 1);
    std::vector<float> angles;
    std::vector<int> alphas;
    for (const CParticle* p : item->m_particles) angles.push_back(p->m_angle), alphas.push_back(p->m_alpha);
    EXPECT_EQ(angles, (std::vector<float>{18, 13, 8, 3}));
    EXPECT_EQ(alphas, (std::vector<int>{255, 105, 80, 55}));
    EXPECT_EQ(probes.scene.rotations[kThrower], 18.0f);
    EXPECT_NEAR(item->m_particles[0]->m_offset.x, 13.0f * CosDeg(18), 1e-4);
    EXPECT_FLOAT_EQ(item->m_particles[0]->m_offset.y, -8.0f);
    // A lead at 0 degrees: the copies stand at 355, 350, 345.
    item->m_particles[0]->m_angle = 342;
    Steps(*item, 1);
    angles.clear();
    for (const CParticle* p : item->m_particles) angles.push_back(p->m_angle);
    EXPECT_EQ(angles, (std::vector<float>{0, 355, 350, 345}));
    EXPECT_EQ(Drawn(*item), 4u);

    // Without its owner it still circles.
    probes.scene.owners.erase(kThrower);
    probes.scene.rotations.clear();
    const float before = item->m_particles[0]->m_angle;
    Steps(*item, 1);
    EXPECT_EQ(item->m_particles[0]->m_angle, before + 18);
}

TEST_F(ThrownCloudEffectsTest, CloudBandsBySmokeAndGlow)
{
    struct Row {
        int id;
        int red, green, blue, destBlend;
        float innerRadius;  // band 0
    };
    for (const Row row : {Row{986, 50, 50, 50, 6, 7}, Row{1000, 100, 100, 255, 2, 10}}) {
        SCOPED_TRACE(row.id);
        auto* bands = Spawn<CRotateLineEffect>(row.id);
        ASSERT_NE(bands, nullptr);
        ASSERT_EQ(bands->m_particles.size(), 84u);
        for (const CParticle* p : bands->m_particles) {
            EXPECT_EQ(std::tuple(int(p->m_red), int(p->m_green), int(p->m_blue), p->m_destBlend),
                      std::tuple(row.red, row.green, row.blue, row.destBlend));
            EXPECT_EQ(p->m_scale, row.innerRadius - float(p->m_state));
        }
        Steps(*bands, 1);
        EXPECT_EQ(Drawn(*bands), 80u);
        // Segment c of a band: 5 c degrees on, alpha rising by one a segment.
        const CParticle& seg3 = *bands->m_particles[3];
        EXPECT_EQ(seg3.m_angle, 20.0f);
        EXPECT_EQ(seg3.m_alpha, 54);
        EXPECT_EQ(seg3.m_userData.i[2], 30 + 3 * 4);
        Steps(*bands, 59);
        // The arc stops growing at 180.
        EXPECT_EQ(bands->m_particles[20]->m_userData.i[2], 180);
        // Ends by its lifetime (60 steps).
        EXPECT_FALSE(bands->IsOwnerValid());
        M().ClearEffects();
    }
}

// --- Blossoms ---

TEST_F(ThrownCloudEffectsTest, BlossomsFallShowAndDriftOverTheirSpawnPoint)
{
    auto* petals = Spawn<CCherryBlossomEffect>(1013);
    ASSERT_NE(petals, nullptr);
    ASSERT_EQ(petals->m_particles.size(), 16u);
    CParticle& p = *petals->m_particles[0];
    C3dVector& slot = petals->Slot(p);
    // Height 0: untouched by the drift on the first tick, full on the second.
    slot = C3dVector{0, 0, 0};
    p.m_userData.f[3] = 10, p.m_userData.f[5] = 12;  // angle 10, target 12
    p.m_userData.f[4] = 0, p.m_userData.f[6] = 0;    // angle 0, target 0
    petals->UpdateBlossom(p);
    EXPECT_EQ(p.m_alpha, 0);
    EXPECT_EQ(slot.x, 0.0f);
    EXPECT_FLOAT_EQ(slot.y, -0.15f);
    petals->UpdateBlossom(p);
    EXPECT_EQ(p.m_alpha, 255);
    EXPECT_EQ(p.m_userData.f[3], 13.0f);
    EXPECT_GE(p.m_userData.f[5], 0.0f);
    EXPECT_LE(p.m_userData.f[5], 9.0f);
    EXPECT_EQ(p.m_userData.f[4], -2.0f);
    EXPECT_EQ(p.m_userData.f[6], 359.0f);
    // The angle -2 is looked up as its own sine, not out of the table.
    EXPECT_FLOAT_EQ(slot.z, SinDeg(-2) * 0.15f);
    EXPECT_TRUE(MatrixIsFinite(p.m_matrix));
    // Below -30 a blossom starts again, unseen.
    slot.y = -30.5f;
    petals->UpdateBlossom(p);
    EXPECT_EQ(p.m_alpha, 0);
    EXPECT_GE(slot.y, -0.15f);

    // The owner moves; the blossoms stay where they were taken.
    probes.scene.owners[kThrower] = C3dVector{40, 0, 0};
    Steps(*petals, 3);
    for (const CParticle* b : petals->m_particles) EXPECT_EQ(b->m_pos.x, 0.0f);
    EXPECT_EQ(Drawn(*petals), 32u);  // each drawn twice
    // It lasts as long as its owner.
    EXPECT_TRUE(petals->IsOwnerValid());
    probes.scene.owners.erase(kThrower);
    EXPECT_FALSE(petals->IsOwnerValid());
}

// --- The whirlwind kick and the song's column ---

TEST_F(ThrownCloudEffectsTest, TheWhirlwindKicksFunnelCloudsAndWave)
{
    probes.scene.viewCenter = C3dVector{0, 0, 0};
    auto* kick = Spawn<CStormKickEffect>(435);
    ASSERT_NE(kick, nullptr);
    EXPECT_EQ(kick->m_stormParticles.size(), 10u);
    EXPECT_EQ(kick->m_cloudParticles.size(), 168u);
    EXPECT_EQ(kick->m_lifetime, 100);
    // At the player: the wave plays at the listener.
    ASSERT_EQ(probes.scene.waves.size(), 1u);
    EXPECT_EQ(probes.scene.waves[0].first, CStormKickEffect::kWave);
    EXPECT_EQ(std::tuple(probes.scene.waves[0].second.x, probes.scene.waves[0].second.z), std::tuple(0.0f, 0.0f));
    // The funnel's radii shrink from 40 to 18.4.
    const CParticle& bottom = *kick->m_stormParticles[9];
    EXPECT_NEAR(std::hypot(bottom.m_vertex[0].x, bottom.m_vertex[0].z), 18.4f, 1e-3);
    EXPECT_FLOAT_EQ(bottom.m_vertex[0].y, 5.0f * 9 - 51);
    Steps(*kick, 1);
    EXPECT_EQ(Drawn(*kick), 10u + 160u);
    // Step 0: sweep 33, one degree a segment: an arc spans 20 degrees.
    auto arcSpan = [&] {
        const CParticle& first = *kick->m_cloudParticles[0];
        const CParticle& last = *kick->m_cloudParticles[20];
        const int a0 = int(std::lround(std::atan2(first.m_vertex[3].z, first.m_vertex[3].x) * 180 / 3.14159265));
        const int a20 = int(std::lround(std::atan2(last.m_vertex[3].z, last.m_vertex[3].x) * 180 / 3.14159265));
        return ((a20 - a0) % 360 + 360) % 360;
    };
    EXPECT_EQ(kick->m_cloudParticles[0]->m_userData.i[2], 33);
    EXPECT_EQ(arcSpan(), 20);
    Steps(*kick, 49);  // steps 1..49
    EXPECT_EQ(kick->m_cloudParticles[0]->m_userData.i[2], 180);
    EXPECT_EQ(arcSpan(), 180);
    M().ClearEffects();

    // Away from the player: the wave is placed relative to the player.
    probes.scene.viewCenter = C3dVector{10, 0, 4};
    probes.scene.waves.clear();
    M().SpawnEffect(0, 435, 30, 0, -6, 0);
    ASSERT_EQ(probes.scene.waves.size(), 1u);
    EXPECT_EQ(std::tuple(probes.scene.waves[0].second.x, probes.scene.waves[0].second.z), std::tuple(20.0f, -10.0f));
}

TEST_F(ThrownCloudEffectsTest, TheSongsColumnRisesTurnsAndSinks)
{
    EXPECT_EQ(EffectLifetime(1059), CYerskSongEffect::kLifetime);
    auto* song = Spawn<CYerskSongEffect>(1059);
    ASSERT_NE(song, nullptr);
    ASSERT_EQ(song->m_particles.size(), 22u);
    // Segment 5 spans 72 to 90 degrees and shows u 4/21 .. 5/21.
    const CParticle& seg5 = *song->m_particles[5];
    EXPECT_NEAR(seg5.m_vertex[2].x, 2.5f * CosDeg(72), 1e-4);
    EXPECT_NEAR(seg5.m_vertex[3].z, 2.5f * SinDeg(90), 1e-4);
    EXPECT_NEAR(seg5.m_vertex[1].y, -120.0f, 1e-3);
    Steps(*song, 1);
    EXPECT_EQ(Drawn(*song), 22u);
    auto height = [&] { return song->m_particles[5]->m_userData.f[3] / 100.0f * 1.1f * 120.0f; };
    Steps(*song, 110);  // the step of age 110 ran
    EXPECT_NEAR(height(), 158.4f, 0.05f);
    Steps(*song, 30);
    EXPECT_NEAR(height(), 137.2f, 0.1f);
    Steps(*song, 1);
    EXPECT_NEAR(height(), 156.2f, 0.1f);
    EXPECT_NEAR(song->m_particles[5]->m_userData.f[3], 118.3f, 0.01f);
    Steps(*song, 120);  // through age 261
    EXPECT_GT(song->m_particles[5]->m_userData.f[3], 0.0f);
    Steps(*song, 1);
    EXPECT_EQ(song->m_particles[5]->m_userData.f[3], 0.0f);
    Steps(*song, 349 - 263);
    EXPECT_TRUE(song->IsOwnerValid());
    Steps(*song, 1);
    EXPECT_FALSE(song->IsOwnerValid());  // deleted instead of running age 350
}

// --- The poison cloud ---

TEST_F(ThrownCloudEffectsTest, ThePoisonCloudPuffsFadesAndStopsWithItsOwner)
{
    auto* cloud = Spawn<CCloudKillEffect>(1080);
    ASSERT_NE(cloud, nullptr);
    EXPECT_TRUE(cloud->m_puffParticles.empty());
    // Which steps make puffs and layers: a puff made in a step has been
    // stepped once by its end.
    auto newOnes = [](const std::vector<CSpriteParticle*>& list) {
        size_t n = 0;
        for (const CSpriteParticle* p : list) n += p->m_age == 1;
        return n;
    };
    std::vector<std::tuple<int, size_t, size_t>> made;
    for (int age = 0; age <= 45; ++age) {
        Steps(*cloud, 1);
        if (age == 0) {
            // The first puff rose 0.2375 .. 0.463125 in its first step.
            const float rise = -cloud->m_puffParticles[0]->m_drift.y;
            EXPECT_GE(rise, 0.2375f - 1e-5f);
            EXPECT_LE(rise, 0.463125f + 1e-5f);
            EXPECT_EQ(cloud->m_puffParticles[0]->m_alpha, 95);
        }
        for (int at : {0, 5, 9, 10, 18, 45})
            if (age == at) made.push_back({age, newOnes(cloud->m_puffParticles), newOnes(cloud->m_layerParticles)});
    }
    using Made = std::tuple<int, size_t, size_t>;
    EXPECT_EQ(made, (std::vector<Made>{{0, 1, 36}, {5, 1, 0}, {9, 0, 36}, {10, 1, 0}, {18, 0, 36}, {45, 1, 36}}));
    EXPECT_EQ(cloud->m_puffParticles.size(), 3u);  // ages 35, 40, 45: the older ones are freed

    // A puff's alphas climb to 254, halve at 8 and are 0 at 9 and 10; it is
    // freed after age 10.
    CSpriteParticle* puff = cloud->m_puffParticles.back();
    std::vector<int> alphas;
    for (int i = 0; i < 11; ++i) {
        Steps(*cloud, 1);
        alphas.push_back(puff->m_alpha);
    }
    EXPECT_EQ(alphas, (std::vector<int>{120, 145, 170, 195, 220, 245, 254, 127, 0, 0, 0}));

    // Culled: nothing ages; back in view it resumes.
    const int age = cloud->m_age;
    probes.scene.viewCenter = C3dVector{500, 0, 0};
    Steps(*cloud, 5);
    EXPECT_EQ(cloud->m_age, age);
    probes.scene.viewCenter = C3dVector{0, 0, 0};
    Steps(*cloud, 1);
    EXPECT_EQ(cloud->m_age, age + 1);
}

TEST_F(ThrownCloudEffectsTest, ACloudWhoseOwnerWentEndsFiftyStepsLater)
{
    M().SpawnEffect(kThrower, 1080, 0, 0, 0, 0);
    for (int i = 0; i < 100; ++i) M().Process(), M().DeletePendingEffects();
    auto* cloud = dynamic_cast<CCloudKillEffect*>(M().FindOwnerEffect(kThrower, 1080));
    ASSERT_NE(cloud, nullptr);
    ASSERT_EQ(cloud->m_age, 100);
    probes.scene.owners.erase(kThrower);
    M().Process(), M().DeletePendingEffects();  // the step of age 100 misses the owner
    EXPECT_FALSE(cloud->m_spawning);
    EXPECT_EQ(cloud->m_lifetime, 150);
    const size_t puffs = cloud->m_puffParticles.size();
    for (int i = 0; i < 4; ++i) M().Process();
    EXPECT_LE(cloud->m_puffParticles.size(), puffs);
    for (int i = 0; i < 45; ++i) M().Process(), M().DeletePendingEffects();
    EXPECT_EQ(cloud->m_age, 150);
    M().Process(), M().DeletePendingEffects();
    EXPECT_EQ(M().FindOwnerEffect(kThrower, 1080), nullptr);
}

} // namespace
