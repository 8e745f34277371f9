// The world-anchored shapes: the flat squares (plain, tinted, upright),
// the diamond, the pentagonal tube and the growing beam, drawn over the
// recording renderer (its projection keeps world x, y and z; y grows
// downward) and the fixed view. Their corners are world positions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/prim/prim_anchored_renderers.h"
#include "prim_kind_fixture.h"

namespace {

using Queued = RecordingPrimRenderer::Queued;

class AnchoredShapeTest : public PrimKindTest {
protected:
    // A primitive far from the shapes, so that a corner placed relative
    // to it would show.
    CEffectPrim* LaunchAway(int kind)
    {
        CEffectPrim* prim = Launch(kind);
        prim->m_pos = {500, 500, 500};
        return prim;
    }
    // The tube and the beam are drawn by the families of their steps: one
    // draw through the renderer itself.
    const std::vector<Queued>& DrawBy(void (*render)(CEffectPrim&, const C3dMatrix&), CEffectPrim* prim)
    {
        scope.renderer.queued.clear();
        render(*prim, scope.view);
        return scope.renderer.queued;
    }
};

// The plain square: corners at the half-diagonal round m_vec[0], the first
// at m_angle + 45; style 1 cycles four texture frames every six frames,
// style 2 is green, others pale blue; alpha-blended.
TEST_F(AnchoredShapeTest, AnchoredSquareStylesAndTextureFrames)
{
    struct Case {
        uint8_t style;
        int count;
        int slot;
        uint32_t rgb;
    };
    const Case cases[] = {
        {1, 25, 0, 0xCDCDFF}, {1, 13, 2, 0xCDCDFF}, {1, 0, 0, 0xCDCDFF}, {1, -7, 0, 0xCDCDFF},
        {2, 13, 0, 0x00FF00}, {0, 13, 0, 0xC8C8FF}, {9, 13, 0, 0xC8C8FF},
    };
    for (const Case& c : cases) {
        const std::string what = "style " + std::to_string(c.style) + " count " + std::to_string(c.count);
        CEffectPrim* prim = LaunchAway(86);
        prim->m_texList = {scope.game.GetTexture("effect\\a.tga"), scope.game.GetTexture("effect\\b.tga"),
                           scope.game.GetTexture("effect\\c.tga"), scope.game.GetTexture("effect\\d.tga")};
        prim->m_texFrameCount = 4;
        PrimLayer& layer = On(prim, 1, 90, 10);
        layer.m_bytes[1] = c.style;
        layer.m_count = c.count;
        layer.m_angle = 330;
        layer.m_vec[0] = {1, 2, 3};
        const auto& queued = Draw(prim);
        ASSERT_EQ(queued.size(), 2u) << what;
        EXPECT_EQ(queued[0].copy.texture, prim->TextureAt(c.slot)) << what;
        EXPECT_EQ(RgbOf(queued[0]), c.rgb) << what;
        EXPECT_EQ(AlphaOf(queued[0]), 90u) << what;
        // 330 + 45 comes round to 15.
        for (int p = 0; p < 4; ++p)
            ExpectNear(Corner(queued, 0, p), {1 + 10 * CosDeg(15 + 90 * p), 2, 3 + 10 * SinDeg(15 + 90 * p)}, what);
    }
}

// The tinted squares of the darts: first corner at m_tilt + 90; styles 0
// and 1 added, 2 white and blended, any other draws nothing.
TEST_F(AnchoredShapeTest, TintedSquaresDrawOnlyTheirThreeStyles)
{
    struct Case {
        uint8_t style;
        size_t quads;
        uint32_t rgb;
    };
    for (int kind : {119, 122, 125})
        for (const Case& c : {Case{0, 1, 0x5050FF}, Case{1, 1, 0x50FF50}, Case{2, 1, 0xFFFFFF}, Case{3, 0, 0}}) {
            const std::string what = std::to_string(kind) + " style " + std::to_string(c.style);
            CEffectPrim* prim = LaunchAway(kind);
            PrimLayer& layer = On(prim, 0, 80, 6);
            layer.m_bytes[3] = c.style;
            layer.m_tilt = 10;
            layer.m_vec[0] = {-4, 0, 8};
            const auto& queued = Draw(prim);
            ASSERT_EQ(queued.size(), 2 * c.quads) << what;
            if (!c.quads) continue;
            EXPECT_EQ(RgbOf(queued[0]), c.rgb) << what;
            ExpectNear(Corner(queued, 0, 0), {-4 + 6 * CosDeg(100), 0, 8 + 6 * SinDeg(100)}, what);
        }
}

// The upright square stands in the vertical plane of m_angle, the diamond
// in that of m_tilt with its first corner below the centre.
TEST_F(AnchoredShapeTest, UprightSquareAndDiamondStandInTheirPlanes)
{
    CEffectPrim* upright = LaunchAway(126);
    PrimLayer& square = On(upright, 2, 70, 5);
    square.m_angle = 90;
    square.m_tilt = 0;
    square.m_vec[0] = {10, 20, 30};
    const auto& queuedSquare = Draw(upright);
    ASSERT_EQ(queuedSquare.size(), 2u);
    ExpectNear(Corner(queuedSquare, 0, 0), {10, 25, 30}, "upright corner at 90");
    ExpectNear(Corner(queuedSquare, 0, 1), {10, 20, 25}, "upright corner at 180");
    EXPECT_EQ(RgbOf(queuedSquare[0]), 0x50FF50u);

    CEffectPrim* diamond = LaunchAway(98);
    PrimLayer& layer = On(diamond, 0, 70, 5);
    layer.m_tilt = 0;
    layer.m_vec[0] = {10, 20, 30};
    const auto& queued = Draw(diamond);
    ASSERT_EQ(queued.size(), 2u);
    ExpectNear(Corner(queued, 0, 0), {10, 25, 30}, "below");
    ExpectNear(Corner(queued, 0, 1), {5, 20, 30}, "left");
    ExpectNear(Corner(queued, 0, 2), {10, 15, 30}, "above");
    ExpectNear(Corner(queued, 0, 3), {15, 20, 30}, "right");
    EXPECT_EQ(RgbOf(queued[0]), 0x3C3CFFu);
    layer.m_alpha = 0;
    EXPECT_TRUE(Draw(diamond).empty());
}

// The tube: two shells of five quads from m_vec[0] to m_vec[1], lowered
// by m_param[0]; style 3 doubles the outer radius, style 7 draws a yellow
// inner and a pale yellow outer shell; style 4 stands in front.
TEST_F(AnchoredShapeTest, PentagonTubeShellsByStyle)
{
    struct Case {
        float style;
        float outer;
        uint32_t innerRgb, outerRgb;
    };
    for (const Case& c : {Case{3, 8, 0xFF59B6, 0xFF59B6}, Case{7, 4.25f, 0xFFFF37, 0xFFFFC8}, Case{2, 4.25f, 0xFFFFFF, 0xFFFFFF}}) {
        const std::string what = "style " + std::to_string(c.style);
        CEffectPrim* prim = LaunchAway(69);
        PrimLayer& layer = On(prim, 0, 60, 0);
        layer.m_scale = 4;
        layer.m_angle = 0;  // the cross-section lies across x: in y and z
        layer.m_param[0] = 1;
        layer.m_param[4] = c.style;
        layer.m_vec[0] = {0, 0, 0};
        layer.m_vec[1] = {50, 0, 0};
        const auto& queued = DrawBy(RenderPentagonTube, prim);
        ASSERT_EQ(queued.size(), 2u * 10) << what;
        // Quad 0 of each shell starts at t = 0: r along z (p = 90), lowered by 1.
        ExpectNear(Corner(queued, 0, 0), {0, -1, 4}, what + " inner");
        ExpectNear(Corner(queued, 5, 0), {0, -1, c.outer}, what + " outer");
        ExpectNear(Corner(queued, 5, 2), {50, -1 + c.outer * SinDeg(72), c.outer * CosDeg(72)}, what + " outer far");
        EXPECT_EQ(RgbOf(queued[0]), c.innerRgb) << what;
        EXPECT_EQ(RgbOf(queued[10]), c.outerRgb) << what;
        EXPECT_NE(queued[0].copy.destBlend, queued[10].copy.destBlend) << what << ": blended, then added";
    }
}

// The beam grows from A toward B by sin(6 count) over 15 frames; a beam
// standing on one vertical line takes the zero vector's angle (180) and
// draws finite corners.
TEST_F(AnchoredShapeTest, GrowingBeamReachesItsTargetInFifteenFrames)
{
    struct Case {
        int count;
        float share;  // of the way from A to B
    };
    const C3dVector a{10, -20, 30}, b{60, -20, 30};
    for (const Case& c : {Case{0, 0}, Case{5, 0.5f}, Case{14, SinDeg(84)}, Case{15, 1}, Case{400, 1}}) {
        const std::string what = "count " + std::to_string(c.count);
        CEffectPrim* prim = LaunchAway(38);
        PrimLayer& layer = On(prim, 0, 100, 0);
        layer.m_scale = 2;
        layer.m_count = c.count;
        layer.m_vec[1] = a;
        layer.m_vec[3] = b;
        const auto& queued = DrawBy(RenderGrowingBeam, prim);
        ASSERT_EQ(queued.size(), 2u * 20) << what;
        // The direction from B to A is 180, the cross-section at 270: the
        // first corner of each shell is r away along -z.
        ExpectNear(Corner(queued, 0, 0), a + C3dVector{0, 0, -2}, what);
        ExpectNear(Corner(queued, 0, 3), a + (b - a) * c.share + C3dVector{0, 0, -2}, what + " end");
        ExpectNear(Corner(queued, 10, 0), a + C3dVector{0, 0, -4}, what + " outer");
        EXPECT_EQ(AlphaOf(queued[0]), 100u) << what;
        EXPECT_EQ(RgbOf(queued[0]), 0xFFFF00u) << what;
        EXPECT_EQ(RgbOf(queued[20]), 0x0000FFu) << what;
    }
    CEffectPrim* prim = LaunchAway(38);
    PrimLayer& layer = On(prim, 0, 100, 0);
    layer.m_scale = 2;
    layer.m_count = 20;
    layer.m_vec[1] = {5, -40, 5};
    layer.m_vec[3] = {5, 0, 5};
    layer.m_param[4] = 4;
    scope.renderer.queued.clear();
    RenderGrowingBeam(*prim, scope.view);
    ASSERT_EQ(scope.renderer.queued.size(), 2u * 20);
    EXPECT_TRUE(DrawnWithinRecords(scope.renderer.queued));
    ExpectNear(Corner(scope.renderer.queued, 0, 0), {5, -40, 3}, "vertical beam");
    EXPECT_EQ(AlphaOf(scope.renderer.queued[0]), 50u);
    EXPECT_EQ(AlphaOf(scope.renderer.queued[20]), 50u);
    layer.m_alpha = 0;
    scope.renderer.queued.clear();
    RenderGrowingBeam(*prim, scope.view);
    EXPECT_TRUE(scope.renderer.queued.empty());
}

// The tube and the square over all four layers, with alphas and styles a
// launcher could give, for 400 draws: within the records, finite corners.
TEST_F(AnchoredShapeTest, AnchoredShapesDrawWithinTheirRecords)
{
    for (int kind : {86, 98, 119, 122, 125, 126}) {
        CEffectPrim* prim = LaunchAway(kind);
        for (int k = 0; k < 4; ++k) {
            PrimLayer& layer = On(prim, k, int16_t(60 * k), 1000);
            layer.m_bytes[1] = uint8_t(k);
            layer.m_bytes[3] = uint8_t(k);
            layer.m_angle = int16_t(-359 + 300 * k);
            layer.m_tilt = int16_t(359 * k);
        }
        for (int frame = 0; frame < 400; ++frame) {
            for (PrimLayer& layer : prim->m_layer) layer.m_count = frame - 5;
            ASSERT_TRUE(DrawnWithinRecords(Draw(prim))) << kind;
        }
    }
    CEffectPrim* tube = LaunchAway(69);
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = On(tube, k, 200, 0);
        layer.m_angle = int16_t(120 * k);
        layer.m_scale = 3;
        layer.m_param[4] = float(k + 2);
    }
    scope.renderer.queued.clear();
    RenderPentagonTube(*tube, scope.view);
    EXPECT_EQ(scope.renderer.queued.size(), 2u * 40);
    EXPECT_TRUE(DrawnWithinRecords(scope.renderer.queued));
}

} // namespace
