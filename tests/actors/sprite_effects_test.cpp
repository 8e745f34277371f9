// Sprite effects, a row per flag of m_fxFlags: the copies each draws
// (count, render list, colour, place) and the changes to the clip itself.
#include "files/formats/act_records.h"
#include "platform/core/project_rand.h"
#include "sprite_fixture.h"

namespace {

// Tests share one shape: set an effect flag and its step counter by hand on a new CRenderObject,
// call a drawing method, then read the renderer's queues and the changed clip. m_image and
// m_palette are borrowed from the sprite that m_res holds, so they are valid only while that entry
// stays in place.
class SpriteEffectsTest : public SpriteTest {
protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        m_image = AddSprite("x.spr", {{4, 4}})->GetImage(0, 0);
        m_palette = static_cast<CSprRes*>(m_res.resources["x.spr"].get())->m_palette;
        // Squash and jitter draw random numbers; a fixed seed gives every test the same starting
        // point, whatever order they run in.
        qv::SeedRand(7);
    }

    // A clip covering (100, 50) .. (120, 90), opaque white; the camera at
    // distance 400 makes every screen distance factor 1.
    ClipPlacement Placed()
    {
        ClipPlacement clip;
        clip.box[0] = 100;
        clip.box[1] = 50;
        clip.box[2] = 120;
        clip.box[3] = 90;
        clip.nearDepth = 0.02f;
        clip.farDepth = 0.01f;
        // The quad starts with top, left, bottom, right, while the box is left, top, right,
        // bottom. The same four numbers therefore stand in a different order, and both must
        // describe one rectangle.
        clip.quad = {50, 100, 90, 120, 0.02f, 0.01f, 0xFFFFFFFFu, 0, m_image, 0};
        return clip;
    }
    // Reads the first vertex only, which is enough to compare one colour per copy. The alpha is
    // the top byte of the packed value.
    static std::vector<uint32_t> Colours(const std::vector<CRenderQuad*>& quads)
    {
        std::vector<uint32_t> out;
        for (const CRenderQuad* q : quads) out.push_back(q->m_quadVertices[0].diffuse);
        return out;
    }

    const CSprImage* m_image = nullptr;
    const uint32_t* m_palette = nullptr;
};

TEST_F(SpriteEffectsTest, FlashCopyByStep)
{
    struct Case {
        int step;
        std::vector<uint32_t> colours;
    };
    // Alpha is 150 at step 3, which fits 50 a step, and has reached its cap of 255 by step 7. It
    // then drops by 80 a step: 175, 95, 15. Step 0 still queues a copy with alpha 0, whereas steps
    // 12 and -1 queue none.
    const Case cases[] = {{0, {0x00FFFFFF}},  {3, {0x96FFFFFF}},  {7, {0xFFFFFFFF}}, {9, {0xAFFFFFFF}},
                          {10, {0x5FFFFFFF}}, {11, {0x0FFFFFFF}}, {12, {}},           {-1, {}}};
    for (const Case& c : cases) {
        // The renderer outlives the case, so quads left from the previous step would be counted
        // again without this.
        r->ClearRenderList();
        CRenderObject object;
        object.m_fxFlags = 0x100;
        object.m_fxStep = int16_t(c.step);
        object.DrawGlowCopies(View(), Placed(), m_palette);
        EXPECT_EQ(Colours(Additive()), c.colours) << c.step;
    }
}

TEST_F(SpriteEffectsTest, TintCopiesFadeInHoldAndFadeOut)
{
    struct Case {
        uint32_t flag;
        int step;
        uint32_t colour;  // 0: none
    };
    // Alpha rises by 15 a step (5 x 15 = 75), is held at 160 (15 x 15 would be 225), then fits 5 x
    // (51 - step): 105 at step 30, 5 at step 50. At 51 it reaches 0 and the copies are dropped.
    // The flag picks the colour below the alpha.
    const Case cases[] = {{0x4000, 5, 0x4B0505FF},  {0x4000, 15, 0xA00505FF}, {0x4000, 30, 0x690505FF},
                          {0x40000, 50, 0x05FF0505}, {0x40000, 51, 0}};
    for (const Case& c : cases) {
        r->ClearRenderList();
        CRenderObject object;
        object.m_fxFlags = c.flag;
        object.m_tintStep = uint8_t(c.step);
        object.DrawGlowCopies(View(), Placed(), m_palette);
        // A visible tint queues two copies of the same colour; 0 in the table stands for an empty
        // list.
        const std::vector<uint32_t> expected = c.colour ? std::vector<uint32_t>{c.colour, c.colour} : std::vector<uint32_t>{};
        EXPECT_EQ(Colours(Additive()), expected) << c.step;
    }
}

TEST_F(SpriteEffectsTest, ShrinkAndGrowScaleTheSprite)
{
    struct Case {
        uint32_t flag;
        int step;
        float factor;
    };
    // The factor fits 1 - step / 72 for shrinking and 1 + step / 72 for growing: step 18 gives 1 -
    // 0.25 = 0.75. From step 36 on it is held, so 45 gives the same as 36.
    const Case cases[] = {{0x10, 0, 1.0f},  {0x10, 18, 0.75f}, {0x10, 36, 0.5f}, {0x10, 45, 0.5f},
                          {0x400, 0, 1.0f}, {0x400, 36, 1.5f}, {0x400, 45, 1.5f}, {0, 36, 1.0f}};
    for (const Case& c : cases) {
        CRenderObject object;
        object.m_fxFlags = c.flag;
        // Both counters get the step, so the flag alone decides which of them takes effect.
        object.m_shrinkStep = object.m_growStep = uint8_t(c.step);
        // Starting from 2 rather than 1 tells a multiplied scale from one that is simply
        // overwritten.
        float p = 2.0f;
        object.ApplyScaleEffects(p);
        EXPECT_NEAR(p, 2.0f * c.factor, 1e-5) << c.flag << " " << c.step;
    }
}

TEST_F(SpriteEffectsTest, HopAndSquashMoveTheVerticalEdges)
{
    struct Case {
        uint32_t flag;
        int step;
        float top, bottom;  // from 0 .. 100
    };
    // The hop (0x80) moves both edges by the same amount, so the height stays 100. The squash
    // (0x20) lowers only the top, by 20 a step at first, and the bottom edge stays put; by step 34
    // the full height is back.
    const Case cases[] = {
        {0x80, 18, -30, 70}, {0x80, 20, -30, 70}, {0x80, 22, -10, 90}, {0x80, 24, 0, 100},
        {0x20, 0, 0, 100},   {0x20, 1, 20, 100},  {0x20, 3, 60, 100},  {0x20, 34, 0, 100},
    };
    for (const Case& c : cases) {
        CRenderObject object;
        object.m_fxFlags = c.flag;
        object.m_fxStep = int16_t(c.step);
        float top = 0, bottom = 100;
        object.ApplySqueezeEffects(top, bottom);
        EXPECT_NEAR(top, c.top, 1e-3) << c.flag << " " << c.step;
        EXPECT_NEAR(bottom, c.bottom, 1e-3) << c.flag << " " << c.step;
    }
    // Steps 4..33 squash to 0.35 .. 0.4 of the height, at random.
    CRenderObject object;
    object.m_fxFlags = 0x20;
    object.m_fxStep = 10;
    for (int i = 0; i < 50; ++i) {
        // The method changes both edges in place, so they are reset for each draw; otherwise the
        // squashes would add up.
        float top = 0, bottom = 100;
        object.ApplySqueezeEffects(top, bottom);
        EXPECT_GE(top, 60 - 1e-3);
        EXPECT_LE(top, 65 + 1e-3);
    }
}

TEST_F(SpriteEffectsTest, SpinAndTheSixtyDegreeTurn)
{
    struct Case {
        uint32_t flag;
        int step;
        float rotation;
    };
    // The spin turns 10 degrees a step and is back at 0 from step 36. While the flag is set it
    // replaces the angle passed in, so step 0 gives 0 and not 25; without the flag the 25 comes
    // back unchanged.
    const Case spins[] = {{0x40, 0, 0}, {0x40, 18, 180}, {0x40, 36, 0}, {0x40, 37, 0}, {0, 18, 25}};
    for (const Case& c : spins) {
        CRenderObject object;
        object.m_fxFlags = c.flag;
        object.m_fxStep = int16_t(c.step);
        EXPECT_NEAR(object.GetSpinAngle(25), c.rotation, 1e-3) << c.step;
    }
    struct Turn {
        int clipAngle;
        float rotation;
    };
    // The turn adds 60 to the layer's angle, and a sum of 300 or more has 360 taken off: 239 gives
    // 299, but 240 gives 300 - 360 = -60.
    const Turn turns[] = {{10, 70}, {239, 299}, {240, -60}, {250, -50}};
    for (const Turn& t : turns) {
        CRenderObject object;
        object.m_fxFlags = 0x100000;
        CActLayer layer;
        layer.angle = t.clipAngle;
        ClipPlacement clip = Placed();
        unsigned flags = kSpriteEarlyFlags;
        object.DrawClipEffects(View(), clip, layer, 0, m_palette, flags);
        EXPECT_EQ(clip.quad.rotation, t.rotation) << t.clipAngle;
    }
}

TEST_F(SpriteEffectsTest, AfterImageCopiesSpreadAndFade)
{
    struct Case {
        int step;
        std::vector<uint32_t> alphas;
    };
    // Ten copies are queued at each of these steps, even when their alpha is 0. The alpha drops
    // from copy to copy by 5 at step 130 and by 10 at step 140, and is held at 0 instead of going
    // negative.
    const Case cases[] = {
        {60, {5, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {130, {75, 70, 65, 60, 55, 50, 45, 40, 35, 30}},
        {140, {95, 85, 75, 65, 55, 45, 35, 25, 15, 5}},
        {300, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        r->ClearRenderList();
        CRenderObject object;
        object.m_fxFlags = 0x800;
        object.m_fxStep = int16_t(c.step);
        ClipPlacement clip = Placed();
        unsigned flags = kSpriteEarlyFlags;
        object.DrawClipEffects(View(), clip, CActLayer{}, 2, m_palette, flags);
        std::vector<uint32_t> alphas;
        for (uint32_t colour : Colours(Additive())) alphas.push_back(colour >> 24);
        EXPECT_EQ(alphas, c.alphas) << c.step;
    }
    // The first copy: the box grown by 3 on every side, shifted by 2, a
    // little nearer.
    const CRenderQuad* first = Additive()[0];
    // The list still holds the step 300 case: its copies are invisible but keep their full
    // geometry. Vertex 0 is the top-left corner, vertex 3 the bottom-right, and 0.5 is the
    // half-pixel offset.
    EXPECT_FLOAT_EQ(first->m_quadVertices[0].x, 97 + 2 + 0.5f);
    EXPECT_FLOAT_EQ(first->m_quadVertices[3].x, 123 + 2 + 0.5f);
    EXPECT_FLOAT_EQ(first->m_quadVertices[0].y, 47 + 0.5f);
    EXPECT_FLOAT_EQ(first->m_quadVertices[3].y, 93 + 0.5f);
    EXPECT_FLOAT_EQ(first->m_quadVertices[3].rhw, 0.02f + 3 * 0.000005f + 0.00001f);
}

TEST_F(SpriteEffectsTest, ClipFlagsAndBlurCopies)
{
    struct Case {
        uint32_t fx;
        uint32_t colour;       // the clip's colour before
        unsigned flags;        // the clip's render flags after
        uint32_t clipColour;   // after
        std::vector<uint32_t> copies;  // additive
    };
    // Without effects the clip's alpha picks the flags: 0xFF keeps the early list, 0xFE moves to
    // blending. Flag 0x1 makes the clip additive. Flag 0x2 recolours the clip and adds two copies,
    // while 0x80000 adds two copies and leaves the clip's colour alone.
    const Case cases[] = {
        {0, 0xFFFFFFFF, kSpriteEarlyFlags, 0xFFFFFFFF, {}},
        {0, 0xFEFFFFFF, kSpriteBlendFlags, 0xFEFFFFFF, {}},
        {0x1, 0xFEFFFFFF, kSpriteAddFlags, 0xFEFFFFFF, {}},
        {0x2, 0xFFFFFFFF, kSpriteEarlyFlags, 0x643737FF, {0x403737FF, 0x403737FF}},
        {0x80000, 0xFFFFFFFF, kSpriteEarlyFlags, 0xFFFFFFFF, {0x40059B05, 0x40059B05}},
    };
    for (const Case& c : cases) {
        r->ClearRenderList();
        CRenderObject object;
        object.m_fxFlags = c.fx;
        // This value becomes the alpha byte of the blur copies, seen as the leading 0x40 in the
        // table.
        object.m_blurAlpha = 0x40;
        ClipPlacement clip = Placed();
        clip.quad.color = c.colour;
        // Passed by reference: the call may replace the early flags with those the clip should be
        // drawn with.
        unsigned flags = kSpriteEarlyFlags;
        object.DrawClipEffects(View(), clip, CActLayer{}, 0, m_palette, flags);
        EXPECT_EQ(flags, c.flags) << std::hex << c.fx;
        EXPECT_EQ(clip.quad.color, c.clipColour) << std::hex << c.fx;
        EXPECT_EQ(Colours(Additive()), c.copies) << std::hex << c.fx;
    }
}

TEST_F(SpriteEffectsTest, RisingCopiesAreLeftOutOfAnAdditiveClip)
{
    struct Case {
        uint32_t fx;
        size_t copies;
    };
    // 0x201 is the rising flag together with the additive flag 0x1. The copies are then skipped,
    // but the clip still gets alpha 150 and the counter still advances.
    const Case cases[] = {{0x200, 4}, {0x201, 0}};
    for (const Case& c : cases) {
        r->ClearRenderList();
        CRenderObject object;
        object.m_fxFlags = c.fx;
        ClipPlacement clip = Placed();
        unsigned flags = kSpriteEarlyFlags;
        object.DrawClipEffects(View(), clip, CActLayer{}, 0, m_palette, flags);
        EXPECT_EQ(Early().size(), c.copies) << std::hex << c.fx;
        EXPECT_EQ(clip.quad.color, 0x96FFFFFFu);
        EXPECT_EQ(object.m_risingStep, 1);
    }
    // Step 1: heights 5.1, 10.1, 15.1 and 0.1 above the box.
    std::vector<uint32_t> alphas;
    r->ClearRenderList();
    CRenderObject object;
    object.m_fxFlags = 0x200;
    ClipPlacement clip = Placed();
    object.RenderRisingCopies(View(), clip, 0, m_palette, kSpriteEarlyFlags);
    for (uint32_t colour : Colours(Early())) alphas.push_back(colour >> 24);
    // Alpha is 100 - 5 x height, truncated: height 5.1 gives 74.5, so 74. The copy that has just
    // started at 0.1 comes last with 99.
    EXPECT_EQ(alphas, (std::vector<uint32_t>{74, 49, 24, 99}));

    // The counter wraps to 0 here instead of moving on to 201.
    object.m_risingStep = 200;
    object.RenderRisingCopies(View(), clip, 0, m_palette, kSpriteEarlyFlags);
    EXPECT_EQ(object.m_risingStep, 0);
}

TEST_F(SpriteEffectsTest, SpreadPulseAndJitter)
{
    CRenderObject object;
    object.m_fxFlags = 0x1000;
    object.m_fxStep = 4;
    ClipPlacement clip = Placed();
    unsigned flags = kSpriteEarlyFlags;
    object.DrawClipEffects(View(), clip, CActLayer{}, 0, m_palette, flags);
    // Unit (90 - 50) x 0.05 = 2: moved 4 x 2 = 8 each way, alpha 150 - 20.
    const auto spread = Late();
    ASSERT_EQ(spread.size(), 4u);
    // The copies come in the order right, left, down, up from the corner (100, 50).
    const float xs[4] = {108, 92, 100, 100}, ys[4] = {50, 50, 58, 42};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(spread[i]->m_quadVertices[0].x, xs[i] + 0.5f) << i;
        EXPECT_FLOAT_EQ(spread[i]->m_quadVertices[0].y, ys[i] + 0.5f) << i;
        EXPECT_EQ(spread[i]->m_quadVertices[0].diffuse, 0x82FFFFFFu);
    }

    r->ClearRenderList();
    object.m_fxFlags = 0x8;
    // From 180 the counter wraps to 0, and the next call moves it to 1. Each call queues one copy,
    // hence two in the list.
    object.m_pulseStep = 180;
    object.DrawPulseCopy(View(), clip, 0, m_palette);
    EXPECT_EQ(object.m_pulseStep, 0);
    object.DrawPulseCopy(View(), clip, 0, m_palette);
    EXPECT_EQ(object.m_pulseStep, 1);
    ASSERT_EQ(Additive().size(), 2u);
    // sin 0 x 1.5 + 5: grown by 5, a little farther.
    EXPECT_FLOAT_EQ(Additive()[0]->m_quadVertices[0].x, 95.5f);
    EXPECT_FLOAT_EQ(Additive()[0]->m_quadVertices[3].rhw, 0.02f - 0.00005f);

    object.m_fxFlags = 0x2000;
    for (int i = 0; i < 20; ++i) {
        ClipPlacement jittered = Placed();
        // Here 3 shifts the left and right edges only, 21 is the random range and 10 the bias. An
        // edge moves by -10 to 10, so x1 lies in 100 + 3 - 10 = 93 to 113.
        object.JitterRect(View(), jittered, 3, 21, 10);
        EXPECT_GE(jittered.quad.top, 40);
        EXPECT_LE(jittered.quad.top, 60);
        EXPECT_GE(jittered.quad.x1, 93);
        EXPECT_LE(jittered.quad.x1, 113);
        EXPECT_LE(jittered.quad.bottom, 100);
    }
    ClipPlacement still = Placed();
    object.JitterRect(View(), still, 3, 0, 10);  // no range: every edge moves by -bias
    EXPECT_FLOAT_EQ(still.quad.top, 40);
    EXPECT_FLOAT_EQ(still.quad.x2, 113);
}

TEST_F(SpriteEffectsTest, BobbingHeightAndSpinOffset)
{
    CRenderObject object;
    object.m_state = 0;
    // The phase advances by 2 a call, and the height moves one unit from 0 to 1.
    object.m_bobPhase = 88;  // moves to 90: a step toward 20
    EXPECT_EQ(object.UpdateBobHeight(400), 5);  // trunc(sin 90 x 4 + 1)
    EXPECT_EQ(object.m_bobHeight, 1);
    object.m_bobPhase = 358;  // wraps to 0
    // Above 20 the height comes down by one, to 24. Distance 200 is half of 400, which doubles the
    // result.
    object.m_bobHeight = 25;
    EXPECT_EQ(object.UpdateBobHeight(200), 48);  // 2 x (0 + 24)
    object.m_state = 2;  // no target: falls by one, not below 0
    object.m_bobHeight = 0;
    object.m_bobPhase = 268;  // 270: sin -4
    // The sum is -4 + 0, and the returned height is held at 0 rather than going negative.
    EXPECT_EQ(object.UpdateBobHeight(400), 0);
    EXPECT_EQ(object.m_bobHeight, 0);

    object.m_fxFlags = 0x40;
    object.m_fxStep = 18;  // spin about 180 (whole degrees, truncated from the table's cosine)
    float x = 10, y = 10, outX = 0, outY = 0;
    object.ApplySpinOffset(1, x, y, &outX, &outY);
    EXPECT_NEAR(outX, 10, 1);
    EXPECT_NEAR(outY, 90, 0.1);  // 10 - (cos 180 x 40 - 40)
    x = y = 10;
    // The -1 marks the outputs as unwritten: mode 2 moves y itself and leaves outX alone, whereas
    // mode 1 answers through the outputs.
    outX = outY = -1;
    object.ApplySpinOffset(2, x, y, &outX, &outY);
    EXPECT_NEAR(y, 30, 0.1);
    EXPECT_EQ(outX, -1);
}

} // namespace
