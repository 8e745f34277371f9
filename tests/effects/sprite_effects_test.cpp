// The sprite-particle effects: the single sprite animation (990) and the
// scattered petals (1002), over writer-made sprite files and the recording
// renderer.
#include <gtest/gtest.h>

#include <set>

#include "../render/recording_fixture.h"
#include "effect_probe.h"
#include "no_sprite_images.h"
#include "effects/classes/scatter_effect.h"
#include "effects/classes/sprite_effect.h"
#include "effects/particles/particle.h"
#include "files/file_error.h"
#include "files/formats/act_res.h"
#include "files/formats/spr_res.h"
#include "platform/core/project_rand.h"
#include "writer_sprite_pair.h"

namespace {

using Bytes = std::vector<uint8_t>;

// One 4 x 4 image; one action of two motions, each one layer of it.
Bytes Sprite() { return WriterSpriteBytes(); }
Bytes Action() { return WriterActionBytes(); }

void Quiet(const std::string&) {}

class SpriteEffectsTest : public RecordingTest {
protected:
    void SetUp() override
    {
        RecordingTest::SetUp();
        BuildTrigTables();
        qv::SeedRand(5);
        m_previous = SetFileErrorHandler(&Quiet);
        r->SetSize(256, 256);
        const Bytes spr = Sprite();
        ASSERT_TRUE(m_sprite.LoadFromMemory(spr.data(), spr.size(), "sprite.spr"));
        const Bytes act = Action();
        ASSERT_TRUE(m_action.ReadFrom(act.data(), act.size(), "sprite.act"));
        probes.scene.res = {{CSpriteEffect::kSprite, &m_sprite}, {CSpriteEffect::kAction, &m_action},
                            {CScatterEffect::kSprite, &m_sprite}, {CScatterEffect::kAction, &m_action}};
        probes.scene.camera = EffectCamera{r, &m_view, 0, 0};
        probes.scene.viewCenter = C3dVector{0, 0, 60};
    }
    void TearDown() override
    {
        SetFileErrorHandler(m_previous);
        r->ClearRenderList();
    }
    CEffectMgr& M() { return EffectProbeScope::Manager(); }
    size_t Queued() const
    {
        return r->m_blendList.size() + r->m_addList.size() + r->m_presetList.size() + r->m_lateBlendList.size() +
               r->m_lateAddList.size() + r->m_earlyBlendList.size() + r->m_earlyAddList.size() + r->m_opaqueList.size();
    }

    C3dMatrix m_view;
    CSprRes m_sprite;
    NoSpriteImages m_images;
    CActRes m_action{m_images};
    FileErrorHandler m_previous = nullptr;
    // Goes before the sprite files: the pools' particles still hold them.
    EffectProbeScope probes{false};
};

// The sprite animation follows its owner, draws its layers with their own
// colours and lives 100 steps.
TEST_F(SpriteEffectsTest, TheSpriteAnimationFollowsItsOwnerForAHundredSteps)
{
    probes.scene.owners = {{7, C3dVector{1, 0, 60}}};
    auto* e = dynamic_cast<CSpriteEffect*>(M().SpawnEffect(7, CSpriteEffect::kEffectId, 1, 0, 60, 0));
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->m_particles.size(), 1u);
    CSpriteParticle& p = *e->m_particles[0];
    EXPECT_EQ(std::tuple(p.m_renderFlags, p.m_index, p.m_type, p.m_kind), std::tuple(0x200, 1, 990, 1));
    EXPECT_TRUE(p.m_flags & CSpriteParticle::kLayerColours);
    EXPECT_EQ(std::tuple(p.m_scale, p.m_motionDelay), std::tuple(1.5f, 4.0f));
    EXPECT_EQ(m_sprite.m_lockCount.load(), 1);

    probes.scene.owners[7] = C3dVector{2, 0, 60};
    M().Process();
    EXPECT_EQ(p.m_pos.x, 2.0f);
    EXPECT_EQ(p.m_age, 1);
    M().Render();
    EXPECT_EQ(Queued(), 1u);
    EXPECT_EQ(p.m_alpha, 200);  // the layer's own
    r->ClearRenderList();

    for (int step = 1; step < CSpriteEffect::kLifetime; ++step) M().Process();
    EXPECT_FALSE(e->m_isQueued);
    M().Process();  // 100 steps done
    EXPECT_TRUE(e->m_isQueued);
    M().DeletePendingEffects();
    EXPECT_EQ(m_sprite.m_lockCount.load(), 0);  // the particle let its files go
}

// Fifty petals of scales 22/70 .. 27/70 falling 0.3, 0.45 or 0.6 a step
// along their own headings, fading by 3 a step; the effect lives 300 steps.
TEST_F(SpriteEffectsTest, PetalsScatterFallAndFade)
{
    auto* e = dynamic_cast<CScatterEffect*>(M().SpawnEffect(0, CScatterEffect::kEffectId, 0, 0, 60, 0));
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->m_particles.size(), 50u);
    std::set<int> scales;
    std::set<float> falls;
    for (CSpriteParticle* petal : e->m_particles) {
        scales.insert(int(petal->m_scale * 70.0f + 0.5f));
        falls.insert(petal->m_motionDelay);
        EXPECT_EQ(petal->m_alpha, 250);
        EXPECT_EQ(petal->m_renderFlags, 1);
    }
    for (int s : scales) {
        EXPECT_GE(s, 22);
        EXPECT_LE(s, 27);
    }
    EXPECT_GT(scales.size(), 3u);
    EXPECT_EQ(falls, (std::set<float>{2 * 0.15f, 3 * 0.15f, 4 * 0.15f}));

    M().Process();
    for (CSpriteParticle* petal : e->m_particles) {
        const int heading = petal->m_userData.i[1];
        EXPECT_EQ(petal->m_alpha, 247);
        EXPECT_FLOAT_EQ(petal->m_drift.x, CosDeg(heading) * 0.2f);
        EXPECT_FLOAT_EQ(petal->m_drift.y, petal->m_motionDelay);
        EXPECT_FLOAT_EQ(petal->m_matrix.m[10], petal->m_drift.y - 40.0f);
        EXPECT_EQ(petal->m_pos.z, 60.0f);  // it stays where it was taken
    }
    for (int step = 1; step < 84; ++step) M().Process();
    for (CSpriteParticle* petal : e->m_particles) EXPECT_EQ(petal->m_alpha, 0);
    for (int step = 84; step < CScatterEffect::kLifetime; ++step) M().Process();
    EXPECT_FALSE(e->m_isQueued);
    M().Process();
    EXPECT_TRUE(e->m_isQueued);
    M().DeletePendingEffects();
}

// Without sprite files the effects draw nothing and still end.
TEST_F(SpriteEffectsTest, MissingSpriteFilesDrawNothing)
{
    probes.scene.res.clear();
    CEffect* sprite = M().SpawnEffect(0, CSpriteEffect::kEffectId, 0, 0, 60, 0);
    CEffect* petals = M().SpawnEffect(0, CScatterEffect::kEffectId, 0, 0, 60, 0);
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(petals, nullptr);
    for (int step = 0; step < CScatterEffect::kLifetime + 1; ++step) {
        M().Process();
        M().Render();
    }
    EXPECT_EQ(Queued(), 0u);
    EXPECT_TRUE(sprite->m_isQueued);
    EXPECT_TRUE(petals->m_isQueued);
    M().DeletePendingEffects();
}

} // namespace
