// Particles and their pools, and the smoke effect's puffs, drawn into the
// renderer's lists over the recording GPU through a fixed camera.
#include <gtest/gtest.h>

#include <memory>

#include "../render/recording_fixture.h"
#include "effect_probe.h"
#include "no_sprite_images.h"
#include "effects/classes/smoke_effect.h"
#include "effects/particles/particle.h"
#include "files/file_error.h"
#include "files/formats/act_res.h"
#include "files/formats/spr_res.h"
#include "platform/core/project_rand.h"
#include "sprites/act_writer.h"
#include "sprites/spr_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Images 0 and 1: 4 x 2 and 2 x 2; one action of four motions, each one
// layer: images 0, 1, 0, and 7 (which the sprite does not have).
Bytes Sprite()
{
    sprites::SprFile f;
    f.paletteImages.push_back({4, 2, {1, 1, 1, 1, 1, 1, 1, 1}});
    f.paletteImages.push_back({2, 2, {1, 1, 1, 1}});
    sprites::SetPaletteColour(f, 1, 0x808080);
    return sprites::WriteSpr(f);
}

Bytes Action()
{
    sprites::ActData act;
    act.actions.emplace_back(4);
    const int images[4] = {0, 1, 0, 7};
    for (int i = 0; i < 4; ++i) {
        sprites::ActLayerData layer;
        layer.imageIndex = images[i];
        layer.red = 10;
        layer.green = 20;
        layer.blue = 30;
        layer.alpha = 40;
        act.actions[0][size_t(i)].layers = {layer};
    }
    return sprites::WriteAct(act);
}

void Quiet(const std::string&) {}

class ParticleTest : public RecordingTest {
protected:
    void SetUp() override
    {
        RecordingTest::SetUp();
        m_previous = SetFileErrorHandler(&Quiet);
        r->SetSize(256, 256);
        const Bytes spr = Sprite();
        ASSERT_TRUE(m_sprite.LoadFromMemory(spr.data(), spr.size(), "smoke.spr"));
        const Bytes act = Action();
        ASSERT_TRUE(m_action.ReadFrom(act.data(), act.size(), "sprite\\smoke.act"));
        probes.scene.res = {{"smoke.spr", &m_sprite}, {"smoke.act", &m_action},
                            {CSmokeEffect::kSprite, &m_sprite}, {CSmokeEffect::kAction, &m_action}};
        // The camera looks along +z from the origin, unturned.
        probes.scene.camera = EffectCamera{r, &m_view, 0, 0};
    }
    void TearDown() override
    {
        SetFileErrorHandler(m_previous);
        r->ClearRenderList();
    }

    std::vector<CRenderPrim*> Queued(const std::vector<CRenderer::Keyed>& list) const
    {
        std::vector<CRenderPrim*> out;
        for (const auto& [key, prim] : list) out.push_back(prim);
        return out;
    }
    size_t QueuedCount() const { return r->m_blendList.size() + r->m_addList.size() + r->m_presetList.size(); }

    C3dMatrix m_view;
    CSprRes m_sprite;
    NoSpriteImages m_images;
    CActRes m_action{m_images};
    FileErrorHandler m_previous = nullptr;
    // Goes before the sprite files: the pools' particles still hold them.
    EffectProbeScope probes{false};
};

TEST_F(ParticleTest, ColourChannelsAndTheUserFieldsOverReuse)
{
    CParticle* a = TakeParticle(1, 2, 3, 1);
    ASSERT_NE(a, nullptr);
    a->SetColor(-1, 128, -1);
    EXPECT_EQ(std::tuple(a->m_red, a->m_green, a->m_blue), std::tuple(int16_t(255), int16_t(128), int16_t(255)));
    a->SetColor(0xFFFF, 7, 0x1FFFF);  // compared as 16-bit values: both are -1
    EXPECT_EQ(std::tuple(a->m_red, a->m_green, a->m_blue), std::tuple(int16_t(255), int16_t(7), int16_t(255)));

    a->m_userData.i[29] = 1234;
    a->m_userMatrix.m[9] = 5.0f;
    a->m_scale = 3.0f;
    a->m_destBlend = 6;
    FreeParticle(a);
    CParticle* again = TakeParticle(4, 5, 6, 9);
    ASSERT_EQ(again, a);  // the pool gives it back
    EXPECT_EQ(again->m_userData.i[29], 1234);  // the effect's own fields stay
    EXPECT_EQ(again->m_userMatrix.m[9], 5.0f);
    EXPECT_EQ(again->m_scale, 1.0f);           // the particle's are reset
    EXPECT_EQ(again->m_destBlend, CParticle::kBlendOne);
    EXPECT_EQ(again->m_pos.z, 6.0f);
    EXPECT_EQ(again->m_renderFlags, 9);
    FreeParticle(again);
}

TEST_F(ParticleTest, PoolsReuseFirstInFirstOutAndByTheirOwnIndex)
{
    CParticle* a = TakeParticle(0, 0, 0, 1);
    CParticle* b = TakeParticle(0, 0, 0, 1);
    CParticle* c = TakeParticle(0, 0, 0, 1);
    for (CParticle* p : {a, b, c}) FreeParticle(p);
    EXPECT_EQ(TakeParticle(0, 0, 0, 1), a);
    EXPECT_EQ(TakeParticle(0, 0, 0, 1), b);
    EXPECT_EQ(TakeParticle(0, 0, 0, 1), c);
    for (CParticle* p : {a, b, c}) FreeParticle(p);

    CSpriteParticle* sprite = TakeSpriteParticle(0, 0, 0, 1);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->m_poolIndex, 1);
    FreeParticle(sprite);
    CParticle* plain = TakeParticle(0, 0, 0, 1);
    EXPECT_NE(plain, sprite);  // not in pool 0 ...
    FreeParticle(plain);
    EXPECT_EQ(TakeSpriteParticle(0, 0, 0, 1), sprite);  // ... but in pool 1
    FreeParticle(sprite);
}

TEST(ParticlePools, ATakeWithoutPoolsGivesNothing)
{
    EXPECT_EQ(TakeParticle(0, 0, 0, 1), nullptr);
    EXPECT_EQ(TakeSpriteParticle(0, 0, 0, 1), nullptr);
    FreeParticle(nullptr);
}

TEST_F(ParticleTest, AParticleQuadFacesTheCameraAtItsPlace)
{
    CParticle* p = TakeParticle(0, 0, 50, 1);
    p->m_alpha = 0x80;
    p->Render(0, 0, 1, 0, 1, 0, 0);
    ASSERT_EQ(Queued(r->m_blendList), std::vector<CRenderPrim*>{&p->m_quad});
    const D3DTLVERTEX* v = p->m_quad.m_quadVertices;
    EXPECT_LT(v[0].x, v[1].x);  // corners 0, 1 left and right ...
    EXPECT_EQ(v[0].y, v[1].y);
    EXPECT_EQ(v[0].x, v[2].x);  // ... 2 below 0
    EXPECT_NE(v[0].y, v[2].y);
    EXPECT_EQ(v[0].z, 0.0f);  // drawn over the scene
    EXPECT_EQ(v[3].diffuse, 0x80FFFFFFu);
    EXPECT_EQ(std::tuple(v[3].tu, v[3].tv), std::tuple(1.0f, 1.0f));
    EXPECT_EQ(p->m_quad.m_srcBlend, RenderBlend::SrcAlpha);
    EXPECT_EQ(p->m_quad.m_destBlend, RenderBlend::One);
    r->ClearRenderList();

    p->m_destBlend = CParticle::kBlendInvSrcAlpha;
    p->Render(PARTICLE_DRAW_INFO{0, 0, 1, 0, 1, 0, 1});  // depth kept
    EXPECT_GT(p->m_quad.m_quadVertices[0].z, 0.0f);
    EXPECT_EQ(p->m_quad.m_destBlend, RenderBlend::InvSrcAlpha);
    ASSERT_TRUE(r->DrawScene());
    int quads = 0;
    for (const auto& call : gpu->m_calls)
        quads += call.kind == platform::RecordingGpu::CallKind::Draw && call.vertices.size() == 4;
    EXPECT_EQ(quads, 1);
    r->ClearRenderList();

    // No corners, or behind the camera: nothing.
    for (D3DTLVERTEX& corner : p->m_vertex) corner.x = corner.y = corner.z = 0;
    p->Render(0, 0, 1, 0, 1, 0, 0);
    CParticle::SetUnitQuad(p->m_vertex);
    p->m_pos.z = -50;
    p->Render(0, 0, 1, 0, 1, 0, 0);
    EXPECT_EQ(QueuedCount(), 0u);
    FreeParticle(p);
}

TEST_F(ParticleTest, ASpriteParticleBlendsByItsFlagsAndStepsByItsDelay)
{
    CSpriteParticle* p = TakeSpriteParticle(0, 0, 60, 5);
    p->SetSprName("smoke.spr");
    p->SetActName("smoke.act");
    EXPECT_EQ(m_sprite.m_lockCount.load(), 1);
    p->m_flags |= CSpriteParticle::kLayerColours;
    p->RenderSprite();  // motion 0 -> 1
    ASSERT_EQ(r->m_presetList.size() + r->m_addList.size() + r->m_blendList.size(), 1u);
    EXPECT_EQ(p->m_motion, 1);
    EXPECT_EQ(std::tuple(p->m_red, p->m_green, p->m_blue, p->m_alpha), std::tuple(int16_t(10), int16_t(20), int16_t(30), 40));
    r->ClearRenderList();

    p->m_renderFlags = 1;
    p->RenderSprite();  // motion 2
    ASSERT_EQ(r->m_blendList.size(), 1u);
    auto* quad = static_cast<CRenderQuad*>(r->m_blendList[0].second);
    EXPECT_EQ(quad->m_destBlend, RenderBlend::InvSrcAlpha);
    EXPECT_GT(quad->m_quadVertices[0].z, 0.0f);  // among the scene
    r->ClearRenderList();
    p->RenderSprite();  // motion 3: an image the sprite does not have
    EXPECT_EQ(p->m_motion, 3);
    EXPECT_EQ(QueuedCount(), 0u);

    // A delay of 0.5 truncates to 0: every frame drawn; 3.0 only on ages
    // that are multiples of 3.
    p->m_motion = 0;
    p->m_motionDelay = 0.5f;
    for (int i = 0; i < 3; ++i) p->RenderSprite();
    EXPECT_EQ(p->m_motion, 3);
    p->m_motion = 0;
    p->m_motionDelay = 3.0f;
    std::vector<int> motions;
    for (int age = 0; age < 7; ++age) {
        p->m_age = age;
        p->RenderSprite();
        motions.push_back(p->m_motion);
    }
    EXPECT_EQ(motions, (std::vector<int>{1, 1, 1, 2, 2, 2, 3}));
    r->ClearRenderList();

    // Back to the pool and taken again: the sprite and action are let go.
    FreeParticle(p);
    EXPECT_EQ(TakeSpriteParticle(0, 0, 0, 1), p);
    EXPECT_EQ(p->m_sprRes, nullptr);
    EXPECT_EQ(m_sprite.m_lockCount.load(), 0);
    EXPECT_EQ(m_action.m_lockCount.load(), 0);
    FreeParticle(p);
}

TEST_F(ParticleTest, SmokeShowsNothingForFiftyStepsThenItsActivePuffs)
{
    qv::SeedRand(3);
    CEffect* smoke = EffectProbeScope::Manager().SpawnEffect(0, 44, 0, 0, 60, 0);
    ASSERT_NE(smoke, nullptr);
    auto& puffs = static_cast<CSmokeEffect*>(smoke)->m_particles;
    ASSERT_EQ(puffs.size(), 4u);
    probes.scene.viewCenter = C3dVector{0, 0, 60};
    for (int step = 0; step < 50; ++step) {
        EffectProbeScope::Manager().Process();
        EffectProbeScope::Manager().Render();
    }
    EXPECT_EQ(QueuedCount(), 0u);  // no sprite yet
    EXPECT_EQ(puffs[0]->m_sprRes, nullptr);

    EffectProbeScope::Manager().Process();  // step 51: every puff starts
    for (CSpriteParticle* puff : puffs) {
        EXPECT_EQ(puff->m_sprRes, &m_sprite);
        EXPECT_EQ(puff->m_age, 1);
        EXPECT_GE(puff->m_motionDelay, 0.3f);
        EXPECT_LE(puff->m_motionDelay, 0.5f);
    }
    auto* effect = static_cast<CSmokeEffect*>(smoke);
    EXPECT_GE(effect->m_activePuffs, 1);
    EXPECT_LE(effect->m_activePuffs, 4);
    effect->m_activePuffs = 2;
    EffectProbeScope::Manager().Render();
    ASSERT_EQ(r->m_blendList.size(), 2u);  // puffs 0 and 1 of the four
    // Each puff's one layer quad: motion 1 (the first drawing advances the
    // motion), the 2 x 2 image.
    const auto* quad = static_cast<const CRenderQuad*>(r->m_blendList[0].second);
    EXPECT_EQ(quad->m_srcBlend, RenderBlend::SrcAlpha);
    EXPECT_EQ(quad->m_destBlend, RenderBlend::InvSrcAlpha);
    const float width = quad->m_quadVertices[1].x - quad->m_quadVertices[0].x;
    const float height = quad->m_quadVertices[2].y - quad->m_quadVertices[0].y;
    EXPECT_NEAR(std::abs(width / height), 1.0f, 0.01f);

    // Fading after age 34, by 15 a step.
    for (int step = 0; step < 40; ++step) EffectProbeScope::Manager().Process();
    EXPECT_EQ(puffs[0]->m_alpha, 255 - 15 * 6);
    const CSpriteParticle* first = puffs[0];
    r->ClearRenderList();
    EffectProbeScope::Manager().ClearEffects();  // the puffs go back to pool 1
    CSpriteParticle* taken = TakeSpriteParticle(0, 0, 0, 1);
    EXPECT_EQ(taken, first);
    FreeParticle(taken);
}

} // namespace
