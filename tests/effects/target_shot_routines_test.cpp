// The shots toward a target: what each id launches on which frame with its
// waves, the vine head's size, reach and climb at distances 50 and 0, and
// the ranges the rings of each volley are drawn from.
#include <cmath>
#include <string>
#include <vector>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"
#include "routine_fixture.h"

namespace {

using namespace prim_kind;

// A hex escape takes in every hex digit that follows it, so a letter from a to f placed right
// after one would change the name. In these three names a backslash, a space or a dot ends each
// escape.
const std::string kIvyWave = "effect\\mon_\xc5\xba\xc1\xf6\xbd\xc5\xc5\xeb.wav";
const std::string kSharpWave = "effect\\\xbb\xfe\xc7\xc1\xbd\xb4\xc6\xc3.wav";
const std::string kVolleyWave = "effect\\\xbe\xd6\xb7\xce\xbf\xec \xb9\xdf\xc4\xad.wav";

// Aimed sets lifetime, level and target after the launch but before the first Frame call, and the
// primitives that Frame returns are checked against those values. The target lies due east, so
// distance is purely along x.
class ShotRecords : public RoutineTest {
protected:
    // The effect aimed `distance` east of the master and 10 higher.
    CQvnEffect* Aimed(int id, float distance, int level = 0)
    {
        CQvnEffect* effect = Launch(id);
        effect->SetLifetime(300);
        effect->m_level = level;
        effect->m_targetPos = {master.m_position[0] + distance, master.m_position[1] - 10, master.m_position[2]};
        return effect;
    }
    // Plays the frames before `frame` unchecked, then returns what that one frame launched. The
    // waves are emptied just before it, so sounds of earlier frames do not count.
    std::vector<CEffectPrim*> At(int id, int frame, std::vector<std::string>* waves)
    {
        CQvnEffect* effect = Aimed(id, 50);
        for (int f = 0; f < frame; ++f) Frame(effect);
        scope.game.waves.clear();
        std::vector<CEffectPrim*> out = Frame(effect);
        *waves = Waves();
        return out;
    }
};

// The rows take the first and last launching frame of a volley and the frame after it, then the
// frames that only play a wave: 388 launches up to frame 3, has nothing on 4 and sounds on 30.
// Where the count is 0, the kind and texture of the row are not looked at.
TEST_F(ShotRecords, EachIdLaunchesOnItsFramesWithItsWaves)
{
    struct Row {
        int id, frame, kind;
        size_t count;
        std::string texture;
        std::vector<std::string> waves;
    };
    const Row rows[] = {
        {265, 0, kBoomerangOrb, 1, "effect\\blue_ivy.bmp", {kIvyWave}},
        {265, 1, kBoomerangOrb, 0, "", {}},
        {412, 0, kSeedingOrb, 1, "effect\\blue_ivy.bmp", {}},
        {412, 1, kSeedingOrb, 0, "", {}},
        {329, 0, kTubeToPoint, 1, "effect\\cloud11.tga", {}},
        {329, 1, kTubeToPoint, 1, "effect\\cloud11.tga", {}},
        {329, 2, kTubeToPoint, 0, "", {}},
        {329, 10, kTubeToPoint, 0, "", {"effect\\EF_hit2.wav"}},
        {329, 20, kTubeToPoint, 0, "", {"effect\\EF_hit4.wav"}},
        {329, 30, kTubeToPoint, 0, "", {"effect\\EF_hit2.wav"}},
        {388, 0, kTubeToPoint, 1, "effect\\alpha_center.tga", {}},
        {388, 3, kTubeToPoint, 1, "effect\\alpha_center.tga", {}},
        {388, 4, kTubeToPoint, 0, "", {}},
        {388, 30, kTubeToPoint, 0, "", {kSharpWave}},
        {393, 8, kTubeToPoint, 1, "effect\\alpha_center.tga", {}},
        {393, 9, kTubeToPoint, 0, "", {}},
        {393, 30, kTubeToPoint, 0, "", {kVolleyWave}},
    };
    for (const Row& row : rows) {
        std::vector<std::string> waves;
        const std::vector<CEffectPrim*> got = At(row.id, row.frame, &waves);
        SCOPED_TRACE(testing::Message() << row.id << " frame " << row.frame);
        ASSERT_EQ(got.size(), row.count);
        EXPECT_EQ(waves, row.waves);
        for (const CEffectPrim* p : got) {
            EXPECT_EQ(p->m_kind, row.kind);
            EXPECT_EQ(p->m_lifetime, 300);
            EXPECT_EQ(p->m_renderFlags, 5);
            EXPECT_EQ(Texture(p), row.texture);
        }
    }
}

// The climb is spread over the reach, and their product is -20 in each row: -0.4 * 50 and -20 * 1.
// A target at distance 0 has to count as a reach of 1, because dividing by 0 would leave no finite
// step. For 265, level 50 adds 20 to the picture size of 2.
TEST_F(ShotRecords, TheVineHeadReachesTheTargetsHeightAtItsDistance)
{
    struct Row {
        int id, level;
        float distance;
        float reach, climb, size;  // m_scale, height step, picture size
    };
    const Row rows[] = {
        {265, 0, 50, 50, -0.4f, 2.0f},
        {265, 50, 50, 50, -0.4f, 22.0f},
        {412, 0, 50, 50, -0.4f, 2.0f},
        // A target on the master's own spot: a reach of 1, a finite climb.
        {265, 0, 0, 1, -20.0f, 2.0f},
        {412, 0, 0, 1, -20.0f, 2.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.id << " at " << row.distance << " level " << row.level);
        CQvnEffect* effect = Aimed(row.id, row.distance, row.level);
        const std::vector<CEffectPrim*> got = Frame(effect);
        ASSERT_EQ(got.size(), 1u);
        const CEffectPrim* p = got[0];
        const PrimLayer& head = p->m_layer[0];
        EXPECT_EQ(head.m_active, 1);
        EXPECT_EQ(head.m_count, -15);
        EXPECT_EQ(head.m_alpha, 5);
        EXPECT_FLOAT_EQ(head.m_scale, row.reach);
        EXPECT_TRUE(std::isfinite(head.m_param[2]));
        EXPECT_FLOAT_EQ(head.m_param[2], row.climb);
        EXPECT_FLOAT_EQ(head.m_param[1], 2.0f);
        EXPECT_FLOAT_EQ(head.m_radius, row.size);
        EXPECT_FLOAT_EQ(head.m_vec[0].y, effect->m_pos.y - 8);
        EXPECT_EQ(head.m_bytes[1], 0);
        EXPECT_EQ(head.m_bytes[2], 1);
        EXPECT_FLOAT_EQ(p->m_offset.x, effect->m_targetPos.x);
        // The other three layers are switched on too but start at alpha 0, against the head's 5.
        for (int k = 1; k < 4; ++k) {
            EXPECT_EQ(p->m_layer[k].m_active, 1);
            EXPECT_EQ(p->m_layer[k].m_alpha, 0);
        }
    }
}

// The ring values are drawn at random, so the rows give bounds instead of exact values. Where low
// and high are equal, as for the length in 329 and 388, the value is fixed. Each of a primitive's
// layers is a ring of its own and is checked separately.
TEST_F(ShotRecords, RingsAreDrawnWithinTheirVolleysRanges)
{
    struct Row {
        int id, frames;
        int ageLow, ageHigh;
        float scatter;           // the start lies within this of the effect, before the pull back
        float lengthLow, lengthHigh;
        float liftLow, liftHigh;
        float reachLow, reachHigh;  // with the target 50 away
        int style;
    };
    const Row rows[] = {
        {329, 2, -19, 0, 3.0f, 0.25f, 0.25f, 8.0f, 11.96f, 20.0f, 39.8f, 0},
        {388, 4, -64, -45, 4.0f, 0.05f, 0.05f, 8.0f, 11.96f, 50.0f, 109.4f, 2},
        {393, 9, -139, -30, 4.0f, 0.02f, 0.1f, 4.0f, 9.94f, 50.0f, 79.7f, 3},
    };
    // Allows for float rounding at the ends of the ranges.
    constexpr float kEps = 1e-3f;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CQvnEffect* effect = Aimed(row.id, 50);
        int launched = 0;
        // Twelve frames go past the longest volley, the nine of 393, so a launch that comes too
        // late would also show in the count.
        for (int f = 0; f < 12; ++f)
            for (const CEffectPrim* p : Frame(effect)) {
                ++launched;
                for (const PrimLayer& layer : p->m_layer) {
                    EXPECT_EQ(layer.m_active, 1);
                    EXPECT_GE(layer.m_count, row.ageLow);
                    EXPECT_LE(layer.m_count, row.ageHigh);
                    EXPECT_EQ(layer.m_alpha, 0);
                    EXPECT_EQ(layer.m_angle, 0);  // the target lies due east (+x)
                    // Pulled back along -x by the pull m_param[1] (0 .. 14.85).
                    EXPECT_GE(layer.m_param[1], 0);
                    EXPECT_LE(layer.m_param[1], 14.85f + kEps);
                    // Adding the pull back gives the scattered start: with a pull of 10, a ring at
                    // -8 from the effect began at +2. Without this, a long pull would look like
                    // too wide a scatter. z needs no such step, since the pull runs along x only.
                    const float dx = layer.m_vec[0].x + layer.m_param[1] - effect->m_pos.x;
                    EXPECT_GE(dx, -row.scatter - kEps);
                    EXPECT_LT(dx, row.scatter);
                    EXPECT_LT(std::fabs(layer.m_vec[0].z - effect->m_pos.z), row.scatter + kEps);
                    EXPECT_FLOAT_EQ(layer.m_vec[0].y, effect->m_pos.y);
                    EXPECT_GE(layer.m_scale, row.lengthLow - kEps);
                    EXPECT_LE(layer.m_scale, row.lengthHigh + kEps);
                    EXPECT_GE(layer.m_param[0], row.liftLow - kEps);
                    EXPECT_LE(layer.m_param[0], row.liftHigh + kEps);
                    EXPECT_GE(layer.m_radius, row.reachLow - kEps);
                    EXPECT_LE(layer.m_radius, row.reachHigh + kEps);
                    EXPECT_FLOAT_EQ(layer.m_param[4], float(row.style));
                }
            }
        // One primitive a frame, so the count equals the number of launching frames.
        EXPECT_EQ(launched, row.frames);
    }
}

} // namespace
