// The clip particle: its pool, the key walk of its layers (set and adding
// keys, image animation kinds, late layers, single keys, loops), and the
// quads its layers queue, over writer-made clips.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "str_particle_fixture.h"

namespace {

using clips::AddingKey;
using clips::MakeLayer;
using clips::StrKey;

TEST_F(StrParticleTest, PoolTwoReusesFirstInFirstOutAndLetsTheClipGo)
{
    CEZ2STRParticle* a = TakeStrParticle(0, 0, 0, 1);
    CEZ2STRParticle* b = TakeStrParticle(0, 0, 0, 1);
    CEZ2STRParticle* c = TakeStrParticle(0, 0, 0, 1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->m_poolIndex, 2);
    for (CEZ2STRParticle* p : {a, b, c}) FreeParticle(p);
    EXPECT_EQ(TakeStrParticle(0, 0, 0, 1), a);
    EXPECT_EQ(TakeStrParticle(0, 0, 0, 1), b);
    EXPECT_EQ(TakeStrParticle(0, 0, 0, 1), c);
    for (CEZ2STRParticle* p : {a, b, c}) FreeParticle(p);
    CParticle* plain = TakeParticle(0, 0, 0, 1);
    EXPECT_NE(plain, static_cast<CParticle*>(a));  // not in pool 0
    FreeParticle(plain);

    // A looping clip holds one lock however often it loops; given back,
    // the particle lets it go, and comes back reset.
    CEZeffectRes* clip = Serve("loop.str", TimedClip(2, {}));
    ASSERT_NE(clip, nullptr);
    CEZ2STRParticle* p = TakeStrParticle(0, 0, 50, 1);
    ASSERT_EQ(p, a);
    p->m_loop = true;
    ASSERT_TRUE(p->SetStrFile("loop.str"));
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(p->Update(0, 0, 0));
    EXPECT_EQ(clip->m_lockCount, 1);
    FreeParticle(p);
    EXPECT_EQ(clip->m_lockCount, 0);
    CEZ2STRParticle* again = TakeStrParticle(1, 2, 3, 9);
    ASSERT_EQ(again, b);
    FreeParticle(again);
    held.push_back(TakeStrParticle(1, 2, 3, 9));  // c
    again = TakeStrParticle(1, 2, 3, 9);
    ASSERT_EQ(again, p);
    EXPECT_FALSE(again->HasClip());
    EXPECT_FALSE(again->m_loop);
    EXPECT_EQ(again->m_frame, 0);
    EXPECT_EQ(again->m_renderFlags, 9);
    EXPECT_FALSE(again->Update(0, 0, 0));  // without a clip
    held.push_back(again);
}

TEST_F(StrParticleTest, SetKeysCopyAndAddingKeysAddEveryFrame)
{
    StrKey set;
    set.x = 100;
    set.alpha = 200;
    StrKey add = AddingKey(0);  // takes over on the set key's own frame
    add.x = 2;
    add.alpha = -10;
    StrKey last;
    last.frame = 10;
    last.x = 7;
    CEZ2STRParticle& p = Play(TimedClip(20, {MakeLayer({"spark"}, {set, add, last})}));
    std::vector<float> xs;
    for (int frame = 0; frame <= 10; ++frame) {
        ASSERT_TRUE(p.Update(0, 0, 0));
        xs.push_back(p.m_layerState[1].x);
    }
    EXPECT_EQ(xs, (std::vector<float>{100, 102, 104, 106, 108, 110, 112, 114, 116, 118, 7}));
    EXPECT_EQ(p.m_layerState[1].alpha, 255);  // the last key sets it again
    EXPECT_EQ(p.m_keyIndex[1], -1);
    EXPECT_EQ(p.m_finishedLayers, 1);
}

// The image frame after `updates` frames of a set key (image 0) handing
// over to an adding key of `kind` at once.
TEST_F(StrParticleTest, ImageKindsOverTheirImageCounts)
{
    struct Row {
        const char* what;
        int kind;
        float step;  // the image delta for kind 1, the image step for the others
        int images;
        int updates;
        float image;
    };
    const Row rows[] = {
        {"kind 1 adds its delta", 1, 1.5f, 3, 3, 3.0f},
        {"kind 2 stops on the last", 2, 1, 3, 5, 2.0f},
        {"kind 3 wraps forwards", 3, 1, 3, 5, 1.0f},
        {"kind 4 wraps backwards", 4, 0.5f, 4, 2, 3.5f},
        {"kind 5 goes back and forth", 5, 1, 3, 2, 1.0f},
        {"kind 5 over one image holds it", 5, 1, 1, 4, 0.0f},
        {"kind 0 keeps it", 0, 1, 3, 4, 0.0f},
    };
    for (const Row& row : rows) {
        StrKey set;
        StrKey add = AddingKey(0);
        add.aniType = row.kind;
        if (row.kind == 1) add.aniFrame = row.step;
        else add.aniDelta = row.step;
        StrKey last;
        last.frame = 50;
        const std::vector<std::string> images(size_t(row.images), "spark");
        CEZ2STRParticle& p = Play(TimedClip(60, {MakeLayer(images, {set, add, last})}), row.what);
        for (int i = 0; i < row.updates; ++i) p.Update(0, 0, 0);
        EXPECT_FLOAT_EQ(p.m_layerState[1].aniFrame, row.image) << row.what;
    }
}

TEST_F(StrParticleTest, ALateLayerWaitsAndLayerZeroIsNeverDrawn)
{
    CEZ2STRParticle& p = Play(TimedClip(20, {SpanLayer(10, 5)}));
    for (int frame = 0; frame < 10; ++frame) {
        ASSERT_TRUE(Frame(p));
        EXPECT_EQ(p.m_layerUpdated[1], 0) << frame;
        EXPECT_EQ(Queued(), 0u) << frame;  // layer 0 has images and keys, yet draws nothing
        EXPECT_EQ(p.m_layerUpdated[0], 1);
    }
    ASSERT_TRUE(Frame(p));
    EXPECT_EQ(p.m_layerUpdated[1], 1);
    EXPECT_EQ(Queued(), 1u);
    EXPECT_EQ(QueuedQuad().m_texture, textures.Named("effect\\spark.bmp"));
}

TEST_F(StrParticleTest, OneShotAndLoopingClipsEnd)
{
    // A layer of one key ends with it: the clip of such layers plays one
    // frame and ends.
    StrKey only;
    CEZ2STRParticle& once = Play(clips::StrFile{148, 30, 60, {MakeLayer({}, {only}), MakeLayer({"spark"}, {only})}},
                                 "one_key.str");
    EXPECT_TRUE(Frame(once));
    EXPECT_EQ(Queued(), 1u);
    EXPECT_FALSE(Frame(once));
    EXPECT_EQ(once.m_life, -1.0f);
    EXPECT_EQ(Queued(), 1u);  // the last frame's layers are still drawn
    EXPECT_FALSE(once.Update(0, 0, 0));

    // A looping clip starts again in the step after its last layer ended.
    CEZ2STRParticle& loop = Play(TimedClip(3, {SpanLayer(0, 2)}), "loop.str");
    loop.m_loop = true;
    std::vector<int> frames;
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(loop.Update(0, 0, 0));
        frames.push_back(loop.m_frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 1, 2, 3, 4, 1, 2}));
    EXPECT_EQ(loop.m_life, 0.0f);
}

TEST_F(StrParticleTest, HostileClipsPlayWhatTheyCanAndEnd)
{
    for (const auto& [name, file] : clips::HostileClips()) {
        CEZ2STRParticle& p = Play(file, name);
        int frames = 0;
        while (frames < 1000 && Frame(p)) ++frames;
        EXPECT_LT(frames, 1000) << name << ": the clip never ends";
        if (name == "too_many_layers") EXPECT_FALSE(p.HasClip());  // the reader refuses it
        if (name.find("without_images") != std::string::npos) EXPECT_EQ(Queued(), 0u) << name;
    }
}

TEST_F(StrParticleTest, ALayerQuadOnTheScreen)
{
    StrKey key;
    key.x = 330;  // 10 right of the canvas middle
    key.y = 240;
    key.uv = {0.25f, 0, 0.5f, 1, 0, 0, 0, 0};
    key.red = 10;
    key.green = 20;
    key.blue = 30;
    key.alpha = 128;
    key.srcBlend = 5;
    key.destBlend = 2;
    key.stagePreset = 3;
    StrKey last = key;
    last.frame = 5;
    CEZ2STRParticle& p = Play(TimedClip(5, {MakeLayer({"spark"}, {key, last})}));
    ASSERT_TRUE(Frame(p));
    ASSERT_EQ(Queued(), 1u);
    const CRenderQuad& quad = QueuedQuad();
    const float g = Scale();
    // Vertex 0 lower left, 1 upper left, 2 lower right, 3 upper right;
    // the anchor 80 pixels above the projected point (320, 240).
    const float xs[4] = {-16, -16, 16, 16}, ys[4] = {16, -16, 16, -16};
    const float us[4] = {0.25f, 0.25f, 0.75f, 0.75f}, vs[4] = {1, 0, 1, 0};
    for (int i = 0; i < 4; ++i) {
        const D3DTLVERTEX& v = quad.m_quadVertices[i];
        EXPECT_NEAR(v.x, 320 + g * (10 + xs[i]), 1e-3) << i;
        EXPECT_NEAR(v.y, 160 + g * ys[i], 1e-3) << i;
        EXPECT_FLOAT_EQ(v.tu, us[i] * 0.75f) << i;  // 24 of 32 texels
        EXPECT_FLOAT_EQ(v.tv, vs[i] * 0.5f) << i;   // 16 of 32 texels
        EXPECT_EQ(v.z, 3.102122e-05f);
        EXPECT_FLOAT_EQ(v.rhw, 1.0f / 50.0f);
        EXPECT_EQ(v.diffuse, 0x800A141Eu);
        EXPECT_EQ(v.specular, 0xFFFFFFFFu);
    }
    EXPECT_EQ(std::bit_cast<uint32_t>(quad.m_quadVertices[0].z), 0x38021CC8u);
    EXPECT_EQ(quad.m_srcBlend, RenderBlend::SrcAlpha);
    EXPECT_EQ(quad.m_destBlend, RenderBlend::One);
    EXPECT_EQ(quad.m_presetKind, 3);

    // Upside down, the quad is mirrored about the projected height.
    D3DTLVERTEX upright[4];
    std::copy(quad.m_quadVertices, quad.m_quadVertices + 4, upright);
    probes.scene.camera.upsideDown = true;
    p.Rewind();
    ASSERT_TRUE(Frame(p));
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(QueuedQuad().m_quadVertices[i].y, 2 * 240 - upright[i].y, 1e-3) << i;
        EXPECT_NEAR(QueuedQuad().m_quadVertices[i].x, upright[i].x, 1e-3) << i;
    }
}

TEST_F(StrParticleTest, ImagesOutsideTheLayerAndFoldersOfTheClipName)
{
    StrKey past;
    past.aniFrame = 2;  // the layer has two images
    StrKey last = past;
    last.frame = 5;
    CEZ2STRParticle& p = Play(TimedClip(5, {MakeLayer({"a", "b"}, {past, last})}));
    ASSERT_TRUE(Frame(p));
    EXPECT_EQ(p.m_layerUpdated[1], 1);
    EXPECT_EQ(Queued(), 0u);

    // A clip in a folder takes its images from that folder.
    CEZ2STRParticle& q = Play(TimedClip(5, {SpanLayer(0, 5, {"a", "b"})}), "JQ_TEST\\clip.str");
    EXPECT_EQ(q.m_strDir, "JQ_TEST\\");
    ASSERT_TRUE(Frame(q));
    ASSERT_EQ(Queued(), 1u);
    EXPECT_EQ(QueuedQuad().m_texture, textures.Named("effect\\JQ_TEST\\a.bmp"));
}

TEST_F(StrParticleTest, AnglesTurnTheCornersThroughTheTables)
{
    StrKey key;
    key.angle = 256;  // a quarter turn
    key.cx = {-16, 16, 16, -16};
    key.cy = {-8, -8, 8, 8};
    StrKey last = key;
    last.frame = 5;
    CEZ2STRParticle& p = Play(TimedClip(5, {MakeLayer({"spark"}, {key, last})}));
    ASSERT_TRUE(Frame(p, 0));
    const D3DTLVERTEX& v = QueuedQuad().m_quadVertices[0];  // corner (-16, 8) turned to (-8, -16)
    EXPECT_NEAR(v.x, 320 - 8 * Scale(), 1e-3);
    EXPECT_NEAR(v.y, 240 - 16 * Scale(), 1e-3);

    // An angle that is no number or far beyond a turn draws, unturned or
    // reduced.
    for (float angle : {std::nanf(""), 1e30f}) {
        key.angle = angle;
        last = key;
        last.frame = 5;
        CEZ2STRParticle& q = Play(TimedClip(5, {MakeLayer({"spark"}, {key, last})}), "far.str");
        ASSERT_TRUE(Frame(q, 0));
        EXPECT_TRUE(std::isfinite(QueuedQuad().m_quadVertices[0].x));
    }
}

} // namespace
