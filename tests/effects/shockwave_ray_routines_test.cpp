// The shockwave ray stars: which primitives each id launches on which
// frame, with their rays' directions, sizes, alphas and spacing; the full
// circle their frames cover together; the master they follow; and a wave
// that starts past its launch frames.
#include <set>
#include <string>
#include <vector>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"
#include "routine_fixture.h"

namespace {

using namespace prim_kind;

const std::string kAlpha = "effect\\alpha_center.tga";
const std::string kWave = "effect\\shockwave_c.bmp";

class ShockwaveRecords : public RoutineTest {
protected:
    // Each call launches a fresh effect, runs frames 0 to frame - 1 and throws their primitives
    // away, then returns what the requested frame launched. For frame 0 the loop does not run, so
    // the very first frame is returned.
    std::vector<CEffectPrim*> At(int id, int frame)
    {
        CQvnEffect* effect = Launch(id);
        effect->SetLifetime(300);
        for (int f = 0; f < frame; ++f) Frame(effect);
        return Frame(effect);
    }
};

TEST_F(ShockwaveRecords, EachIdLaunchesItsRaysOnItsFirstFrames)
{
    struct Row {
        int id, frame, kind;
        size_t count;
        std::string texture;
        float radius;
        int alpha;
        float spacing;
        // Ray k is expected at firstTilt + tiltStep * k. For 895 on frame 1 that is 120, 150, 180
        // and 210, so the next frame's rays go on at 240.
        int firstTilt, tiltStep;  // of the first primitive's rays
    };
    // Rows with a count of 0 mark frames that must launch nothing. Their other columns are
    // fillers, because the loop moves on before it compares them.
    const Row rows[] = {
        {895, 0, kRayFan, 1, kAlpha, 100, 255, 0, 0, 30},
        {895, 1, kRayFan, 1, kAlpha, 100, 255, 0, 120, 30},
        {895, 2, kRayFan, 1, kAlpha, 100, 255, 0, 240, 30},
        {895, 3, kRayFan, 0, "", 0, 0, 0, 0, 0},
        {896, 0, kTaperedRays, 1, kWave, 50, 255, 0, 0, 30},
        {896, 2, kTaperedRays, 1, kWave, 50, 255, 0, 240, 30},
        {896, 3, kTaperedRays, 0, "", 0, 0, 0, 0, 0},
        {897, 1, kChevronBeam, 1, kWave, 100, 255, 15, 120, 30},
        {897, 3, kChevronBeam, 0, "", 0, 0, 0, 0, 0},
        {898, 0, kBentBeams, 1, kWave, 0, 0, 15, 0, 30},
        {898, 2, kBentBeams, 1, kWave, 0, 0, 15, 240, 30},
        {898, 3, kBentBeams, 0, "", 0, 0, 0, 0, 0},
        {900, 0, kFlowingBand, 2, kWave, 6, 205, 0, 0, 45},
        {900, 1, kFlowingBand, 2, kWave, 6, 205, 0, 180, 45},
        {900, 2, kFlowingBand, 0, "", 0, 0, 0, 0, 0},
    };
    for (const Row& row : rows) {
        const std::vector<CEffectPrim*> got = At(row.id, row.frame);
        // This has to be an ASSERT: got[0] is read below, and a wrong count would make the
        // remaining checks meaningless.
        ASSERT_EQ(got.size(), row.count) << row.id << " frame " << row.frame;
        if (got.empty()) continue;
        // Only the first primitive is compared here. Id 900 launches two a frame, and the next
        // test checks both of them.
        const CEffectPrim* p = got[0];
        EXPECT_EQ(p->m_kind, row.kind) << row.id;
        EXPECT_EQ(p->m_lifetime, 300) << row.id;
        EXPECT_EQ(p->m_renderFlags, 5) << row.id;
        EXPECT_EQ(p->m_texFrameCount, 1) << row.id;
        EXPECT_EQ(Texture(p), row.texture) << row.id;
        for (int k = 0; k < 4; ++k) {
            const PrimLayer& layer = p->m_layer[k];
            SCOPED_TRACE(testing::Message() << row.id << " frame " << row.frame << " ray " << k);
            EXPECT_EQ(layer.m_active, 1);
            EXPECT_EQ(layer.m_count, 0);
            EXPECT_FLOAT_EQ(layer.m_radius, row.radius);
            EXPECT_EQ(layer.m_alpha, row.alpha);
            EXPECT_FLOAT_EQ(layer.m_scale, row.spacing);
            EXPECT_EQ(layer.m_tilt, row.firstTilt + row.tiltStep * k);
            EXPECT_EQ(layer.m_angle, 0);  // flat
            EXPECT_FLOAT_EQ(layer.m_param[0], -5);
            EXPECT_FLOAT_EQ(layer.m_param[1], 0);
            EXPECT_FLOAT_EQ(layer.m_param[10], 0);
        }
    }
}

TEST_F(ShockwaveRecords, TheDoubleWavesOuterRingIsLargerBrighterAndDarker)
{
    const std::vector<CEffectPrim*> got = At(900, 0);
    ASSERT_EQ(got.size(), 2u);
    struct Ring {
        float radius;
        int alpha;
        float flow, shade;
    };
    const Ring rings[] = {{6.0f, 205, 0.01f, 0}, {10.5f, 255, 0.015f, 1.0f}};
    // The primitives come in launch order, so index 0 is the inner ring and index 1 the outer.
    // Every layer of a ring must carry the same values.
    for (size_t i = 0; i < 2; ++i)
        for (const PrimLayer& layer : got[i]->m_layer) {
            EXPECT_FLOAT_EQ(layer.m_radius, rings[i].radius) << i;
            EXPECT_EQ(layer.m_alpha, rings[i].alpha) << i;
            EXPECT_FLOAT_EQ(layer.m_param[2], rings[i].flow) << i;
            EXPECT_FLOAT_EQ(layer.m_param[3], rings[i].shade) << i;
            EXPECT_FLOAT_EQ(layer.m_param[9], 0) << i;
        }
}

TEST_F(ShockwaveRecords, TheFramesTogetherCoverTheFullCircle)
{
    struct Star {
        int id, step;
        size_t rings;
    };
    for (const Star& s : {Star{895, 30, 1}, Star{896, 30, 1}, Star{897, 30, 1}, Star{898, 30, 1}, Star{900, 45, 2}}) {
        CQvnEffect* effect = Launch(s.id);
        effect->SetLifetime(300);
        // A multiset keeps duplicates, so a ray launched twice at the same tilt fails the
        // comparison where a plain set would hide it.
        std::multiset<int> tilts;
        // Ten frames run well past the last launch frame, so an extra late primitive would add
        // tilts and be noticed.
        for (int f = 0; f < 10; ++f)
            for (const CEffectPrim* p : Frame(effect))
                for (const PrimLayer& layer : p->m_layer) tilts.insert(layer.m_tilt);
        std::multiset<int> want;
        // Step 30 gives 12 tilts, which is three frames of four rays. Id 900 has step 45 and two
        // rings, so each of its 8 tilts is wanted twice, 16 in total.
        for (size_t r = 0; r < s.rings; ++r)
            for (int t = 0; t < 360; t += s.step) want.insert(t);
        EXPECT_EQ(tilts, want) << s.id;
    }
}

TEST_F(ShockwaveRecords, FollowsTheMasterAndLaunchesNothingPastItsFrames)
{
    CQvnEffect* effect = Launch(895);
    effect->SetLifetime(300);
    Frame(effect);
    // The master moves between two frames, so the effect must read its position again on the
    // second frame and not keep the one from launch.
    master.m_position[0] = 70;
    master.m_position[2] = -15;
    Frame(effect);
    EXPECT_FLOAT_EQ(effect->m_pos.x, 70);
    EXPECT_FLOAT_EQ(effect->m_pos.z, -15);
    // A wave whose count is already past its last launch frame adds no ray.
    for (const auto& [id, past] : {std::pair{895, 3}, std::pair{898, 5}, std::pair{900, 2}}) {
        CQvnEffect* late = Launch(id);
        late->SetLifetime(300);
        // The counter is set directly, so no earlier frame has run. A routine that launched on "at
        // least" its frame number, and not on the exact one, would add rays here.
        late->m_frame = past;
        EXPECT_TRUE(Frame(late).empty()) << id;
    }
}

} // namespace
