// The drifting fog, cloud and star fields: how many primitives each id
// launches on frame 0 and never later, their textures (a fog or cloud
// field keeps three slots of which only the first is filled), where the
// puffs appear round the user's character rather than the master, and the
// endless count.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"
#include "routine_fixture.h"

namespace {

using namespace prim_kind;

// Each test starts from this same scene. TEST_F builds a fresh fixture per test, so a world name
// or wave list changed in one test does not reach the next, though rows inside one test do share
// it.
class FieldRecords : public RoutineTest {
protected:
    FieldRecords()
    {
        // Character height (-30) and ground height (-40) differ on purpose for the height checks:
        // fog 20 to 24 above the ground gives -64 to -60, while measuring from the character would
        // give -54 to -50 and fail.
        scope.game.playerPos = {-200, -30, 400};
        scope.scene.ground = -40;
    }
    // A null texture matches no name, so a missing texture fails the caller's check instead of
    // crashing it. Names are compared whole and case-sensitively.
    static bool OneOf(const CTexture* t, std::initializer_list<const char*> names)
    {
        for (const char* n : names)
            if (t && std::string(t->m_name) == n) return true;
        return false;
    }
};

TEST_F(FieldRecords, EachIdLaunchesItsPrimitivesOnFrameZeroOnly)
{
    struct Row {
        int id;
        size_t count;
        int variant;
    };
    // The count belongs to the id, not the variant: 592 and 1045 share variant 5 but launch 80 and
    // 30.
    const Row rows[] = {{229, 40, 0}, {230, 60, 1}, {233, 40, 2}, {515, 80, 3}, {516, 80, 4}, {592, 80, 5},
                        {697, 80, 7}, {698, 80, 8}, {945, 65, 9}, {1045, 30, 5}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CQvnEffect* effect = Launch(row.id);
        // Set before the first Frame, because the primitives launched there must carry the
        // effect's lifetime of 500.
        effect->SetLifetime(500);
        const std::vector<CEffectPrim*> got = Frame(effect);
        // ASSERT leaves the whole test, so a wrong count here also skips the rows that follow.
        ASSERT_EQ(got.size(), row.count);
        size_t puffs = 0;
        for (const CEffectPrim* p : got) {
            EXPECT_EQ(p->m_kind, kFloatingMotes);
            EXPECT_EQ(p->m_lifetime, 500);
            EXPECT_EQ(p->m_renderFlags, 5);
            for (const PrimLayer& layer : p->m_layer) {
                // The comparison adds 1 for an active layer. The total must come to four per
                // primitive, so 229 with 40 primitives needs 160.
                puffs += layer.m_active == 1;
                EXPECT_FLOAT_EQ(layer.m_param[7], float(row.variant));
                EXPECT_EQ(layer.m_arcSpan, 45);
                EXPECT_GE(layer.m_angle, 300);
                EXPECT_LE(layer.m_angle, 499);
            }
        }
        EXPECT_EQ(puffs, 4 * row.count);
        for (int f = 1; f < 6; ++f) EXPECT_TRUE(Frame(effect).empty()) << f;
    }
}

TEST_F(FieldRecords, TexturesAndPlacesFollowTheVariant)
{
    struct Row {
        int id;
        std::initializer_list<const char*> firsts;
        int slots;
        // With y growing downward, yLow is the upper edge of the band and yHigh the lower one.
        float yLow, yHigh;    // absolute
        float nearest, farthest;  // of x and z from the user's character
        int style;
    };
    // An initializer_list does not own its elements. The rows' copies point at the array behind
    // this variable, so it has to be named and live as long as rows does.
    const auto clouds = {"effect\\cloud4.tga", "effect\\cloud1.tga", "effect\\cloud2.tga"};
    const Row rows[] = {
        {229, clouds, 3, -125, -116, 0, 150, 0},
        {233, clouds, 3, 0, 9, 0, 150, 0},
        // The fog lies 20..24 above the ground (y grows downward).
        {515, {"effect\\fog1.tga", "effect\\fog2.tga", "effect\\fog3.tga"}, 3, -64, -60, 0, 150, 12},
        {592, clouds, 3, 20, 29, 0, 150, 14},
        {230, clouds, 3, 40, 49, 25, 224, 0},
        {697, clouds, 3, 40, 49, 25, 224, 16},
        {945, {"effect\\star01.bmp"}, 6, 80, 89, 25, 224, 23},
    };
    const C3dVector& user = scope.game.playerPos;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CQvnEffect* effect = Launch(row.id);
        effect->SetLifetime(500);
        const std::vector<CEffectPrim*> got = Frame(effect);
        // Without this an effect that launches nothing would pass, since the loop below would have
        // nothing to check.
        ASSERT_FALSE(got.empty());
        // The effect itself is moved to the character in x and z, not just its puffs.
        EXPECT_FLOAT_EQ(effect->m_pos.x, user.x);
        EXPECT_FLOAT_EQ(effect->m_pos.z, user.z);
        for (const CEffectPrim* p : got) {
            // Count and list size must agree with the row before slots are indexed below. The star
            // field has six slots, and only its first is checked by name.
            ASSERT_EQ(p->m_texFrameCount, row.slots);
            ASSERT_EQ(p->m_texList.size(), size_t(row.slots));
            EXPECT_TRUE(OneOf(p->m_texList[0], row.firsts)) << Texture(p);
            if (row.slots == 3) {
                EXPECT_EQ(p->m_texList[1], nullptr);
                EXPECT_EQ(p->m_texList[2], nullptr);
            }
            for (const PrimLayer& layer : p->m_layer) {
                EXPECT_GE(layer.m_vec[0].y, row.yLow);
                EXPECT_LE(layer.m_vec[0].y, row.yHigh);
                // Each axis is tested by itself, so the field is a square rather than a ring. For
                // 230 a puff at 10 in x and 100 in z fails, because both distances must be at
                // least 25.
                for (float d : {layer.m_vec[0].x - user.x, layer.m_vec[0].z - user.z}) {
                    EXPECT_GE(std::fabs(d), row.nearest);
                    EXPECT_LE(std::fabs(d), row.farthest);
                }
                EXPECT_EQ(layer.m_bytes[0], 0);
                EXPECT_EQ(layer.m_bytes[2], row.style);
                // The fog of 515 has a narrower size range, 35 to 44, than the 30 to 49 of the
                // other rows.
                EXPECT_GE(layer.m_radius, row.id == 515 ? 35 : 30);
                EXPECT_LE(layer.m_radius, row.id == 515 ? 44 : 49);
            }
        }
    }
}

TEST_F(FieldRecords, TheLowCloudWaitsOverHighGroundAndTheFieldIsEndless)
{
    // Over ground above the cloud's floor (-30 > -152) the puffs start late.
    CQvnEffect* effect = Launch(229);
    effect->SetLifetime(500);
    for (const CEffectPrim* p : Frame(effect))
        for (const PrimLayer& layer : p->m_layer) {
            EXPECT_EQ(layer.m_count, 300);
            EXPECT_FLOAT_EQ(layer.m_param[6], -152);
        }
    // The stars spread twice as far in the wide-star world.
    scope.game.worldName = "ush_fild01.rsw";
    float farthest = 0;
    // The world name is already changed at this point, so the result holds whether the launch or
    // the first frame reads it.
    CQvnEffect* stars = Launch(945);
    stars->SetLifetime(500);
    for (const CEffectPrim* p : Frame(stars))
        for (const PrimLayer& layer : p->m_layer) farthest = std::max(farthest, std::fabs(layer.m_vec[0].x - scope.game.playerPos.x));
    // At least one star must pass the ordinary limit of 224, and none may pass 424. Counted from a
    // near edge of 25, those limits are spreads of 200 and 400. Only x is measured.
    EXPECT_GT(farthest, 224);
    EXPECT_LE(farthest, 424);
    // At its restart frame the count starts again and never ends.
    CQvnEffect* endless = Launch(230);
    endless->SetLifetime(99999999);
    // One short of the lifetime, which saves running the effect through all the frames before its
    // restart.
    endless->m_frame = 99999998;
    // 60 is what 230 launches on frame 0, so the restart repeats the full launch.
    EXPECT_EQ(Frame(endless).size(), 60u);
    // The counter may be left at 0 or 1 after the step. The lifetime has to stay as it was, or the
    // next round would be shorter.
    EXPECT_LE(endless->m_frame, 1);
    EXPECT_EQ(endless->GetLifetime(), 99999999);
}

TEST_F(FieldRecords, SpheresTakeTheirCountFromTheTargetAndSpreadRoundTheMaster)
{
    struct Row {
        int id;
        float count;  // the target point's x
        std::vector<float> angles;
        std::vector<float> radii;
        float tight;
        int style;
    };
    // The count is cut to a whole number and capped at five: 2.7 gives two spheres, 9 gives five,
    // 0 and -3 give none. 504 keeps a fixed 72 degrees between them, while 629 divides the circle,
    // so 3 gives 120. For 629 the excess sets how many are larger: 7 - 5 = 2 spheres of radius 2.
    const Row rows[] = {
        {504, 2.7f, {0, 72}, {1.3f, 1.3f}, 1, 0},
        {504, 9, {0, 72, 144, 216, 288}, {1.3f, 1.3f, 1.3f, 1.3f, 1.3f}, 1, 0},
        {629, 3, {0, 120, 240}, {1, 1, 1}, 0, 1},
        // More than five: the first of them larger, 72 degrees apart.
        {629, 7, {0, 72, 144, 216, 288}, {2, 2, 1, 1, 1}, 0, 1},
        {629, 0, {}, {}, 0, 0},
        {504, -3, {}, {}, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.id << " with " << row.count);
        CQvnEffect* effect = Launch(row.id);
        effect->SetLifetime(400);
        // The count has to be in place before the first Frame, which is when the spheres are
        // launched.
        effect->m_targetPos.x = row.count;
        const std::vector<CEffectPrim*> got = Frame(effect);
        // Guards the indexing of angles and radii below. Rows with empty lists expect no sphere.
        ASSERT_EQ(got.size(), row.angles.size());
        for (size_t i = 0; i < got.size(); ++i) {
            const CEffectPrim* p = got[i];
            EXPECT_EQ(p->m_kind, kOrbitingWisp);
            EXPECT_EQ(p->m_lifetime, 400);
            EXPECT_EQ(Texture(p), "effect\\thunder_center.bmp");
            const PrimLayer& layer = p->m_layer[0];
            EXPECT_EQ(layer.m_active, 1);
            EXPECT_EQ(p->m_layer[1].m_active, 0);
            EXPECT_NEAR(layer.m_param[6], row.angles[i], 1e-3);
            EXPECT_FLOAT_EQ(layer.m_radius, row.radii[i]);
            EXPECT_FLOAT_EQ(layer.m_param[10], row.tight);
            EXPECT_EQ(layer.m_bytes[0], row.style);
            EXPECT_FLOAT_EQ(layer.m_param[7], row.id == 504 ? -14 : -15);
        }
        EXPECT_TRUE(Frame(effect).empty());
    }
}

TEST_F(FieldRecords, TheSparkFallsFromTheArgumentsHeightAndLandsWithinAByte)
{
    struct Row {
        float argument, height;
        int landing;
    };
    // Arguments of 0.5 and 1 fall back to a height of 50. NaN must do so too, and since every
    // ordered comparison with NaN is false, a test written as "at most 1" would let it through.
    // The height keeps its fraction, but the landing value is cut to a whole number and held at
    // 255: 100.7 lands at 100, and 300 would read 44 if it wrapped.
    const Row rows[] = {{30, 30, 30}, {0.5f, 50, 50}, {1, 50, 50}, {100.7f, 100.7f, 100}, {300, 300, 255},
                        {std::nanf(""), 50, 50}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.argument);
        CQvnEffect* effect = Launch(665);
        effect->SetLifetime(400);
        effect->m_param[0] = row.argument;
        const std::vector<CEffectPrim*> got = Frame(effect);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0]->m_kind, kTimedTumblingToken);
        const PrimLayer& spark = got[0]->m_layer[0];
        // Negative because y grows downward, so the spark starts above its origin.
        EXPECT_FLOAT_EQ(spark.m_vec[2].y, -row.height);
        EXPECT_EQ(spark.m_bytes[4], row.landing);
        EXPECT_FLOAT_EQ(spark.m_param[1], 1);
        EXPECT_EQ(spark.m_bytes[2], 2);
        for (int k = 1; k < 4; ++k) EXPECT_EQ(got[0]->m_layer[k].m_active, 1);
        EXPECT_TRUE(Frame(effect).empty());
    }
}

} // namespace

// The glints launched every other step round the master: their size range
// per variant, the fade, the wave of frame 0 and, for 777 and 779, the
// master blinking blue on even frames of 0..60 and white on odd ones.
TEST_F(FieldRecords, GlintsRiseEveryOtherStepAndTheSoulGlintsBlinkTheMaster)
{
    // This test and the next stand outside the unnamed namespace but still see FieldRecords and
    // the primitive kinds, because an unnamed namespace's names and using directives reach the
    // enclosing scope.
    struct Row {
        int id;
        float speedLow, widthLow, heightHigh;
        const char* wave;
        bool blinks;
    };
    // A hex escape swallows every hex digit after it. Those in the last wave name end at a
    // backslash, a space or a dot, so a digit or a letter from a to f placed right behind one
    // would change the byte.
    const Row rows[] = {
        {456, 0.20f, 2.0f, 0.4f, "effect\\EF_IncAgility.wav", false},
        {777, 0.40f, 4.0f, 0.35f, "effect\\EF_IncAgility.wav", true},
        {779, 0.40f, 4.0f, 0.35f, "effect\\\xbc\xd2\xbf\xef \xc3\xbc\xc0\xce\xc1\xf6.wav", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The rows share one scope, and the exact comparison at the end would otherwise also see
        // the previous row's wave.
        scope.game.waves.clear();
        CQvnEffect* effect = Launch(row.id);
        effect->SetLifetime(100);
        int glints = 0;
        for (int f = 0; f < 80; ++f) {
            // Reset before each frame, so the colour read below is that frame's own work and an
            // untouched master still shows 0x123456.
            master.m_color = 0xFF123456u;
            const std::vector<CEffectPrim*> got = Frame(effect);
            // Glints live for 50 frames, yet odd frames must return nothing: Frame yields only
            // what that step launched.
            ASSERT_EQ(got.size(), f % 2 == 0 ? 1u : 0u) << f;
            glints += int(got.size());
            for (const CEffectPrim* p : got) {
                EXPECT_EQ(p->m_kind, kCrossPanels);
                EXPECT_EQ(p->m_lifetime, 50);
                EXPECT_EQ(p->m_renderFlags, 1);
                // The upper limits are offsets from the row's lows: 456 allows speeds of 0.20 to
                // 0.69 and widths of 2.0 to 11.9. The small slack absorbs float rounding.
                EXPECT_GE(p->m_speed, row.speedLow - 1e-4f);
                EXPECT_LE(p->m_speed, row.speedLow + 0.49f + 1e-4f);
                EXPECT_GE(p->m_width, row.widthLow - 1e-4f);
                EXPECT_LE(p->m_width, row.widthLow + 9.9f + 1e-4f);
                EXPECT_GE(p->m_height, 0.1f - 1e-4f);
                EXPECT_LE(p->m_height, row.heightHigh + 1e-4f);
                // Horizontal distance from the owner: the glints keep to a ring between 2 and 8,
                // leaving the centre empty.
                const float r = std::hypot(p->m_ownerOffset.x, p->m_ownerOffset.z);
                EXPECT_GE(r, 2 - 1e-3f);
                EXPECT_LE(r, 8 + 1e-3f);
                EXPECT_FLOAT_EQ(p->m_alpha, 0);
                EXPECT_FLOAT_EQ(p->m_alphaMax, 60);
                EXPECT_FLOAT_EQ(p->m_alphaSpeed, 3);
                EXPECT_EQ(p->m_fadeOutFrame, 30);
                EXPECT_EQ(Texture(p), "effect\\ac_center2.tga");
            }
            // The mask drops the alpha byte, so only the blink's colour is checked.
            const uint32_t rgb = master.m_color & 0xFFFFFFu;
            // Frame 60 is even and still blue; from 61 on the master keeps its own colour although
            // glints go on launching.
            if (!row.blinks || f > 60) EXPECT_EQ(rgb, 0x123456u) << f;
            else EXPECT_EQ(rgb, f % 2 == 0 ? 0x9B9BFFu : 0xFFFFFFu) << f;
        }
        EXPECT_EQ(glints, 40);
        // Comparing with a one-element list also shows that the wave is not repeated in the later
        // frames.
        EXPECT_EQ(Waves(), std::vector<std::string>{row.wave});
    }
}

// 794's two sets of four arcs turning opposite ways, 796's spinning glow
// over its storm band, and 726's snow: four flakes each eighth step up to
// step 100 and none between or after.
TEST_F(FieldRecords, ArcsGlowAndSnowLaunchOnTheirFrames)
{
    CQvnEffect* arcs = Launch(794);
    arcs->SetLifetime(100);
    const std::vector<CEffectPrim*> sets = Frame(arcs);
    ASSERT_EQ(sets.size(), 2u);
    // The index doubles as the expected mode, so the order in which the two sets are launched
    // matters.
    for (int turn = 0; turn < 2; ++turn) {
        const CEffectPrim* p = sets[size_t(turn)];
        EXPECT_EQ(p->m_kind, kBoltFan);
        EXPECT_EQ(Texture(p), "effect\\elec1.tga");
        for (int k = 0; k < 4; ++k) {
            const PrimLayer& layer = p->m_layer[k];
            EXPECT_EQ(layer.m_active, 1);
            // The four arcs get 250, 110, 80 and 50.
            EXPECT_EQ(layer.m_alpha, k == 0 ? 250 : 140 - 30 * k);
            EXPECT_EQ(layer.m_mode, turn);
            EXPECT_EQ(layer.m_tilt, 310);  // the master faces 40: 40 - 90 + 360
            EXPECT_FLOAT_EQ(layer.m_radius, 20);
            EXPECT_FLOAT_EQ(layer.m_vec[1].y, 20);
            EXPECT_FLOAT_EQ(layer.m_vec[0].y, arcs->m_pos.y - 10);
        }
    }
    EXPECT_TRUE(Frame(arcs).empty());
    // Checked before 796 and 726 are launched, so their sounds cannot enter the list.
    EXPECT_EQ(Waves(), std::vector<std::string>{"effect\\INFRAREDSCAN.wav"});

    CQvnEffect* glow = Launch(796);
    glow->SetLifetime(100);
    const std::vector<CEffectPrim*> launched = Frame(glow);
    const std::vector<int> kinds = KindsOf(launched);
    // Other kinds may be launched alongside, but there must be exactly one glow, or the loop below
    // could pass without checking any.
    ASSERT_EQ(std::count(kinds.begin(), kinds.end(), int(kHelixColumns)), 1);
    for (const CEffectPrim* p : launched) {
        if (p->m_kind != kHelixColumns) continue;
        EXPECT_EQ(Texture(p), "effect\\white01.bmp");
        EXPECT_EQ(p->m_layer[0].m_active, 1);
        EXPECT_EQ(p->m_layer[0].m_arcSpan, 45);
        for (int k = 1; k < 4; ++k) EXPECT_EQ(p->m_layer[k].m_active, 0);
    }

    CQvnEffect* snow = Launch(726);
    snow->SetLifetime(200);
    std::vector<int> frames;
    for (int f = 0; f < 120; ++f)
        for (const CEffectPrim* p : Frame(snow)) {
            if (p->m_kind != kSparkFountain) continue;
            // One entry per primitive, so two launched on the same step would show up as a
            // repeated frame number.
            frames.push_back(f);
            EXPECT_EQ(Texture(p), "effect\\E9_snow03.tga");
            for (const PrimLayer& layer : p->m_layer) {
                EXPECT_EQ(layer.m_active, 1);
                EXPECT_EQ(layer.m_bytes[1], 1);
                // The flakes start inside a horizontal circle of radius 40; the extra 0.01 is for
                // rounding.
                EXPECT_LE(std::hypot(layer.m_vec[0].x - snow->m_pos.x, layer.m_vec[0].z - snow->m_pos.z), 40.01f);
                // Subtracted this way round because y grows downward, so a positive result means
                // above the effect.
                const float up = snow->m_pos.y - layer.m_vec[0].y;
                EXPECT_GE(up, 6);
                EXPECT_LE(up, 36);
            }
        }
    // 96 is the last multiple of eight up to 100. The loop runs to frame 119, well within the
    // lifetime of 200, so a launch at 104 or 112 would be caught.
    EXPECT_EQ(frames, (std::vector<int>{0, 8, 16, 24, 32, 40, 48, 56, 64, 72, 80, 88, 96}));
}
