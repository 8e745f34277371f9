// The particle emitters and their in-flight registry: how many particles a
// step emits, a particle's life from fade-in to landing, culling that waits
// for the last particle, the effect-tool parameter table, the smoke
// column's end, and the billboards they leave in the renderer's lists over
// the recording GPU.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../render/recording_fixture.h"
#include "effect_probe.h"
#include "effects/classes/animated_emitter_effect.h"
#include "effects/classes/emitter_effect.h"
#include "effects/particles/particle.h"
#include "platform/core/project_rand.h"

namespace {

class EmitterTest : public RecordingTest {
protected:
    void SetUp() override
    {
        RecordingTest::SetUp();
        BuildTrigTables();
        qv::SeedRand(11);
        r->SetSize(256, 256);
        probes.scene.camera = EffectCamera{r, &m_view, 0, 0};  // along +z from the origin
        probes.scene.viewCenter = C3dVector{0, 0, 60};
    }
    void TearDown() override { r->ClearRenderList(); }

    CEffectMgr& M() { return EffectProbeScope::Manager(); }
    template <class T = CEmitterEffect>
    T* Spawn(int id = CEmitterEffect::kEffectId, float z = 60)
    {
        return dynamic_cast<T*>(M().SpawnEffect(0, id, 0, 0, z, 0));
    }
    int InFlight(const CEmitterEffect& e) const { return e.m_registry.InUseCount(); }

    C3dMatrix m_view;
    EffectProbeScope probes{false};
};

TEST(ParticleRegistry, TakesTheFirstFreeAndCountsWhatIsInFlight)
{
    CParticleRegistry registry;
    EXPECT_EQ(registry.Take(), nullptr);  // empty
    CParticle a(0, 0, 0, 1), b(0, 0, 0, 1);
    CParticle* first = std::min(&a, &b);
    CParticle* second = std::max(&a, &b);
    registry.Add(second);
    registry.Add(first);
    registry.Add(first);  // held already
    EXPECT_EQ(registry.Size(), 2u);
    EXPECT_EQ(registry.Take(), first);  // by address
    EXPECT_EQ(registry.Take(), second);
    EXPECT_EQ(registry.Take(), nullptr);  // all in flight
    EXPECT_EQ(registry.InUseCount(), 2);
    registry.Release(first);
    registry.Release(first);  // landed already: no change
    CParticle stranger(0, 0, 0, 1);
    registry.Release(&stranger);
    EXPECT_EQ(registry.InUseCount(), 1);
    EXPECT_FALSE(registry.IsInUse(first));
    EXPECT_TRUE(registry.IsInUse(second));
    EXPECT_FALSE(registry.IsInUse(&stranger));
    registry.ResetAll();
    EXPECT_EQ(registry.InUseCount(), 0);
    EXPECT_EQ(registry.Size(), 2u);
    registry.Clear();
    EXPECT_EQ(registry.Size(), 0u);
    EXPECT_EQ(registry.Take(), nullptr);
}

// Rates of 20..100 a second give about one particle a step, never more than
// two; the animated emitter's 1..3 one every 20 to 60 steps.
TEST_F(EmitterTest, EmissionPerStepFollowsTheRate)
{
    struct Case {
        float rateMin, rateMax;
        double meanLow, meanHigh;
        int most;
    };
    for (const Case& c : {Case{20, 100, 0.9, 1.1, 2}, Case{1, 3, 1.0 / 60, 1.0 / 20, 1}}) {
        CEmitterEffect emitter;
        emitter.m_emitRateMin = c.rateMin;
        emitter.m_emitRateMax = c.rateMax;
        int total = 0, most = 0;
        for (int tick = 0; tick < 6000; ++tick) {
            const int n = emitter.EmissionCount();
            EXPECT_GE(n, 0);
            total += n;
            most = std::max(most, n);
        }
        const double mean = total / 6000.0;
        EXPECT_GE(mean, c.meanLow) << c.rateMin;
        EXPECT_LE(mean, c.meanHigh) << c.rateMin;
        EXPECT_LE(most, c.most) << c.rateMin;
    }
    CAnimatedEmitterEffect animated;
    EXPECT_EQ(std::tuple(animated.m_emitRateMin, animated.m_emitRateMax, animated.m_particleCount),
              std::tuple(1.0f, 3.0f, 4));
}

// A particle of life 1.0 fades in once (to 4), fades out from then on and
// lands at age 60; with one particle nothing else flies meanwhile.
TEST_F(EmitterTest, AOneSecondParticleRisesToFourAndLandsAtSixty)
{
    CEmitterEffect* e = Spawn();
    ASSERT_NE(e, nullptr);
    e->m_lifeMin = e->m_lifeMax = 1.0f;
    e->m_emitRateMin = e->m_emitRateMax = 120;  // two a step asked, one there
    e->SetParticleCount(1);
    ASSERT_EQ(e->m_particles.size(), 1u);
    CParticle& p = *e->m_particles[0];
    EXPECT_FALSE(e->m_registry.IsInUse(&p));

    M().Process();
    EXPECT_TRUE(e->m_registry.IsInUse(&p));
    EXPECT_EQ(p.m_alpha, 4);
    EXPECT_EQ(p.m_age, 1);
    M().Process();
    EXPECT_EQ(p.m_alpha, 0);
    for (int step = 3; step <= 60; ++step) M().Process();
    EXPECT_EQ(p.m_age, 60);
    EXPECT_TRUE(e->m_registry.IsInUse(&p));
    M().Process();  // at age 60 it lands
    EXPECT_FALSE(e->m_registry.IsInUse(&p));
    M().Process();  // and is emitted again
    EXPECT_TRUE(e->m_registry.IsInUse(&p));
    EXPECT_EQ(p.m_age, 1);
}

TEST_F(EmitterTest, DefaultsGiveTheStartRanges)
{
    CEmitterEffect* e = Spawn();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->m_particles.size(), 40u);
    EXPECT_EQ(InFlight(*e), 0);  // all start out of flight
    for (CParticle* p : e->m_particles) {
        EXPECT_GE(p->m_velocity.y, 2.0f);
        EXPECT_LE(p->m_velocity.y, 5.0f + 1e-5f);
        EXPECT_GE(p->m_offset.x, 1.0f - 1e-5f);
        EXPECT_LE(p->m_offset.x, 3.0f + 1e-5f);
        EXPECT_GE(p->m_offset.y, -12.0f - 1e-5f);
        EXPECT_LE(p->m_offset.y, -8.0f + 1e-5f);
        EXPECT_GE(p->m_life, 5.0f - 1e-5f);
        EXPECT_LE(p->m_life, 10.0f + 1e-5f);
        EXPECT_EQ(p->m_alpha, 0);
        EXPECT_EQ(std::tuple(p->m_srcBlend, p->m_destBlend), std::tuple(5, 2));
        EXPECT_EQ(p->m_speed, 1.0f);
    }
}

// Far from the view centre the emitter stops emitting, and is culled only
// once its last particle has landed; back near, it emits again.
TEST_F(EmitterTest, CullingWaitsForTheLastParticleInFlight)
{
    CEmitterEffect* e = Spawn();
    ASSERT_NE(e, nullptr);
    e->m_lifeMin = e->m_lifeMax = 1.0f;
    for (int step = 0; step < 30; ++step) M().Process();
    const int flying = InFlight(*e);
    ASSERT_GT(flying, 0);
    probes.scene.viewCenter = C3dVector{0, 0, 60 + CEffect::kViewRange};
    M().Process();
    EXPECT_TRUE(e->m_stopEmission);
    EXPECT_FALSE(e->m_isCulled);
    EXPECT_LE(InFlight(*e), flying);  // nothing new
    int steps = 1;
    while (InFlight(*e) > 0 && steps < 200) {
        EXPECT_FALSE(e->m_isCulled);
        M().Process();
        ++steps;
    }
    EXPECT_EQ(InFlight(*e), 0);
    EXPECT_LE(steps, 62);  // the last one emitted lands within its second
    M().Process();
    EXPECT_TRUE(e->m_isCulled);
    const int age = e->m_age;
    M().Process();
    EXPECT_EQ(e->m_age, age);  // a culled effect does not age

    probes.scene.viewCenter = C3dVector{0, 0, 60};
    for (int step = 0; step < 10; ++step) M().Process();
    EXPECT_FALSE(e->m_isCulled);
    EXPECT_GT(InFlight(*e), 0);
}

// The effect-tool table, as SetEmitterInfo hands its parameters over.
TEST_F(EmitterTest, TheEffectToolParameterTable)
{
    CEmitterEffect* e = Spawn();
    ASSERT_NE(e, nullptr);
    e->SetEmitterInfo(6, {300, -7, 12.9, 1e12}, "");
    EXPECT_EQ(std::tuple(e->m_particleRed, e->m_particleGreen, e->m_particleBlue, e->m_particleAlpha),
              std::tuple(255, -7, 12, 255));
    e->SetEmitterInfo(6, {std::nan(""), -1e12, 0, 0}, "");
    EXPECT_EQ(std::tuple(e->m_particleRed, e->m_particleGreen), std::tuple(0, INT32_MIN));
    e->SetEmitterInfo(1, {1, 2, 3}, "");
    e->SetEmitterInfo(5, {4, 5, 6}, "");
    e->SetEmitterInfo(7, {10, 11}, "");
    e->SetEmitterInfo(12, {6.7}, "");
    e->SetEmitterInfo(13, {-1}, "");
    e->SetEmitterInfo(43, {0.5}, "");  // truncates to 0
    e->SetEmitterInfo(10, {}, "spark.bmp");
    EXPECT_EQ(std::tuple(e->m_velocityMin.x, e->m_velocityMin.z, e->m_spread.y), std::tuple(1.0f, 3.0f, 5.0f));
    EXPECT_EQ(std::tuple(e->m_emitRateMin, e->m_emitRateMax), std::tuple(10.0f, 11.0f));
    EXPECT_EQ(std::tuple(e->m_particleSrcBlend, e->m_particleDestBlend, e->m_keepDepth), std::tuple(6, -1, false));
    EXPECT_EQ(e->m_textureName, "spark.bmp");
    e->SetEmitterInfo(4, {7, 8, 9}, "");
    EXPECT_EQ(e->m_pos.y, 8.0f);
    // Too few numbers, or a parameter the table does not have: nothing.
    e->SetEmitterInfo(3, {1, 2}, "");
    e->SetEmitterInfo(99, {1, 2, 3, 4}, "");
    e->SetEmitterInfo(-1, {1, 2, 3, 4}, "");
    EXPECT_EQ(e->m_acceleration.y, -2.0f);

    // The speed reaches every particle.
    e->SetEmitterInfo(11, {2.5}, "");
    for (CParticle* p : e->m_particles) EXPECT_EQ(p->m_speed, 2.5f);

    // The count: the current one keeps the particles; another rebuilds them
    // out of flight; the data's count is held to 0..500.
    for (int step = 0; step < 20; ++step) M().Process();
    ASSERT_GT(InFlight(*e), 0);
    const std::vector<CParticle*> before = e->m_particles;
    e->SetEmitterInfo(14, {40.9}, "");
    EXPECT_EQ(e->m_particles, before);
    EXPECT_GT(InFlight(*e), 0);
    e->SetEmitterInfo(14, {12}, "");
    EXPECT_EQ(e->m_particles.size(), 12u);
    EXPECT_EQ(InFlight(*e), 0);
    e->SetEmitterInfo(14, {1e9}, "");
    EXPECT_EQ(e->m_particleCount, CEmitterEffect::kMaxParticleCount);
    EXPECT_EQ(e->m_particles.size(), 500u);
    e->SetEmitterInfo(14, {-3}, "");
    EXPECT_EQ(e->m_particleCount, 0);
    EXPECT_TRUE(e->m_particles.empty());
    // No particles: nothing flies, and the emitter does not end for it.
    for (int step = 0; step < 5; ++step) M().Process();
    EXPECT_EQ(InFlight(*e), 0);
    EXPECT_FALSE(e->m_isQueued);
    EXPECT_TRUE(e->IsOwnerValid());
}

// Parameter 0 restarts every particle at alpha 0; which are in flight stays.
TEST_F(EmitterTest, ApplyParamsRestartsWithoutLanding)
{
    CEmitterEffect* e = Spawn();
    ASSERT_NE(e, nullptr);
    for (int step = 0; step < 20; ++step) M().Process();
    std::vector<bool> flying;
    for (CParticle* p : e->m_particles) flying.push_back(e->m_registry.IsInUse(p));
    ASSERT_GT(InFlight(*e), 0);
    e->SetEmitterInfo(0, {}, "");
    for (size_t i = 0; i < e->m_particles.size(); ++i) {
        EXPECT_EQ(e->m_particles[i]->m_alpha, 0);
        EXPECT_EQ(e->m_particles[i]->m_age, 0);
        EXPECT_EQ(e->m_registry.IsInUse(e->m_particles[i]), flying[i]);
    }
}

// The smoke column's settings, and its end after 1250 steps.
TEST_F(EmitterTest, TheSmokeColumnEndsAfterItsMaximumAge)
{
    CEmitterEffect* e = Spawn();
    ASSERT_NE(e, nullptr);
    MakeSmokeColumn(*e);
    EXPECT_EQ(e->m_particles.size(), 30u);
    EXPECT_EQ(std::tuple(e->m_particleBlue, e->m_particleAlpha, e->m_maxAge), std::tuple(100, 100, 1250));
    for (CParticle* p : e->m_particles) {
        EXPECT_EQ(p->m_speed, 3.0f);
        EXPECT_EQ(p->m_scale, 30.0f);
    }
    for (int step = 0; step < 1251; ++step) M().Process();
    EXPECT_EQ(e->m_age, 1251);
    EXPECT_FALSE(e->m_isQueued);
    M().Process();  // older than its maximum: it ends
    EXPECT_TRUE(e->m_isQueued);
    M().DeletePendingEffects();
    EXPECT_TRUE(M().m_ownerEffects[0].empty());
}

TEST_F(EmitterTest, TheAnimatedEmitterKeepsFourParticlesOfTwoSets)
{
    auto* e = Spawn<CAnimatedEmitterEffect>(CAnimatedEmitterEffect::kEffectId);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->m_particles.size(), 4u);
    EXPECT_EQ(e->m_textureSets[1][3], "EFFECT\\plazma_a.bmp");
    for (CParticle* p : e->m_particles) {
        const float set = p->m_userData.f[3];
        EXPECT_TRUE(set == 0.0f || set == 1.0f);
        EXPECT_EQ(p->m_offset.y, -10.0f);  // no spread
        EXPECT_GE(p->m_scale, 10.0f);
    }
    for (int step = 0; step < 600; ++step) M().Process();
    EXPECT_LE(InFlight(*e), 4);
    EXPECT_GT(InFlight(*e), 0);
}

// Every particle, in flight or not, is a camera-facing square of half-size
// m_scale centred on its position, with the emitter's blend factors.
TEST_F(EmitterTest, BillboardsInTheRenderersLists)
{
    CEmitterEffect* e = Spawn();
    ASSERT_NE(e, nullptr);
    e->m_velocityMin = e->m_velocityMax = C3dVector{0, 0, 0};
    e->m_acceleration = C3dVector{0, 0, 0};
    e->m_spread = C3dVector{0, 0, 0};
    e->m_scaleMin = e->m_scaleMax = 4;
    e->m_keepDepth = true;
    e->SetParticleCount(3);
    e->m_emitRateMin = e->m_emitRateMax = 120;
    for (int step = 0; step < 40; ++step) M().Process();
    ASSERT_EQ(InFlight(*e), 3);
    M().Render();
    ASSERT_EQ(r->m_presetList.size(), 3u);
    for (CRenderPrim* prim : r->m_presetList) {
        const auto* quad = static_cast<CRenderQuad*>(prim);
        const D3DTLVERTEX* v = quad->m_quadVertices;
        float sx = 0, sy = 0, rhw = 0;
        // The unit quad stands one unit behind the particle's position.
        r->ProjectPoint(C3dVector{0, -10, 61}, m_view, &sx, &sy, &rhw);
        EXPECT_NEAR((v[0].x + v[3].x) / 2, sx, 0.01f);
        EXPECT_NEAR((v[0].y + v[3].y) / 2, sy, 0.01f);
        float ex = 0, ey = 0, erhw = 0;
        r->ProjectPoint(C3dVector{4, -10, 61}, m_view, &ex, &ey, &erhw);
        EXPECT_NEAR(v[1].x - v[0].x, 2 * (ex - sx), 0.01f);  // a square of half-size 4
        EXPECT_NEAR(std::fabs(v[2].y - v[0].y), 2 * (ex - sx), 0.01f);
        EXPECT_GT(v[0].z, 0.0f);  // depth kept
        const uint32_t alpha = v[0].diffuse >> 24;  // fading in by 4.25 a step, truncated each time
        EXPECT_GT(alpha, 0u);
        EXPECT_EQ(alpha % 4, 0u);
        EXPECT_EQ(quad->m_srcBlend, RenderBlend::SrcAlpha);
        EXPECT_EQ(quad->m_destBlend, RenderBlend::One);
    }
    ASSERT_TRUE(r->DrawScene());
    int quads = 0;
    for (const auto& call : gpu->m_calls)
        quads += call.kind == platform::RecordingGpu::CallKind::Draw && call.vertices.size() == 4;
    EXPECT_EQ(quads, 3);
}

} // namespace
