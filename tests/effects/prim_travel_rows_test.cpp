// The travelling kinds at one frame over the recording backends: how many
// records each draws, its render flags and blend, its texture or image and
// the screen box it covers; then every one of them stepped and drawn for
// 400 frames at its largest counts with every flag.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "platform/core/project_rand.h"
#include "prim_travel_fixture.h"
#include "effects/prim/prim_kinds.h"

namespace {

// Drives travelling primitives directly through OnProcess and Render and checks what the recording
// fakes received. Sprite kinds leave clips in scope.scene, while triangle kinds leave quads in
// scope.renderer; both lists are cleared before a draw so that the counts belong to that draw
// alone. The first test steps each kind once, merges the corners of its records into a Box and
// compares that with a table row. The second runs the same ten kinds for up to 400 frames and
// checks limits and finite values instead of exact pictures.
struct Box {
    // The edges start inside out, so the first point replaces all four. After Grow(97, 94) and
    // Grow(103, 100) the box is 97, 94, 103, 100.
    float left = std::numeric_limits<float>::max(), top = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest(), bottom = std::numeric_limits<float>::lowest();
    void Grow(float x, float y)
    {
        // A point updates both edges of an axis, with no else between them: the very first point
        // has to become left and right at once.
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
};

// One kind's expected output after a single step. The edges of the box are screen coordinates,
// which under the fake view equal world x and y.
struct Row {
    int kind;
    bool sprite;  // draws sprite clips rather than triangles
    int records;
    unsigned flags;
    RenderBlend destBlend;  // triangles only
    Box box;
    // Runs after GiveSprite and before the only step, so it can override the sprite defaults and
    // its offset is in place when the primitive first moves.
    std::function<void(CEffectPrim&)> setUp;
};

class PrimTravelRowsTest : public PrimTravelTest {};

// Sprite boxes stand on the offset: a 6 x 6 image at (100, 100) covers x 97 to 103 and y 94 to
// 100, centred across and ending at the anchor's y.
TEST_F(PrimTravelRowsTest, EachKindDrawsItsRecordsOnItsBoxAtOneFrame)
{
    scope.scene.ground = 1000;  // everything stays above the ground
    // The pointer is kept because the queued quads are later compared with it by identity, not by
    // name.
    CTexture* texture = scope.game.GetTexture("panel.bmp");
    // Replaces the whole texture list, so the default blank texture a primitive starts with cannot
    // be the one drawn.
    const auto textured = [texture](CEffectPrim& p) { p.m_texList = {texture}; };
    const Row rows[] = {
        // The sprites show motion 1 (green, 6 x 6) after one frame.
        {prim_kind::kFlyingSprite, true, 1, 5, {}, {97, 94, 103, 100}, [](CEffectPrim& p) {
             // Render flags 5 set here must arrive unchanged at the clip; the sprite rows that
             // leave them alone expect 1.
             p.m_ownerOffset = {100, 100, 0};
             p.m_renderFlags = 5;
         }},
        {prim_kind::kBouncingSprite, true, 1, 1, {}, {197, 144, 203, 150},
         [](CEffectPrim& p) { p.m_ownerOffset = {200, 150, 0}; }},
        {prim_kind::kSpiralSprite, true, 1, 1, {}, {297, 94, 303, 100}, [](CEffectPrim& p) {
             p.m_ownerOffset = {300, 100, 0};
             // The radius of 10 leaves no trace in this box: at the first frame the sprite is
             // still centred on x 300 with its lower edge at y 100.
             p.m_radius = 10;
         }},
        {prim_kind::kCirclingSprite, true, 1, 1, {}, {47, 194, 53, 200}, [](CEffectPrim& p) {
             p.m_ownerOffset = {50, 200, 0};
             p.m_spinAxis = {0, 0, 1};
         }},
        {prim_kind::kAnchoredFlyingSprite, true, 1, 1, {}, {397, 294, 403, 300},
         [](CEffectPrim& p) { p.m_ownerOffset = {400, 300, 0}; }},
        {prim_kind::kFlyingPyramid, false, 4, 1, RenderBlend::InvSrcAlpha, {95, 95, 105, 105}, [&](CEffectPrim& p) {
             textured(p);
             p.m_ownerOffset = {100, 100, 0};
             // Size 5 gives 100 - 5 to 100 + 5 on both screen axes. The height of 12 does not
             // widen the box, so it must not show in x or y here.
             p.m_size = 5, p.m_height = 12;
         }},
        {prim_kind::kPulsingPyramid, false, 4, 5, RenderBlend::One, {95, 95, 105, 105}, [&](CEffectPrim& p) {
             textured(p);
             p.m_ownerOffset = {100, 100, 0};
             p.m_size = 5, p.m_height = 12;
             // Unlike the flying pyramid with the same size and height, this kind is expected with
             // flags 5 and a destination blend of One, without the row setting any render flags.
             p.m_layer[0].m_bytes[0] = 3;
         }},
        {prim_kind::kSinglePanel, false, 2, 1, RenderBlend::InvSrcAlpha, {100, 94, 100, 106}, [&](CEffectPrim& p) {
             textured(p);
             p.m_ownerOffset = {100, 100, 0};
             // The panel is seen edge on: left and right are both 100, and the height of 6 reaches
             // from 94 to 106. The width of 4 does not appear in the box.
             p.m_width = 4, p.m_height = 6;
         }},
        {prim_kind::kCrossPanels, false, 4, 1, RenderBlend::InvSrcAlpha, {94, 94, 106, 106}, [&](CEffectPrim& p) {
             textured(p);
             p.m_ownerOffset = {100, 100, 0};
             // The second panel lies across the first, so the height of 6 now shows on both axes,
             // 94 to 106, and the record count doubles from 2 to 4.
             p.m_width = 4, p.m_height = 6;
         }},
        {prim_kind::kAnchoredPanel, false, 2, 1, RenderBlend::InvSrcAlpha, {30, 20, 40, 40}, [&](CEffectPrim& p) {
             textured(p);
             p.m_ownerOffset = {30, 40, 0};
             // This panel is not centred: from the anchor (30, 40) it extends 10 to the right and
             // 20 up, giving 30 to 40 and 20 to 40.
             p.m_width = 10, p.m_height = 20;
         }},
    };
    // Primitives of earlier rows stay alive on the shared effect, but only the new one is stepped
    // and rendered, so they add no records.
    for (const Row& row : rows) {
        scope.scene.clips.clear();
        scope.renderer.queued.clear();
        CEffectPrim& p = *Launch(row.kind);
        if (row.sprite) GiveSprite(p);
        row.setUp(p);
        ASSERT_TRUE(Step(p)) << row.kind;
        p.Render(scope.view);
        Box box;
        if (row.sprite) {
            // The list of the other drawing path must stay empty, otherwise a kind that drew both
            // ways would pass.
            EXPECT_TRUE(scope.renderer.queued.empty()) << row.kind;
            ASSERT_EQ(scope.scene.clips.size(), size_t(row.records)) << row.kind;
            for (const FakePrimScene::Clip& clip : scope.scene.clips) {
                EXPECT_EQ(clip.flags, row.flags) << row.kind;
                EXPECT_EQ(clip.quad.image, sprite->GetImage(0, 1)) << row.kind;
                box.Grow(clip.quad.x1, clip.quad.top);
                box.Grow(clip.quad.x2, clip.quad.bottom);
            }
        } else {
            EXPECT_TRUE(scope.scene.clips.empty()) << row.kind;
            ASSERT_EQ(scope.renderer.queued.size(), size_t(row.records)) << row.kind;
            for (const auto& q : scope.renderer.queued) {
                EXPECT_EQ(q.flags, row.flags) << row.kind;
                EXPECT_EQ(q.copy.srcBlend, RenderBlend::SrcAlpha) << row.kind;
                EXPECT_EQ(q.copy.destBlend, row.destBlend) << row.kind;
                EXPECT_EQ(q.copy.texture, texture) << row.kind;
                // All vertices of all records go into one box, so the row describes the outline of
                // the whole primitive and not of one quad.
                for (const D3DTLVERTEX& v : q.copy.vertices) box.Grow(v.x, v.y);
            }
        }
        EXPECT_NEAR(box.left, row.box.left, 1e-3) << row.kind;
        EXPECT_NEAR(box.top, row.box.top, 1e-3) << row.kind;
        EXPECT_NEAR(box.right, row.box.right, 1e-3) << row.kind;
        EXPECT_NEAR(box.bottom, row.box.bottom, 1e-3) << row.kind;
    }
}

// Rejects infinities as well as NaN, so a position that overflows fails too.
bool Finite(const C3dVector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// At the largest counts (a 50-segment trail), with no flag and with every
// flag, and with turning, growing and colour speeds: nothing reads or
// writes out of bounds (under the sanitizers), a draw stays within its
// records, and no position or alpha turns into no number.
TEST_F(PrimTravelRowsTest, EveryTravellingKindSteppedAndDrawnFor400Frames)
{
    // A fixed seed makes the 400 frames repeat exactly, so a failure can be reproduced.
    qv::SeedRand(7);
    // Here y grows downwards, so a start at y 240 is already below the ground level of 50, whereas
    // the table test keeps everything above it.
    scope.scene.ground = 50;
    effect->m_targetPos = {500, 0, 500};
    using enum prim_kind::PrimKind;
    for (const int kind : {kFlyingSprite, kBouncingSprite, kSpiralSprite, kCirclingSprite, kFlyingPyramid, kSinglePanel,
                           kCrossPanels, kAnchoredFlyingSprite, kAnchoredPanel, kPulsingPyramid}) {
        for (const uint32_t flags : {0u, 0xFFFu}) {
            // Each pair of kind and flags gets a fresh primitive, 20 in all, so no state carries
            // over from one run to the next.
            CEffectPrim& p = *Launch(kind);
            GiveSprite(p);
            p.m_flags = flags;
            // Replaces the fixture's 100000, so that the end of life falls within reach of the
            // loop.
            p.m_lifetime = 400;
            p.m_segmentCount = CEffectPrim::kMaxSegments;
            p.m_ownerOffset = {320, 240, 0};
            p.m_speed = 1.5f, p.m_speedAccel = 0.01f;
            p.m_fallSpeed = 2, p.m_fallAccel = 0.1f;
            p.m_radius = 20, p.m_radiusSpeed = 0.2f, p.m_angleSpeed = 9, p.m_pitchSpeed = 3;
            p.m_rotationSpeed = 7, p.m_spinAxis = {0, 1, 0};
            p.m_width = 5, p.m_widthSpeed = 0.1f, p.m_height = 5, p.m_heightSpeed = 0.3f, p.m_heightLimit = 60;
            p.m_redSpeed = 7, p.m_greenSpeed = -3, p.m_blueSpeed = 11, p.m_colorHold = 2, p.m_flipInterval = 5;
            p.m_changeFrame = 50, p.m_nextSpeed = 2, p.m_nextSpeedAccel = -0.02f;
            p.m_nextVelocity = {0.5f, 0, 0.5f};
            p.m_randInterval = 0;
            p.m_alphaSpeed = -0.4f;
            p.m_layer[0].m_bytes[0] = 3;
            p.m_layer[0].m_active = 'c';
            for (int frame = 0; frame < 400; ++frame) {
                scope.scene.clips.clear();
                scope.renderer.queued.clear();
                // The result is only acted on after the draw and the checks, so the frame on which
                // the primitive ends is rendered too. Calling OnProcess directly instead of
                // stepping the world also keeps an ended primitive from being removed, and its age
                // can still be read after the loop.
                const bool lives = p.OnProcess();
                p.Render(scope.view);
                // Checked on every frame, since counts can change as the primitive ages; the trail
                // kinds are bounded by clips and the others by quads.
                ASSERT_LE(scope.renderer.queued.size(), size_t(CEffectPrim::kQuadRecordLimit)) << kind;
                ASSERT_LE(scope.scene.clips.size(), size_t(CEffectPrim::kMaxSegments)) << kind;
                ASSERT_TRUE(std::isfinite(p.m_alpha)) << kind;
                ASSERT_TRUE(Finite(p.m_pos)) << kind;
                if (!lives) break;
            }
            EXPECT_LE(p.m_age, 401) << kind;
        }
    }
}

} // namespace
