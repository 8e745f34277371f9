// The quads every primitive renderer appends through, over the recording
// renderer: the record limit, blends, tints, presets and the front flag.
#include <gtest/gtest.h>

#include "classic_fixture.h"
#include "effects/prim/prim_kinds.h"

namespace {

// The tests append quads straight to a launched primitive without stepping it, so each one
// controls the counter, blend and colour itself. A quad that fits queues two triangles, and every
// queue entry keeps a copy to check.
class PrimRenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        effect = scope.Launch(master, 445);
        prim = effect->LaunchEffectPrim(prim_kind::kLifetimeOnly, 0, 0, 0);
        // A position off zero on every axis makes the corner offsets visible: {8, 8, 0} must come
        // out at (108, 58) with z 20.
        prim->m_pos = {100, 50, 20};
    }
    // Appends an 8 x 8 quad with alpha 200, so the default colour 10, 20, 30 packs to 0xC80A141E.
    void Quad(int* count, int16_t blendMode = 0, bool front = false, uint8_t red = 10, uint8_t green = 20,
              uint8_t blue = 30)
    {
        prim->AddQuad(count, 200, {0, 0, 0}, {8, 0, 0}, {8, 8, 0}, {0, 8, 0}, scope.view, blendMode, 0, false, red,
                      green, blue, 1, 0, 0, 1, front);
    }
    // After a quad that fits, this is its second triangle, whose vertices are corners 4, 3 and 1.
    // The queue must not be empty.
    const RenderTriangle& Last() const { return scope.renderer.queued.back().copy; }

    ClassicEffectScope scope;
    ProbeMaster master;
    CQvnEffect* effect = nullptr;
    CEffectPrim* prim = nullptr;
};

TEST_F(PrimRenderTest, QuadsStopAtTheRecordLimit)
{
    // The highest count with room for a whole quad: records 509 and 510 are filled and the count
    // ends at 511.
    int count = 509;
    Quad(&count);
    EXPECT_EQ(count, 511);
    ASSERT_EQ(scope.renderer.queued.size(), 2u);
    EXPECT_EQ(scope.renderer.queued[0].record, &prim->m_tri[509]);
    EXPECT_EQ(scope.renderer.queued[1].record, &prim->m_tri[510]);
    Quad(&count);
    // Record 510 is still free, but a quad needs two, so it is dropped whole and neither count nor
    // queue changes.
    count = 510;
    Quad(&count);
    EXPECT_EQ(count, 510);
    EXPECT_EQ(scope.renderer.queued.size(), 2u);
    EXPECT_EQ(prim->m_tri[511].texture, nullptr);  // never written
}

TEST_F(PrimRenderTest, QuadCornersColourTextureAndFrontFlag)
{
    prim->m_renderFlags = 5;
    int count = 0;
    Quad(&count, 0, false);
    ASSERT_EQ(scope.renderer.queued.size(), 2u);
    const RenderTriangle& first = scope.renderer.queued[0].copy;
    EXPECT_EQ(scope.renderer.queued[0].flags, 5u);
    EXPECT_EQ(first.srcBlend, RenderBlend::SrcAlpha);
    EXPECT_EQ(first.destBlend, RenderBlend::One);  // blend mode 0: additive
    EXPECT_EQ(first.texture, &g_defaultTexture);
    EXPECT_EQ(first.vertices[0].diffuse, 0xC80A141Eu);
    EXPECT_EQ(first.vertices[0].specular, 0xFF000000u);
    // Corners are offsets from the position; corner 3 carries (uEnd, vEnd).
    EXPECT_FLOAT_EQ(first.vertices[2].x, 108);
    EXPECT_FLOAT_EQ(first.vertices[2].y, 58);
    EXPECT_FLOAT_EQ(first.vertices[2].tu, 1);
    EXPECT_FLOAT_EQ(first.vertices[2].tv, 1);
    // The second triangle: corners 4, 3, 1.
    const RenderTriangle& second = scope.renderer.queued[1].copy;
    EXPECT_FLOAT_EQ(second.vertices[0].x, 100);
    EXPECT_FLOAT_EQ(second.vertices[0].y, 58);
    EXPECT_FLOAT_EQ(second.vertices[2].x, 100);
    EXPECT_FLOAT_EQ(second.vertices[2].y, 50);
    // Read before the next Quad, because first refers into the queue which that call adds to.
    EXPECT_FLOAT_EQ(first.vertices[0].z, 20);
    Quad(&count, 1, true);
    EXPECT_EQ(Last().destBlend, RenderBlend::InvSrcAlpha);
    // The front flag replaces the world z of 20 with a fixed tiny depth and sets rhw to 1.
    EXPECT_FLOAT_EQ(Last().vertices[1].z, 0.000000001f);
    EXPECT_FLOAT_EQ(Last().vertices[1].rhw, 1.0f);
}

TEST_F(PrimRenderTest, OwnerTintsAndBlendOverride)
{
    int count = 0;
    // A negative tint keeps the caller's channel, while 0 is a real value and replaces the green
    // of 20.
    effect->SetTint(-1, 0, -1);
    Quad(&count);
    EXPECT_EQ(Last().vertices[0].diffuse, 0xC80A001Eu);  // green black, the others kept
    // Quad still passes blend mode 0, which alone would give One, so InvSrcAlpha shows the owner's
    // value winning.
    effect->m_blendOverride = 6;
    Quad(&count);
    EXPECT_EQ(Last().destBlend, RenderBlend::InvSrcAlpha);
    // Blend mode 10 is opaque whatever the owner says.
    Quad(&count, 10);
    EXPECT_EQ(Last().srcBlend, RenderBlend::One);
    EXPECT_EQ(Last().destBlend, RenderBlend::Zero);
}

TEST_F(PrimRenderTest, PresetQuadsTakeTheirColourFromTheSize)
{
    struct Case {
        float size;
        uint32_t diffuse;
        RenderBlend dest;
    };
    const Case cases[] = {
        {5.7f, 0x78FFFFFFu, RenderBlend::One},         // no preset 5: white, additive
        {3.2f, 0x50FFFFFFu, RenderBlend::InvSrcAlpha},  // alpha 80 whatever the caller gave
        {18.0f, 0x78FF0000u, RenderBlend::One},
        {100.0f, 0x78FAFAFFu, RenderBlend::InvSrcAlpha},
    };
    for (const Case& c : cases) {
        prim->m_size = c.size;
        // Each case writes the same two records again, while the queue grows, so Last() reads the
        // current case.
        int count = 0;
        prim->AddPresetQuad(&count, 3, 120, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, scope.view, 0);
        EXPECT_EQ(count, 2);
        EXPECT_EQ(Last().vertices[0].diffuse, c.diffuse) << c.size;
        EXPECT_EQ(Last().destBlend, c.dest) << c.size;
    }
    EXPECT_FLOAT_EQ(scope.renderer.queued.back().copy.vertices[0].tv, 0.0f);  // corner 4: (uStart, 0)
    EXPECT_FLOAT_EQ(scope.renderer.queued.back().copy.vertices[2].tv, 0.9f);  // corner 1: (uStart, T)
    EXPECT_FLOAT_EQ(scope.renderer.queued.back().copy.vertices[2].tu, 3.0f / 21.0f);
}

TEST_F(PrimRenderTest, StripQuadsStepDownTheTexture)
{
    int count = 0;
    // Index 2 spans v from 2/21 at corner 1 to 3/21 at corner 2.
    prim->AddStripQuad(&count, 2, 255, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, scope.view, true, 1, 2, 3);
    const RenderTriangle& first = scope.renderer.queued[0].copy;
    EXPECT_EQ(first.destBlend, RenderBlend::InvSrcAlpha);
    EXPECT_FLOAT_EQ(first.vertices[0].tu, 1);
    EXPECT_FLOAT_EQ(first.vertices[0].tv, 2.0f / 21.0f);
    EXPECT_FLOAT_EQ(first.vertices[1].tv, 3.0f / 21.0f);
}

TEST(RotateCorners, PitchThenYawAndAnyWholeDegree)
{
    // There is no fixture here, so the tables must be built before RotateCorners uses them.
    BuildTrigTables();
    C3dVector a{1, 0, 0}, b{0, 1, 0}, c{0, 0, 1}, d{1, 1, 1};
    // The corners are turned in place: 90 takes +x to +z and +z to -x.
    CEffectPrim::RotateCorners(a, b, c, d, 90, 0);
    EXPECT_NEAR(a.z, 1, 1e-4);
    EXPECT_NEAR(c.x, -1, 1e-4);
    // Angles outside 0..360 are reduced, not read past the tables.
    C3dVector e{1, 0, 0}, f{}, g{}, h{};
    // 450 reduces to 90 and -720 to 0, so e must land where a did.
    CEffectPrim::RotateCorners(e, f, g, h, int16_t(450), int16_t(-720));
    EXPECT_NEAR(e.z, 1, 1e-4);
}

} // namespace
