// The frame every per-type routine of a classic effect shares: the
// primitive's defaults, the tick gate and the frame gates, the band colour
// presets, and the records the ring-band launchers leave.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "classic_fixture.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/prim/band_presets.h"
#include "effects/prim/prim_kinds.h"
#include "platform/core/project_rand.h"

namespace {

// Drives effects one step at a time and reads what each step left behind: the effect's frame,
// lifetime and position, the primitives in m_prims, and the waves and triangles recorded by the
// fake game and renderer in scope. Tests set the ticks, the player's place or the master's place
// first and then call OnProcess, because the routine reads them as it runs. The ring tests compare
// launched primitives with tables of expected values through ExpectRing. Primitives stay unstepped
// here, apart from one test that steps an orphaned pillar, so their fields still hold what the
// launcher wrote.
class RoutineFrameTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each one starts from the same random
    // sequence whatever ran before it.
    RoutineFrameTest() { qv::SeedRand(7); }
    // Inits the effect directly, with the master passed by address, so a test can move the master
    // afterwards and see whether the effect follows. The caller owns the result, and resetting it
    // is how a test ends an effect early.
    std::unique_ptr<CQvnEffect> Make(int id)
    {
        auto effect = std::make_unique<CQvnEffect>();
        effect->Init(&master, id, C3dVector{});
        return effect;
    }
    // Copies the pointers, not the primitives, into a vector that can be indexed in launch order.
    static std::vector<CEffectPrim*> Prims(const CQvnEffect& effect)
    {
        return {effect.m_prims.begin(), effect.m_prims.end()};
    }

    // Declared before master, so it is built first and destroyed last. Effects held by a test body
    // are gone before either member is.
    ClassicEffectScope scope;
    ProbeMaster master;
};

// The values a routine may leave as they are, as a new primitive has them.
TEST(PrimDefaults, ConstructorGivesTheValuesRoutinesRelyOn)
{
    // This test has no fixture class, so it makes its own scope, ahead of the primitive so that it
    // also outlives it.
    ClassicEffectScope scope;
    const CEffectPrim prim;
    // Fields of different types share one table by going through double, which holds a full 32-bit
    // value such as 0xFFFFFFFF exactly.
    struct Row {
        const char* member;
        double actual, expected;
    };
    // These are a contract with the routines: one that leaves a field alone gets the value listed
    // here, so changing a constructor default changes the look of effects that don't set it. Note
    // the defaults that aren't zero, such as a lifetime of 100, a frame delay of 4, and one
    // texture slot before any texture is given.
    const Row rows[] = {
        {"m_curAction", double(prim.m_curAction), 0},
        {"m_curMotion", double(prim.m_curMotion), 0},
        {"m_rotation", double(prim.m_rotation), 0},
        {"m_texList size", double(prim.m_texList.size()), 1},
        {"m_texFrameCount", double(prim.m_texFrameCount), 1},
        {"m_renderFlags", double(prim.m_renderFlags), 1},
        {"m_color", double(prim.m_color), double(0xFFFFFFFFu)},
        {"m_flags", double(prim.m_flags), 0},
        {"m_age", double(prim.m_age), 0},
        {"m_lifetime", double(prim.m_lifetime), 100},
        {"m_frameDelay", double(prim.m_frameDelay), 4},
        {"m_loopFrames", double(prim.m_loopFrames), 1},
        {"m_fadeOutFrame", double(prim.m_fadeOutFrame), -1},
        {"m_fadeOutFactor", double(prim.m_fadeOutFactor), 1},
        {"m_alpha", double(prim.m_alpha), 254},
        {"m_alphaSpeed", double(prim.m_alphaSpeed), 0},
        {"m_alphaMax", double(prim.m_alphaMax), 254},
        {"m_alphaMin", double(prim.m_alphaMin), 0},
        {"m_red", double(prim.m_red), 255},
        {"m_green", double(prim.m_green), 255},
        {"m_blue", double(prim.m_blue), 255},
        {"m_ownerFadeStarted", double(prim.m_ownerFadeStarted), 0},
        {"m_size", double(prim.m_size), 1},
        {"m_sizeSpeed", double(prim.m_sizeSpeed), 0},
        {"m_sizeAccel", double(prim.m_sizeAccel), 0},
        {"m_width", double(prim.m_width), 0},
        {"m_height", double(prim.m_height), 0},
        {"m_changeFrame", double(prim.m_changeFrame), -1},
        {"m_moveStartFrame", double(prim.m_moveStartFrame), -1},
        {"m_randInterval", double(prim.m_randInterval), 0},
        {"m_speed", double(prim.m_speed), 0},
        {"m_nextSpeed", double(prim.m_nextSpeed), double(CEffectPrim::kUnset)},
        {"m_nextSpeedAccel", double(prim.m_nextSpeedAccel), double(CEffectPrim::kUnset)},
        {"m_angle", double(prim.m_angle), 0},
        {"m_radius", double(prim.m_radius), 0},
        {"m_segmentCount", double(prim.m_segmentCount), 1},
    };
    // EXPECT lets the loop run on after a mismatch, so one run names each wrong member.
    for (const Row& row : rows) EXPECT_DOUBLE_EQ(row.actual, row.expected) << row.member;
    for (const C3dVector* v : {&prim.m_offset, &prim.m_velocity, &prim.m_accel, &prim.m_spinAxis}) {
        EXPECT_EQ(v->x, 0);
        EXPECT_EQ(v->y, 0);
        EXPECT_EQ(v->z, 0);
    }
    // Launchers fill only some fields of a layer. The zeros left in the rest are what ExpectRing
    // later checks in m_param and m_bytes.
    for (const PrimLayer& layer : prim.m_layer)
        for (const C3dVector& v : layer.m_vec) EXPECT_TRUE(v.x == 0 && v.y == 0 && v.z == 0);
}

// --- The tick gate and the frame gates ---

TEST_F(RoutineFrameTest, LifetimeOfOneRunsTheRoutineOnceAtFrameZero)
{
    auto effect = Make(231);
    effect->SetLifetime(1);
    // Frame 0 runs first and only then is the count, now 1, held against the lifetime of 1. The
    // same step therefore both launches the pillar and reports the end; checking the lifetime
    // before the routine would launch nothing.
    EXPECT_FALSE(effect->OnProcess());
    EXPECT_EQ(effect->m_frame, 1);
    ASSERT_EQ(effect->m_prims.size(), 1u);
    // The primitive takes its lifetime from the effect, so SetLifetime has to come before the step
    // that launches.
    EXPECT_EQ(effect->m_prims.front()->m_lifetime, 1);
}

TEST_F(RoutineFrameTest, WithoutTicksOnlyTheEveryPassIdsRun)
{
    scope.game.ticks = 0;
    auto ordinary = Make(231);
    auto everyPass = Make(488);
    // True means the effect goes on: a pass without a tick is a wait, not an end.
    EXPECT_TRUE(ordinary->OnProcess());
    EXPECT_TRUE(everyPass->OnProcess());
    EXPECT_TRUE(ordinary->m_prims.empty());
    // The frame must not advance while the gate is shut, or the frame-0 launch would be skipped
    // for good.
    EXPECT_EQ(ordinary->m_frame, 0);
    EXPECT_EQ(everyPass->m_prims.size(), 2u);
    // The first pass with a tick runs the ordinary id's frame 0.
    scope.game.ticks = 1;
    EXPECT_TRUE(ordinary->OnProcess());
    EXPECT_EQ(ordinary->m_prims.size(), 1u);
    EXPECT_EQ(ordinary->m_frame, 1);
}

TEST_F(RoutineFrameTest, DetachedEffectEndsBeforeItsRoutineAndItsPrimitivesFollow)
{
    auto early = Make(231);
    // Message 24 detaches the effect, here before it has run at all. The next step returns false
    // without reaching the routine, hence no primitive.
    early->SendEffectMsg(nullptr, 24);
    EXPECT_FALSE(early->OnProcess());
    EXPECT_TRUE(early->m_prims.empty());

    auto later = Make(231);
    ASSERT_TRUE(later->OnProcess());
    // A plain pointer kept past the effect's destruction. Destroying an effect must leave its
    // primitives alive, since they find out at their own next step that the owner has gone.
    CEffectPrim* pillar = later->m_prims.front();
    later.reset();  // the effect goes: its primitive ends at its next step
    EXPECT_FALSE(pillar->OnProcess());
}

TEST_F(RoutineFrameTest, FrameGatesIncludeFrameZeroAndEndlessCountsRestart)
{
    auto effect = Make(231);
    struct Case {
        int frame, n;
        bool runs;
    };
    // Zero and negative counts mean "don't run". The pair 4, -2 needs a test of the sign, because
    // 4 % -2 is 0 in C++ and a bare remainder check would let it through; a count of 0 must not
    // reach the remainder at all.
    const Case cases[] = {{0, 3, true}, {1, 3, false}, {3, 3, true}, {7, 1, true}, {0, 0, false}, {4, -2, false}};
    for (const Case& c : cases) {
        effect->m_frame = c.frame;
        EXPECT_EQ(routine::EveryNthFrame(*effect, c.n), c.runs) << c.frame << " % " << c.n;
    }
    // A finite lifetime, so that the switch to kEndless below shows up.
    effect->SetLifetime(500);
    // One frame short of the threshold nothing changes. At the threshold the frame goes back to 0
    // and the lifetime becomes endless, even though it was 500.
    effect->m_frame = routine::kEndlessRestartFrame - 1;
    routine::RestartEndless(*effect);
    EXPECT_EQ(effect->m_frame, routine::kEndlessRestartFrame - 1);
    EXPECT_EQ(effect->GetLifetime(), 500);
    effect->m_frame = routine::kEndlessRestartFrame;
    routine::RestartEndless(*effect);
    EXPECT_EQ(effect->m_frame, 0);
    EXPECT_EQ(effect->GetLifetime(), CQvnEffect::kEndless);
}

TEST_F(RoutineFrameTest, RandomDrawsStayInTheirRangesAndSoundsAreHeardFromThePlayer)
{
    // RandBelow leaves its bound out, while RandSigned includes both ends: 4 gives -4 to 4.
    for (int i = 0; i < 200; ++i) {
        const int below = routine::RandBelow(360);
        EXPECT_TRUE(below >= 0 && below < 360);
        const int offset = routine::RandSigned(4);
        EXPECT_TRUE(offset >= -4 && offset <= 4);
        // The third argument counts the possible values, so 31 gives steps 0 to 30 and the largest
        // result is 0.3 + 30 * 0.01 = 0.6.
        const float step = routine::RandStep(0.3f, 0.01f, 31);
        EXPECT_TRUE(step >= 0.3f - 1e-6f && step <= 0.6f + 1e-6f);
    }
    // A bound of zero has to give 0, as there is no range to draw from.
    EXPECT_EQ(routine::RandBelow(0), 0);
    EXPECT_EQ(routine::RandSigned(0), 0);

    auto effect = Make(231);
    effect->m_pos = {30, -5, 70};
    // The wave's place is the effect's minus the player's: x is 30 - 10 = 20 and z is 70 - 20 =
    // 50. Height is dropped, so y is 0 and not -5.
    scope.game.playerPos = {10, 0, 20};
    routine::PlayRoutineWave(*effect, "effect\\x.wav");
    ASSERT_EQ(scope.game.waves.size(), 1u);
    EXPECT_EQ(scope.game.waves[0].name, "effect\\x.wav");
    EXPECT_FLOAT_EQ(scope.game.waves[0].x, 20);
    EXPECT_FLOAT_EQ(scope.game.waves[0].y, 0);
    EXPECT_FLOAT_EQ(scope.game.waves[0].z, 50);
}

// --- Band colour presets ---

TEST_F(RoutineFrameTest, BandPresetsColourAndBlendQuadsAndTheOverrideReplacesThem)
{
    // The alpha passed in is 120, and a row names its own only where the preset replaces it, as
    // preset 3 does with 80.
    struct Case {
        int preset;
        uint32_t rgb;
        RenderBlend dest;
        int alpha = 120;
    };
    constexpr RenderBlend kOne = RenderBlend::One, kInv = RenderBlend::InvSrcAlpha;
    // The last two rows are numbers away from the main run. Both give white with One, so a large
    // number such as 999 still draws.
    const Case cases[] = {
        {0, 0xFFFFFF, kInv},     {1, 0xFFAFAF, kOne},  {2, 0xC3C3FF, kInv},  {3, 0xFFFFFF, kInv, 80},
        {4, 0x6464FF, kOne},     {5, 0xFFFFFF, kOne},  {6, 0xFF6464, kOne},  {7, 0x64FF64, kOne},
        {8, 0xFFFFAA, kOne},     {9, 0x8CD28C, kOne},  {10, 0xFF59B6, kOne}, {11, 0xAAAAFF, kOne},
        {12, 0x323232, kInv},    {13, 0xFF32FF, kInv}, {14, 0x7878FF, kInv}, {15, 0x0AFF0A, kOne},
        {16, 0x14FF14, kOne},    {17, 0x0000FF, kOne}, {18, 0xFF0000, kOne}, {19, 0x00FF00, kOne},
        {20, 0xFFFF00, kOne},    {21, 0xFF00FF, kOne}, {22, 0x00FFFF, kOne}, {23, 0x295EBC, kInv},
        {40, 0x4646FF, kOne},    {41, 0x1E1EFF, kOne}, {100, 0xFAFAFF, kInv}, {33, 0xFFFFFF, kOne},
        {999, 0xFFFFFF, kOne},
    };
    auto effect = Make(231);
    // Any routine primitive would do, as it only serves to queue quads. It must belong to this
    // effect, though, because the override tested at the end is set on the effect.
    CEffectPrim& prim = routine::LaunchRoutinePrim(*effect, prim_kind::kGrowingDomes, 10);
    const auto quad = [&](int preset) {
        // The ring-band primitives carry their preset number in m_size, so this is how a preset is
        // chosen.
        prim.m_size = float(preset);
        int count = 0;
        prim.AddPresetQuad(&count, 0, 120, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, scope.view, 0);
        return scope.renderer.queued.back().copy;
    };
    for (const Case& c : cases) {
        const RenderTriangle t = quad(c.preset);
        // Alpha fills the top byte over the colour: preset 1 with alpha 120 (0x78) gives
        // 0x78FFAFAF.
        EXPECT_EQ(t.vertices[0].diffuse, uint32_t(c.alpha) << 24 | c.rgb) << c.preset;
        EXPECT_EQ(t.srcBlend, RenderBlend::SrcAlpha) << c.preset;
        EXPECT_EQ(t.destBlend, c.dest) << c.preset;
        EXPECT_FLOAT_EQ(t.vertices[2].tv, c.preset == 100 ? 0.9f : 1.0f) << c.preset;
        // The lookup table is checked against the same row, so the table and the drawn quad can't
        // drift apart.
        const BandPreset table = BandPresetOf(c.preset);
        EXPECT_EQ(uint32_t(table.red << 16 | table.green << 8 | table.blue), c.rgb) << c.preset;
    }
    // The effect's override replaces the channels and the blend it sets.
    effect->SetTint(10, -1, 30);
    // Preset 23 blends with InvSrcAlpha, so the change to One can only come from this override.
    effect->m_blendOverride = 2;
    const RenderTriangle tinted = quad(23);
    // Preset 23 is 0x295EBC. Red becomes 10 (0x0A), green keeps 0x5E because -1 leaves a channel
    // alone, and blue becomes 30 (0x1E). The alpha of 0x78 is untouched.
    EXPECT_EQ(tinted.vertices[0].diffuse, 0x780A5E1Eu);
    EXPECT_EQ(tinted.destBlend, RenderBlend::One);
}

// --- Records of the ring-band launchers ---

struct LayerRecord {
    // The columns go by what they mean for a band, not by field name: arc is m_arcSpan, length is
    // m_scale, yaw is m_angle and age is m_count.
    int alpha, arc;
    float length;
    int yaw;
    float radius;
    int tilt, age;
};

// One expected primitive. The preset is compared with m_size, and `what` labels the failure
// output.
struct RingRecord {
    const char* what;
    int kind, lifetime;
    const char* texture;
    float preset;
    LayerRecord layers[4];
};

// A failed ASSERT in here leaves only this function, so the calling test carries on with its next
// primitive.
void ExpectRing(const CEffectPrim& prim, const RingRecord& row)
{
    SCOPED_TRACE(row.what);
    EXPECT_EQ(prim.m_kind, row.kind);
    EXPECT_EQ(prim.m_lifetime, row.lifetime);
    EXPECT_EQ(prim.m_renderFlags, 5);
    ASSERT_EQ(prim.m_texList.size(), 1u);
    // The comparison is case-sensitive, so a row must spell the texture just as the launcher does:
    // both Magic_Green and magic_green occur.
    EXPECT_STREQ(prim.m_texList[0]->m_name, row.texture);
    EXPECT_FLOAT_EQ(prim.m_size, row.preset);
    for (int k = 0; k < 4; ++k) {
        const PrimLayer& layer = prim.m_layer[k];
        const LayerRecord& want = row.layers[k];
        SCOPED_TRACE(k);
        EXPECT_EQ(layer.m_active, 1);
        EXPECT_EQ(layer.m_alpha, want.alpha);
        EXPECT_EQ(layer.m_arcSpan, want.arc);
        EXPECT_FLOAT_EQ(layer.m_scale, want.length);
        EXPECT_EQ(layer.m_angle, want.yaw);
        EXPECT_FLOAT_EQ(layer.m_radius, want.radius);
        EXPECT_EQ(layer.m_tilt, want.tilt);
        EXPECT_EQ(layer.m_count, want.age);
        // The launchers must leave these at their zero defaults.
        for (float v : layer.m_param) EXPECT_EQ(v, 0);
        for (uint8_t b : layer.m_bytes) EXPECT_EQ(b, 0);
    }
}

// The first three bands get shorter and less tilted as they widen, each a quarter turn further on.
// The fourth is a closed circle, 250 long and almost at a right angle.
constexpr LayerRecord kCastBands[4] = {{180, 315, 25, 0, 4.5f, 70, 0},
                                       {180, 315, 22, 90, 5, 57, 0},
                                       {180, 315, 19, 180, 5.5f, 45, 0},
                                       {70, 360, 250, 0, 4, 89, 0}};

TEST_F(RoutineFrameTest, CastRingLaunchesItsBandsAndLivesAtLeastSeventySteps)
{
    // Variant and preset are separate columns because variant 33 picks the second kind with preset
    // 0, while 2 and 3 pass straight through as presets.
    struct Call {
        const char* texture;
        int variant, lifetime, kind;
        float preset;
    };
    const Call calls[] = {
        {"effect\\ring_blue.tga", 2, 40, prim_kind::kGrowingDomes, 2},           // a begin-spell circle
        {"effect\\Magic_Green.tga", 33, 40, prim_kind::kPulsingGrowingDomes, 0},  // the second kind, white
        {"effect\\ring_black.tga", 3, 100, prim_kind::kGrowingDomes, 3},          // a single light pillar
    };
    for (const Call& call : calls) {
        auto effect = Make(172);
        effect->SetLifetime(call.lifetime);
        // Set after Make, so on the first pass only LaunchCastRing can have brought the effect to
        // 12.
        master.m_position[0] = 12;
        effect->LaunchCastRing(call.texture, call.variant);
        // A lifetime of 40 is raised to 70 and one of 100 stays. Both the effect and its primitive
        // must show the raised value.
        const int lifetime = std::max(call.lifetime, 70);
        EXPECT_EQ(effect->GetLifetime(), lifetime);
        EXPECT_FLOAT_EQ(effect->m_pos.x, 12);  // it moved to its master
        ASSERT_EQ(effect->m_prims.size(), 1u);
        EXPECT_EQ(effect->m_lastPrim, effect->m_prims.front());
        RingRecord row{call.texture, call.kind, lifetime, call.texture, call.preset, {}};
        std::copy(std::begin(kCastBands), std::end(kCastBands), row.layers);
        ExpectRing(*effect->m_prims.front(), row);
    }
    EXPECT_TRUE(scope.game.waves.empty());
}

TEST_F(RoutineFrameTest, DispatchedRingsLaunchTheirRecordsAtFrameZeroOnly)
{
    struct IdRow {
        int id;
        size_t prims;
        RingRecord rings[2];
    };
    // Builds the four columns of one pillar. With a radius of 2 they stand at 2, 2.5, 3 and 3.5, a
    // quarter turn apart, with start ages 0, 30, 60 and 90.
    const auto pillars = [](const char* what, const char* texture, float preset, int alpha, float radius) {
        RingRecord row{what, prim_kind::kDelayedColumns, 999, texture, preset, {}};
        for (int k = 0; k < 4; ++k) row.layers[k] = {alpha, 360, 120, 90 * k, radius + 0.5f * float(k), 89, 30 * k};
        return row;
    };
    const IdRow ids[] = {
        {231, 1, {pillars("231", "effect\\ring_blue.tga", 4, 50, 2)}},
        {247, 1, {pillars("247", "effect\\ring_blue.tga", 4, 70, 11)}},
        {259, 1, {pillars("259", "effect\\magic_green.tga", 7, 50, 2)}},
        {260, 1, {pillars("260", "effect\\ring_red.tga", 6, 50, 2)}},
        {488,
         2,
         {{"488 set 0",
           prim_kind::kPulsingDomes,
           400,
           "effect\\ring_blue.tga",
           4,
           {{0, 315, 27, 0, 4.5f, 85, 0},
            {0, 315, 28, 90, 5, 80, 0},
            {0, 315, 29, 180, 5.5f, 70, 0},
            {0, 315, 30, 270, 5, 75, 0}}},
          {"488 set 1",
           prim_kind::kPulsingDomes,
           400,
           "effect\\ring_blue.tga",
           4,
           {{0, 315, 30, 90, 5.5f, 50, 0},
            {0, 315, 29, 180, 6, 55, 0},
            {0, 315, 28, 270, 6.5f, 65, 0},
            {0, 315, 27, 0, 6, 60, 0}}}}},
        {537,
         1,
         {{"537",
           prim_kind::kSpinningDomes,
           200,
           "effect\\ring_black.tga",
           13,
           {{0, 315, 25, 0, 2.4f, 70, 0},
            {0, 315, 22, 90, 2.7f, 57, 0},
            {0, 315, 19, 180, 3, 45, 0},
            {0, 360, 30, 0, 2.2f, 90, 0}}}}},
    };
    for (const IdRow& row : ids) {
        auto effect = Make(row.id);
        // Thirty steps, though the launch belongs to frame 0: a routine that launched again later
        // would break the count below.
        for (int step = 0; step < 30; ++step) ASSERT_TRUE(effect->OnProcess()) << row.id;
        const std::vector<CEffectPrim*> prims = Prims(*effect);
        ASSERT_EQ(prims.size(), row.prims) << row.id;
        for (size_t i = 0; i < prims.size(); ++i) {
            ExpectRing(*prims[i], row.rings[i]);
            EXPECT_EQ(prims[i]->m_age, 0);  // not in any world pass here
        }
    }
}

TEST_F(RoutineFrameTest, TwinRingsKeepTheirPulseBaseAndFlareRingSoundsWhereItWasMade)
{
    auto twins = Make(488);
    ASSERT_TRUE(twins->OnProcess());
    for (const CEffectPrim* prim : twins->m_prims)
        for (const PrimLayer& layer : prim->m_layer) {
            // The pulse needs the starting tilt and length to swing around, so the launcher copies
            // both into m_vec[1].
            EXPECT_FLOAT_EQ(layer.m_vec[1].x, float(layer.m_tilt));
            EXPECT_FLOAT_EQ(layer.m_vec[1].y, layer.m_scale);
        }

    scope.game.playerPos = {1, 0, 2};
    master.m_position[0] = 5;
    master.m_position[2] = 6;
    auto flare = Make(537);
    // The wave must use the place where the effect was made: 5 - 1 = 4 along x, where the master's
    // new place would give 49. The effect itself still ends up at 50.
    master.m_position[0] = 50;  // the master moved since
    for (int step = 0; step < 5; ++step) ASSERT_TRUE(flare->OnProcess());
    ASSERT_EQ(scope.game.waves.size(), 1u);
    EXPECT_EQ(scope.game.waves[0].name, "effect\\EF_FireWall.wav");
    EXPECT_FLOAT_EQ(scope.game.waves[0].x, 4);
    EXPECT_FLOAT_EQ(scope.game.waves[0].z, 4);
    EXPECT_FLOAT_EQ(flare->m_pos.x, 50);
}

TEST_F(RoutineFrameTest, LightPillarsStayAtTheirStartAndTwinRingsFollow)
{
    auto pillars = Make(231);
    auto twins = Make(488);
    ASSERT_TRUE(pillars->OnProcess());
    ASSERT_TRUE(twins->OnProcess());
    // Moved between two steps, so the second one shows which effect takes the new place and which
    // keeps its start at 0.
    master.m_position[0] = 40;
    ASSERT_TRUE(pillars->OnProcess());
    ASSERT_TRUE(twins->OnProcess());
    EXPECT_FLOAT_EQ(pillars->m_pos.x, 0);
    EXPECT_FLOAT_EQ(twins->m_pos.x, 40);
    // Whatever its duration, 488 keeps its two rings.
    twins->SetLifetime(5000);
    // A long run with a long lifetime must not launch further rings or drop the two there are.
    for (int step = 0; step < 300; ++step) ASSERT_TRUE(twins->OnProcess());
    EXPECT_EQ(twins->m_prims.size(), 2u);
}

} // namespace
