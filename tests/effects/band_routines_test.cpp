// The ring-band effects, glow rings and magic circles, and the bolt and
// storm band launchers: what each id's case launches on a frame (kind,
// lifetime, texture, colour preset and the four layers' values), where
// they start, how often and what they play; fixed random seed.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "classic_fixture.h"
#include "effects/classic/recipe_blocks.h"
#include "effects/classic/routines/band_cases.h"
#include "effects/classic/routines/bolt_bands.h"
#include "effects/classic/routines/glow_rings.h"
#include "effects/classic/routines/ring_band_effects.h"
#include "effects/classic/tables/effect_routes.h"
#include "effects/prim/prim_kinds.h"
#include "platform/core/project_rand.h"

namespace {

// A value the routine draws at random: not compared here.
constexpr int kAny = INT_MIN;
// The float counterpart of kAny. It is compared by exact equality, so it has to stay a value that
// no row would want to expect.
constexpr float kAnyF = -1e9f;

// The expected values of one layer. The defaults compare nothing but the active flag, so a row
// names just the values that are fixed for its case. The names here differ from the PrimLayer
// members they are held against: arc is m_arcSpan, yaw is m_angle, length is m_scale and age is
// m_count.
struct LayerRow {
    int on = 0;
    int alpha = kAny;
    float radius = kAnyF;
    int tilt = kAny;
    int arc = kAny;
    int yaw = kAny;
    float length = kAnyF;
    // Below zero for a layer that lags behind the others: the record of effect 757 has 0, -20, -40
    // and -60 for its four layers.
    int age = kAny;
};

// The case of `id` stepped once at `frame`: how many primitives it
// launched, and of the one at `index` its kind, texture, preset and layers.
struct RecordRow {
    // `index` counts from 0 among the primitives of this one step, so it must be below `launched`.
    // An effect that launches several kinds at once has a row for each one checked: 650 appears
    // four times, with index 0 to 3 and launched 4.
    int id, frame, launched, index, kind;
    const char* texture;
    // Compared with the primitive's m_size.
    float preset;
    LayerRow layer[4];
};

// An active layer. A row that leaves out the age still demands an m_count of 0; a case that draws
// its age at random has to pass kAny for it, as the chain rows do.
LayerRow On(int alpha, float radius, int tilt, int arc, int yaw, float length, int age = 0)
{
    return {1, alpha, radius, tilt, arc, yaw, length, age};
}
// A layer that must be inactive. The check stops after the active flag, so whatever else an unused
// layer holds is not compared.
constexpr LayerRow kOff{};

// The test framework builds a new fixture for each test, so recorded waves, the master's flags and
// colour, and the scene's camera do not carry over from one test to the next. Within a test they
// do, which is why some tests clear them between steps.
class BandRoutinesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Seeding before each test keeps the drawn values the same whichever tests run before it.
        qv::SeedRand(4242);
        // Later expectations are worked out from this position (40, -3, 25): bolts start at x 40
        // and z 25, a wave heard from a player at (10, 0, 5) lies at x 30 and z 20, and a start
        // five units up is at y -8.
        master.m_position[0] = 40;
        master.m_position[1] = -3;
        master.m_position[2] = 25;
    }
    // An effect of that id on the probe master, outside any world.
    std::unique_ptr<CQvnEffect> Make(int id, int lifetime = 0)
    {
        auto effect = std::make_unique<CQvnEffect>();
        effect->Init(&master, id, C3dVector{});
        // Zero keeps the lifetime that Init gave the effect. Tests that step far, or that depend
        // on the lifetime, pass their own.
        if (lifetime > 0) effect->SetLifetime(lifetime);
        return effect;
    }
    // The primitives one step at `frame` launched.
    static std::vector<CEffectPrim*> StepAt(CQvnEffect& effect, int frame)
    {
        // What the step launched is told by position: everything past the old count is new. This
        // holds as long as the step appends to m_prims and takes nothing out, so keep lifetimes
        // long when one effect is stepped many times.
        const size_t before = effect.m_prims.size();
        // The frame is set outright, so a test can jump to any frame, even backwards, without
        // running the ones between. The returned pointers are those held in m_prims, so use them
        // while the effect is alive.
        effect.m_frame = frame;
        effect.OnProcess();
        std::vector<CEffectPrim*> launched(effect.m_prims.begin(), effect.m_prims.end());
        launched.erase(launched.begin(), launched.begin() + long(before));
        return launched;
    }
    // Primitives launched over frames 0..frames-1.
    int LaunchesOver(int id, int frames)
    {
        // One effect goes through all the frames, so anything a routine remembers between frames
        // counts here too. The lifetime of 1000 is far above the frame counts in use, at most 40.
        auto effect = Make(id, 1000);
        int total = 0;
        for (int f = 0; f < frames; ++f) total += int(StepAt(*effect, f).size());
        return total;
    }
    int Waves(const std::string& name) const { return scope.game.WaveCount(name); }

    // Members are destroyed in reverse order, so the scope outlives the master. The effects are
    // locals of the test bodies and are gone before either, which matters because they are given
    // the master's address.
    ClassicEffectScope scope;
    ProbeMaster master;
};

// Each row reads: id, frame, primitives launched, index, kind, texture, preset, layers. For 248
// this means one primitive on frame 0 whose layers widen from 6 to 7.5 by half a unit, tilt from
// 83 down to 80 and stand a quarter turn apart. Rows such as 200 and 679 share their layers and
// differ in texture and preset. A texture name with \x escapes is split before a following digit,
// because the escape would otherwise take that digit in as part of its value.
const RecordRow kRecords[] = {
    // Ring-band effects.
    {248, 0, 1, 0, prim_kind::kDelayedColumns, "effect\\ring_yellow.tga", 5,
     {On(40, 6, 83, 360, 0, 120, 200), On(40, 6.5f, 82, 360, 90, 120, 200), On(40, 7, 81, 360, 180, 120, 200),
      On(40, 7.5f, 80, 360, 270, 120, 200)}},
    {200, 0, 1, 0, prim_kind::kGrowingDomes, "effect\\ring_blue.tga", 4,
     {On(120, 3.9f, 55, 315, 0, 15), On(120, 4.1f, 50, 315, 90, 13), On(120, 4.3f, 45, 315, 180, 11), kOff}},
    {679, 0, 1, 0, prim_kind::kGrowingDomes, "effect\\ring_white.tga", 7,
     {On(120, 3.9f, 55, 315, 0, 15), On(120, 4.1f, 50, 315, 90, 13), On(120, 4.3f, 45, 315, 180, 11), kOff}},
    {650, 0, 4, 3, prim_kind::kGrowingDomes, "effect\\ring_blue.tga", 0,
     {On(50, 12.9f, 55, 315, 0, 15), On(50, 13.1f, 50, 315, 90, 13), On(50, 13.3f, 45, 315, 180, 11), kOff}},
    {222, 0, 1, 0, prim_kind::kBreathingDomes, "effect\\ring_black.tga", 0,
     {On(0, 8, 90, 360, 180, 40), On(0, 7.9f, 90, 360, 270, 39), On(0, 7.8f, 90, 360, 0, 38),
      On(0, 7.7f, 90, 360, 90, 37)}},
    {342, 0, 2, 0, prim_kind::kBurstColumns, "effect\\ring_red.tga", 10,
     {On(180, 4.1f, 80, 360, 180, 20), On(135, 4.1f, 80, 360, 270, 19), On(90, 4.1f, 80, 360, 0, 18),
      On(45, 4.1f, 80, 360, 90, 17)}},
    {343, 0, 20, 7, prim_kind::kOffsetWaveWalls, "effect\\ring_red.tga", 10,
     {On(0, 2.3f, 86, 360, kAny, 12), On(0, 2.0f, 90, 360, kAny, 25), kOff, kOff}},
    {223, 0, 1, 0, prim_kind::kSinkingDomes, "effect\\ring_white.tga", 0,
     {On(0, 1, 70, 360, 0, 15), On(0, 2, 70, 360, 90, 15), On(0, 3, 70, 360, 180, 15), On(0, 4, 70, 360, 270, 15)}},
    {886, 0, 1, 0, prim_kind::kSinkingDomes, "effect\\ring_blue.tga", 17,
     {On(0, 1, 80, 360, 0, 25), On(0, 2, 80, 360, 90, 25), On(0, 3, 80, 360, 180, 25), On(0, 4, 80, 360, 270, 25)}},
    {261, 0, 1, 0, prim_kind::kSinkingDomes, "effect\\ring_yellow.tga", 0,
     {On(0, 1, 80, 360, 0, 25), On(0, 2, 80, 360, 90, 25), On(0, 3, 80, 360, 180, 25), On(0, 4, 80, 360, 270, 25)}},
    {239, 0, 1, 0, prim_kind::kFastBurstColumns, "effect\\ring_red.tga", 0, {On(kAny, 2.6f, 80, 360, kAny, 15), kOff, kOff, kOff}},
    {620, 0, 1, 0, prim_kind::kFastBurstColumns, "effect\\ring_blue.tga", 14, {On(kAny, 2.6f, 80, 360, kAny, 15), kOff, kOff, kOff}},
    {939, 2, 1, 0, prim_kind::kBasedBurstColumns, "effect\\ring_blue.tga", 0,
     {On(kAny, kAnyF, 80, 360, kAny, 15), On(kAny, kAnyF, 80, 360, kAny, 16), On(kAny, kAnyF, 80, 360, kAny, 17),
      On(kAny, kAnyF, 80, 360, kAny, 18)}},
    {280, 0, 1, 0, prim_kind::kWobblingDomes, "effect\\twirl.bmp", 8, {On(kAny, kAnyF, 90, 315, kAny, kAnyF), kOff, kOff, kOff}},
    // Glow rings, discs and magic circles.
    {337, 5, 2, 1, prim_kind::kFins, "effect\\magic_green.tga", 9,
     {On(0, 2, kAny, kAny, 45, 2), On(0, 2, kAny, kAny, 135, 2), On(0, 2, kAny, kAny, 225, 2),
      On(0, 2, kAny, kAny, 315, 2)}},
    {590, 15, 2, 0, prim_kind::kFins, "effect\\magic_blue.tga", 4,
     {On(0, 2, kAny, kAny, 0, 1.5f), On(0, 2, kAny, kAny, 90, 1.5f), On(0, 2, kAny, kAny, 180, 1.5f),
      On(0, 2, kAny, kAny, 270, 1.5f)}},
    {444, 0, 2, 0, prim_kind::kFins, "effect\\magic_blue.tga", 4,
     {On(0, 2, kAny, kAny, 0, 0), On(0, 2, kAny, kAny, 90, 0), On(0, 2, kAny, kAny, 180, 0),
      On(0, 2, kAny, kAny, 270, 0)}},
    {410, 0, 1, 0, prim_kind::kRainbow, "effect\\alpha_center.tga", 1, {On(0, 50, 360, 180, 0, kAnyF), kOff, kOff, kOff}},
    {650, 0, 4, 0, prim_kind::kTurningGroundSquare, "effect\\mjin2.tga", 110, {On(200, 30, kAny, kAny, 0, kAnyF), kOff, kOff, kOff}},
    {650, 0, 4, 1, prim_kind::kTurningGroundSquare, "effect\\mjin.tga", 110, {On(50, 30, kAny, kAny, 358, kAnyF), kOff, kOff, kOff}},
    {650, 0, 4, 2, prim_kind::kAnimatedGroundSquare, "effect\\pikapika2.bmp", 4, {On(25, 46, 0, kAny, kAny, kAnyF), On(25, 46, 180, kAny, kAny, kAnyF), kOff, kOff}},
    {687, 0, 3, 1, prim_kind::kTurningGroundSquare, "effect\\\xb8\xb6\xb9\xfd\xc1\xf8" "1-2.bmp", 111, {On(250, 40, kAny, kAny, 0, kAnyF), kOff, kOff, kOff}},
    {201, 0, 1, 0, prim_kind::kAnimatedGroundSquare, "effect\\pikapika2.bmp", 4, {On(200, 15, 0, kAny, kAny, kAnyF), On(200, 15, 180, kAny, kAny, kAnyF), kOff, kOff}},
    {881, 0, 2, 1, prim_kind::kAnimatedGroundSquare, "effect\\cir0002.bmp", 18, {On(200, 24, 0, kAny, kAny, kAnyF), On(200, 24, 180, kAny, kAny, kAnyF), kOff, kOff}},
    {894, 0, 1, 0, prim_kind::kSpreadingSquares, "effect\\explosive_1_128.bmp", 113, {On(0, 15, 0, kAny, kAny, kAnyF, 0), kOff, kOff, kOff}},
    {905, 0, 1, 0, prim_kind::kSpreadingSquares, "effect\\explosive_1_128.bmp", 114, {On(0, 15, 0, kAny, kAny, kAnyF, 0), kOff, kOff, kOff}},
    {318, 0, 1, 0, prim_kind::kTintedBox, "effect\\ring_red.tga", 1, {On(30, kAnyF, kAny, kAny, 0, 50), kOff, kOff, kOff}},
    {319, 0, 1, 0, prim_kind::kTintedBox, "effect\\alpha_down.tga", 1, {On(120, kAnyF, kAny, kAny, 0, 16), kOff, kOff, kOff}},
    {405, 0, 1, 0, prim_kind::kTintedBox, "effect\\ring_white.tga", 1, {On(30, kAnyF, kAny, kAny, 0, 32), kOff, kOff, kOff}},
    {757, 10, 1, 0, prim_kind::kPanelRipples, "effect\\emp shock.tga", 1,
     {On(200, kAnyF, kAny, kAny, kAny, 10, 0), On(200, kAnyF, kAny, kAny, kAny, 10, -20),
      On(200, kAnyF, kAny, kAny, kAny, 10, -40), On(200, kAnyF, kAny, kAny, kAny, 10, -60)}},
    {242, 0, 1, 0, prim_kind::kTwinGroundSquares, "effect\\aaa copy.bmp", 5, {On(100, 7, kAny, kAny, 0, kAnyF), kOff, kOff, kOff}},
    {404, 0, 1, 0, prim_kind::kTwinGroundSquares, "effect\\spiderweb.tga", 5, {On(100, 12, kAny, kAny, 0, kAnyF), kOff, kOff, kOff}},
    {671, 0, 1, 0, prim_kind::kTwinGroundSquares, "effect\\hanmoon1.tga", 111, {On(250, 10, kAny, kAny, 225, kAnyF), kOff, kOff, kOff}},
    {517, 0, 1, 0, prim_kind::kCube, "effect\\white02.bmp", 5, {On(0, 1.6f, kAny, kAny, kAny, kAnyF), kOff, kOff, kOff}},
    // Bolt and storm bands.
    {330, 3, 1, 0, prim_kind::kBounceChain, "effect\\white02.bmp", 0,
     {On(kAny, kAnyF, kAny, kAny, kAny, 0.1f, kAny), On(kAny, kAnyF, kAny, kAny, kAny, 0.1f, kAny),
      On(kAny, kAnyF, kAny, kAny, kAny, 0.1f, kAny), On(kAny, kAnyF, kAny, kAny, kAny, 0.1f, kAny)}},
    {431, 4, 1, 0, prim_kind::kArcChain, "effect\\white02.bmp", 0,
     {On(kAny, kAnyF, kAny, kAny, kAny, 0.07f, kAny), On(kAny, kAnyF, kAny, kAny, kAny, 0.07f, kAny),
      On(kAny, kAnyF, kAny, kAny, kAny, 0.07f, kAny), On(kAny, kAnyF, kAny, kAny, kAny, 0.07f, kAny)}},
    {429, 6, 1, 0, prim_kind::kArcChain, "effect\\white02.bmp", 0,
     {On(kAny, kAnyF, kAny, kAny, kAny, 0.05f, kAny), On(kAny, kAnyF, kAny, kAny, kAny, 0.05f, kAny),
      On(kAny, kAnyF, kAny, kAny, kAny, 0.05f, kAny), On(kAny, kAnyF, kAny, kAny, kAny, 0.05f, kAny)}},
    {430, 2, 1, 0, prim_kind::kArcChain, "effect\\white02.bmp", 0,
     {On(kAny, kAnyF, kAny, kAny, kAny, 0.06f, kAny), On(kAny, kAnyF, kAny, kAny, kAny, 0.06f, kAny),
      On(kAny, kAnyF, kAny, kAny, kAny, 0.06f, kAny), On(kAny, kAnyF, kAny, kAny, kAny, 0.06f, kAny)}},
    {432, 20, 2, 1, prim_kind::kJitterArcChain, "effect\\elec1.tga", 0,
     {On(0, 0, 180, 0, kAny, 0.1f), On(0, 0, 225, 0, kAny, 0.1f), On(0, 0, 270, 0, kAny, 0.1f),
      On(0, 0, 315, 0, kAny, 0.1f)}},
    {781, 3, 2, 0, prim_kind::kJitterArcChain, "effect\\elec1.tga", 0,
     {On(0, 0, 0, 3, kAny, 0.1f), On(0, 0, 45, 3, kAny, 0.1f), On(0, 0, 90, 3, kAny, 0.1f), On(0, 0, 135, 3, kAny, 0.1f)}},
    {888, 14, 2, 0, prim_kind::kJitterArcChain, "effect\\elec1.tga", 0,
     {On(0, 0, 0, 0, kAny, 0.1f), On(0, 0, 45, 0, kAny, 0.1f), On(0, 0, 90, 0, kAny, 0.1f), On(0, 0, 135, 0, kAny, 0.1f)}},
    {433, 0, 2, 0, prim_kind::kJitterLineChain, "effect\\elec1.tga", 0,
     {On(0, 0, kAny, kAny, kAny, 0.1f), On(0, 0, kAny, kAny, kAny, 0.1f), On(0, 0, kAny, kAny, kAny, 0.1f),
      On(0, 0, kAny, kAny, kAny, 0.1f)}},
};

TEST_F(BandRoutinesTest, EachCaseLaunchesItsRecordOnItsFrame)
{
    for (const RecordRow& row : kRecords) {
        SCOPED_TRACE("effect " + std::to_string(row.id) + " frame " + std::to_string(row.frame) + " primitive " +
                     std::to_string(row.index));
        // A new effect for each row, with its own default lifetime, so that rows of the same id do
        // not see each other's primitives.
        auto effect = Make(row.id);
        const std::vector<CEffectPrim*> launched = StepAt(*effect, row.frame);
        // Guards the indexing below. A failure here ends the whole test, so later rows go
        // unchecked until it is mended.
        ASSERT_EQ(int(launched.size()), row.launched);
        const CEffectPrim& prim = *launched[size_t(row.index)];
        EXPECT_EQ(prim.m_kind, row.kind);
        // Read after the step, so a case that changes the effect's lifetime while launching must
        // give the primitive the changed value.
        EXPECT_EQ(prim.m_lifetime, effect->GetLifetime());
        EXPECT_EQ(prim.m_renderFlags, 5);
        ASSERT_EQ(prim.m_texList.size(), 1u);
        EXPECT_STREQ(prim.TextureAt(0)->m_name, row.texture);
        EXPECT_FLOAT_EQ(prim.m_size, row.preset);
        // This is the last primitive of the step, not necessarily the one under test: for 650 it
        // is the one at index 3, whichever row is being checked.
        EXPECT_EQ(effect->m_lastPrim, launched.back());
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE("layer " + std::to_string(k));
            const LayerRow& want = row.layer[k];
            const PrimLayer& got = prim.m_layer[k];
            EXPECT_EQ(got.m_active, want.on);
            if (!want.on) continue;
            if (want.alpha != kAny) EXPECT_EQ(got.m_alpha, want.alpha);
            if (want.radius != kAnyF) EXPECT_FLOAT_EQ(got.m_radius, want.radius);
            if (want.tilt != kAny) EXPECT_EQ(got.m_tilt, want.tilt);
            if (want.arc != kAny) EXPECT_EQ(got.m_arcSpan, want.arc);
            if (want.yaw != kAny) EXPECT_EQ(got.m_angle, want.yaw);
            if (want.length != kAnyF) EXPECT_FLOAT_EQ(got.m_scale, want.length);
            if (want.age != kAny) EXPECT_EQ(got.m_count, want.age);
        }
    }
}

// Every routed id of these routines reaches its case through the one table.
TEST(BandRoutineCases, EveryCaseIsTheRouteOfItsId)
{
    // Counts the table's entries, since a loop over a table that had lost some would still pass.
    // The total below has to be changed along with the table.
    int cases = 0;
    for (const RoutineCase& c : BandRoutineCases()) {
        const EffectRoute& route = FindEffectRoute(c.effectId);
        ++cases;
        // The mid and high ranges call the case from their recipe.
        if (const RecipeRow* recipe = FindRecipe(c.effectId)) {
            // An id with a recipe must be routed to that recipe, and exactly one of its blocks
            // must run this case: none would lose the launch, and two would double it.
            EXPECT_EQ(route.kind, EffectRoute::Kind::Recipe) << c.effectId;
            int calls = 0;
            for (const RecipeBlock& block : recipe->blocks) calls += block.op == RecipeBlock::Op::Case && block.run == c.run;
            EXPECT_EQ(calls, 1) << c.effectId;
            continue;
        }
        // Without a recipe the route itself must hold the case's function.
        EXPECT_EQ(route.kind, EffectRoute::Kind::Routine) << c.effectId;
        EXPECT_EQ(route.step, c.run) << c.effectId;
    }
    EXPECT_EQ(cases, 66);
    // With no case of its own, 435 can serve the storm band test as an effect on which the
    // launcher is called directly.
    EXPECT_EQ(BandCase(435), nullptr);
}

TEST_F(BandRoutinesTest, LaunchCountsAndFramesOfTheMultiFrameRoutines)
{
    struct Count {
        int id, frames, launches;
    };
    // Totals over a span, where the record table looks at single frames. Effect 432 gives 8
    // because it launches 2 on each of the frames 20 to 23, while 343 launches all its 20 on frame
    // 0. Effect 428 must launch nothing in its first 12 frames.
    const Count counts[] = {
        {431, 12, 5}, {434, 12, 2}, {428, 12, 0}, {429, 12, 4}, {430, 12, 3}, {330, 12, 4},
        {432, 40, 8}, {781, 40, 8}, {888, 40, 8}, {433, 12, 2}, {939, 12, 4}, {757, 40, 2},
        {337, 12, 2}, {590, 40, 2}, {343, 12, 20}, {650, 12, 4}, {687, 12, 3},
    };
    for (const Count& c : counts) EXPECT_EQ(LaunchesOver(c.id, c.frames), c.launches) << c.id;

    // Both edges of the window: a total of 8 alone would also fit other frames.
    auto late = Make(432, 1000);
    for (int f = 0; f < 20; ++f) EXPECT_TRUE(StepAt(*late, f).empty()) << f;
    for (int f = 20; f <= 23; ++f) EXPECT_EQ(StepAt(*late, f).size(), 2u) << f;
    EXPECT_TRUE(StepAt(*late, 24).empty());
    // Effect 337 launches on frame 5, as its record shows. Frame 5 is skipped here, so a case that
    // launched from some frame onwards, instead of on that one frame, would fail at frame 6.
    auto green = Make(337, 1000);
    for (int f : {0, 4, 6}) EXPECT_TRUE(StepAt(*green, f).empty()) << f;
}

TEST_F(BandRoutinesTest, CasesCueTheirWavesOnTheirFramesAtTheEffect)
{
    struct Cue {
        int id, frame;
        const char* wave;
    };
    const Cue cues[] = {
        {444, 0, "effect\\T_\xc8\xbf\xb0\xfa\xc0\xbd" "1.wav"},
        {432, 25, "effect\\T_\xc0\xfc\xb1\xe2.wav"},
        {781, 5, "effect\\MAGNETICFIELD.wav"},
        {343, 0, "effect\\EF_BeginSpell.wav"},
    };
    // Waves are recorded relative to the player: the effect at x 40 and z 25 is heard at x 30 and
    // z 20.
    scope.game.playerPos = {10, 0, 5};
    for (const Cue& cue : cues) {
        // Each cue is counted from nothing, so plays from the previous one cannot satisfy it.
        scope.game.waves.clear();
        auto effect = Make(cue.id, 1000);
        // The wrong frame goes first, while the expected count is still 0; stepped afterwards, it
        // could not be told from the proper play without another clear.
        StepAt(*effect, cue.frame + 1);
        EXPECT_EQ(Waves(cue.wave), 0) << cue.id;
        StepAt(*effect, cue.frame);
        ASSERT_EQ(Waves(cue.wave), 1) << cue.id;
        EXPECT_FLOAT_EQ(scope.game.waves.back().x, 30) << cue.id;
        EXPECT_FLOAT_EQ(scope.game.waves.back().z, 20) << cue.id;
    }
}

TEST_F(BandRoutinesTest, CastRingBandsRaiseShortLifetimesAndStaggerTheirLayers)
{
    // The launcher is called directly, without a step, so the primitive found in m_lastPrim is the
    // one it made. A lifetime of 30 is raised to 56 and the primitive has to carry the raised
    // value; the 61 further down is long enough to stay.
    auto shortLived = Make(342, 30);
    LaunchCastRingBands(*shortLived, 45, "effect\\ring_red.tga", 3);
    EXPECT_EQ(shortLived->GetLifetime(), 56);
    const CEffectPrim& staggered = *shortLived->m_lastPrim;
    EXPECT_EQ(staggered.m_lifetime, 56);
    for (int k = 0; k < 4; ++k) {
        // With 3 as the last argument the layers begin at ages 0, -5, -10 and -15, and all start
        // at alpha 0.
        EXPECT_EQ(staggered.m_layer[k].m_count, -5 * k) << k;
        EXPECT_EQ(staggered.m_layer[k].m_alpha, 0) << k;
        EXPECT_EQ(staggered.m_layer[k].m_mode, 3) << k;
    }
    auto longer = Make(342, 61);
    LaunchCastRingBands(*longer, 45, "effect\\ring_red.tga", 22);
    const CEffectPrim& together = *longer->m_lastPrim;
    EXPECT_EQ(longer->GetLifetime(), 61);
    // With 22 the layers begin together, already visible: alpha 180, 135, 90 and 45, with scale
    // 15, 14, 13 and 12.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(together.m_layer[k].m_count, 0) << k;
        EXPECT_EQ(together.m_layer[k].m_alpha, 180 - 45 * k) << k;
        EXPECT_FLOAT_EQ(together.m_layer[k].m_scale, float(15 - k)) << k;
    }
    // The spell cast ring plays its wave once and lays two rings.
    auto spell = Make(564);
    EXPECT_EQ(StepAt(*spell, 0).size(), 2u);
    EXPECT_EQ(Waves("effect\\EF_BeginSpell.wav"), 1);
}

TEST_F(BandRoutinesTest, EndlessRoutinesStartAgainAtTheRestartFrame)
{
    // The step at frame 99999998 must launch and leave the effect at frame 1, so the count starts
    // over inside that step. The lifetime stays endless, which lets the round repeat, and one
    // frame earlier nothing is launched.
    for (int id : {200, 201, 757}) {
        auto effect = Make(id, CQvnEffect::kEndless);
        EXPECT_EQ(StepAt(*effect, 99999998).size(), 1u) << id;
        EXPECT_EQ(effect->GetFrame(), 1) << id;
        EXPECT_EQ(effect->GetLifetime(), CQvnEffect::kEndless) << id;
        EXPECT_TRUE(StepAt(*effect, 99999997).empty()) << id;
    }
}

TEST_F(BandRoutinesTest, RingValuesThatDependOnTheFrameTheLifetimeOrTheLaunch)
{
    // The nested rings of frame 3 are two units wider than those of frame 2.
    auto nested = Make(939, 1000);
    // at(0) throws if nothing was launched, which fails the test instead of reading past the end.
    // The vector is a temporary, but the reference is to the primitive itself and outlives it.
    const CEffectPrim& third = *StepAt(*nested, 3).at(0);
    for (int k = 0; k < 4; ++k) {
        // The bases are 6.5, 7, 7.5 and 8, kept exactly in m_vec[1].x. The radius is drawn within
        // 2 units of its base, downwards for even layers and upwards for odd ones: layer 0 falls
        // in 4.5 to 6.5 and layer 1 in 7 to 9. The small tolerance allows for float rounding.
        const float base = 6.5f + 0.5f * float(k);
        EXPECT_FLOAT_EQ(third.m_layer[k].m_vec[1].x, base) << k;
        EXPECT_NEAR(third.m_layer[k].m_radius, base, 2.0f + 1e-4f) << k;
        if (k % 2 == 0) EXPECT_LE(third.m_layer[k].m_radius, base) << k;
        if (k % 2 == 1) EXPECT_GE(third.m_layer[k].m_radius, base) << k;
    }
    EXPECT_TRUE(StepAt(*nested, 4).empty());

    // The heart's rings: offsets in the layer position, the fade age from
    // the lifetime (a short effect never fades).
    auto heart = Make(343, 20);
    const std::vector<CEffectPrim*> rings = StepAt(*heart, 0);
    ASSERT_EQ(rings.size(), 20u);
    EXPECT_FLOAT_EQ(rings[1]->m_layer[0].m_vec[0].x, -3.51f);
    EXPECT_FLOAT_EQ(rings[1]->m_layer[0].m_vec[0].y, 1234.5f);
    EXPECT_FLOAT_EQ(rings[10]->m_layer[1].m_vec[0].z, -16.2f);
    // The lifetime of 20 puts the fade age at -5, below the layers' starting age of 0.
    EXPECT_EQ(rings[0]->m_layer[0].m_mode, -5);
    EXPECT_EQ(rings[0]->m_layer[0].m_bytes[20], 33);
    // One play for the whole launch, not one for each of the 20 rings.
    EXPECT_EQ(Waves("effect\\EF_BeginSpell.wav"), 1);

    // The slow spreading ring differs only by its slow mode.
    auto slow = Make(261);
    EXPECT_FLOAT_EQ(StepAt(*slow, 0).at(0)->m_speedAccel, 99.0f);

    // The turning magic circle takes its radius from the launch values.
    auto circle = Make(687);
    // This has to be set before the step, because the radius is taken when the primitive is
    // launched.
    circle->m_param[0] = 65;
    EXPECT_FLOAT_EQ(StepAt(*circle, 0).at(0)->m_layer[0].m_radius, 65);

    // The view-facing disc turns toward the camera.
    scope.scene.longitude = 30;
    auto facing = Make(410);
    const PrimLayer& disc = StepAt(*facing, 0).at(0)->m_layer[0];
    // The angle is 360 less the camera's longitude, so 30 gives 330. The record of 410, which
    // leaves the longitude at its default, expects a tilt of 360 rather than 0.
    EXPECT_EQ(disc.m_mode, 330);
    EXPECT_EQ(disc.m_tilt, 330);

    // The pulse disc that never fades waits for age 29999.
    auto disc2 = Make(405);
    EXPECT_EQ(StepAt(*disc2, 0).at(0)->m_layer[0].m_mode, 29999);
}

TEST_F(BandRoutinesTest, BoltsStartAtTheEffectWithinTheirRandomRanges)
{
    // The values are random, so their bounds are checked, with several seeds because a single draw
    // could fall inside by chance. Reseeding replaces the seed set in SetUp.
    for (uint32_t seed : {1u, 2u, 3u, 99u}) {
        qv::SeedRand(seed);
        auto sparks = Make(330);
        const CEffectPrim& spark = *StepAt(*sparks, 0).at(0);
        for (const PrimLayer& layer : spark.m_layer) {
            EXPECT_GE(layer.m_count, -25);
            EXPECT_LE(layer.m_count, 0);
            EXPECT_GE(layer.m_alpha, 125);
            EXPECT_LE(layer.m_alpha, 175);
            EXPECT_GE(layer.m_radius, 6);
            EXPECT_LE(layer.m_radius, 13);
            EXPECT_FLOAT_EQ(layer.m_vec[0].x, 40);
            EXPECT_FLOAT_EQ(layer.m_vec[0].z, 25);
        }
        // The target bolts start at the target and aim back within 60
        // degrees of the way home (the effect lies due +x of its target).
        auto aimed = Make(430);
        // Set before the step, since the bolt takes its start from it. The target is at x 0 and
        // the effect at x 40 with the same z, so the way home is along +x, at angle 0.
        aimed->m_targetPos = {0, 0, 25};
        const CEffectPrim& bolt = *StepAt(*aimed, 0).at(0);
        EXPECT_FLOAT_EQ(bolt.m_offset.x, 0);
        EXPECT_FLOAT_EQ(bolt.m_offset.z, 25);
        for (const PrimLayer& layer : bolt.m_layer) {
            const int tilt = layer.m_tilt;
            // Angles wrap at 360, so 60 degrees to either side of 0 is two separate ranges: 0 to
            // 60, and 300 upwards.
            EXPECT_TRUE(tilt <= 60 || tilt >= 300) << tilt;
            EXPECT_GE(layer.m_count, -45);
            EXPECT_LE(layer.m_count, -25);
        }
    }
    // A quick bolt is pre-run ten steps: band 60 and the trail behind it.
    auto quick = Make(434);
    const PrimLayer& first = StepAt(*quick, 0).at(0)->m_layer[0];
    // A band of 60 after ten steps is 6 a step, and the trail entry checked below, at 48, is 12
    // behind it.
    EXPECT_FLOAT_EQ(first.m_param[0], 60);
    EXPECT_FLOAT_EQ(first.m_param[1], 60);
    EXPECT_FLOAT_EQ(first.m_param[3], 48);
    EXPECT_FLOAT_EQ(first.m_vec[1].y, 3);
    // The early fans start five units up; the arcs to the target split.
    auto early = Make(781);
    // Up is towards smaller y: the master's -3 less 5 gives -8.
    EXPECT_FLOAT_EQ(StepAt(*early, 0).at(0)->m_layer[2].m_vec[0].y, -8);
    // The wave belongs to frame 5, so the launch on frame 0 must be silent.
    EXPECT_EQ(Waves("effect\\MAGNETICFIELD.wav"), 0);
    auto arcs = Make(433);
    // The target is 100 units from the effect along z, at the same x.
    arcs->m_targetPos = {40, 0, 125};
    const CEffectPrim& arc = *StepAt(*arcs, 0).at(0);
    // The first two layers start half a turn apart, while the tilt is shared, so the arcs separate
    // around one common line to the target.
    EXPECT_FLOAT_EQ(arc.m_layer[0].m_param[0], 0);
    EXPECT_FLOAT_EQ(arc.m_layer[1].m_param[0], 180);
    EXPECT_EQ(arc.m_layer[0].m_tilt, arc.m_layer[3].m_tilt);
    EXPECT_FLOAT_EQ(arc.m_layer[0].m_vec[1].y, 20);
}

TEST_F(BandRoutinesTest, StormBandVariantsKeepTheirFadeStyle)
{
    struct StormRow {
        int variant;
        float length, radius, band0;
        int style, fade;
    };
    // Variants 0 and 2 differ just in the fade byte, 0 against 10; variant 10 has its own length,
    // radius, starting band and style.
    const StormRow rows[] = {{0, 40, 2, 50, 10, 0}, {2, 40, 2, 50, 10, 10}, {10, 14, 0, 70, 14, 1}};
    for (const StormRow& row : rows) {
        auto effect = Make(435);
        LaunchStormBand(*effect, "effect\\storm2.tga", row.variant);
        const CEffectPrim& storm = *effect->m_lastPrim;
        EXPECT_EQ(storm.m_kind, prim_kind::kSquareStack);
        const PrimLayer& band = storm.m_layer[0];
        EXPECT_EQ(band.m_active, 1);
        for (int k = 1; k < 4; ++k) EXPECT_EQ(storm.m_layer[k].m_active, 0);
        EXPECT_FLOAT_EQ(band.m_scale, row.length) << row.variant;
        EXPECT_FLOAT_EQ(band.m_radius, row.radius) << row.variant;
        EXPECT_FLOAT_EQ(band.m_param[0], row.band0) << row.variant;
        EXPECT_EQ(band.m_bytes[0], row.style) << row.variant;
        EXPECT_EQ(band.m_bytes[5], row.fade) << row.variant;
        // The variant number itself is stored in the layer as well, next to the style and fade
        // bytes chosen for it.
        EXPECT_EQ(band.m_bytes[4], row.variant);
    }
    // Later frames launch no second band.
    auto effect = Make(435);
    // The frame test is inside the launcher: even when it is called directly, it adds nothing on
    // frame 1.
    effect->m_frame = 1;
    LaunchStormBand(*effect, "effect\\storm2.tga", 0);
    EXPECT_TRUE(effect->m_prims.empty());
}

TEST_F(BandRoutinesTest, ThunderBallsFlashOneAfterAnotherUnderABlinkingMaster)
{
    auto effect = Make(799, 1000);
    const std::vector<CEffectPrim*> balls = StepAt(*effect, 0);
    ASSERT_EQ(balls.size(), 6u);
    for (size_t i = 0; i < balls.size(); ++i) {
        EXPECT_EQ(balls[i]->m_kind, prim_kind::kSpreadingSquares);
        EXPECT_FLOAT_EQ(balls[i]->m_size, 111);
        // The starting ages run -10, -14, -18 and so on down to -30, so each ball begins four
        // frames after the one before it.
        EXPECT_EQ(balls[i]->m_layer[0].m_count, -10 - 4 * int(i));
        EXPECT_FLOAT_EQ(balls[i]->m_layer[0].m_radius, 13);
        EXPECT_GE(balls[i]->m_layer[0].m_param[0], -10);
        EXPECT_LE(balls[i]->m_layer[0].m_param[0], -5);
    }
    // The texture numbers begin at 1, so the ball at index 5 has picture 6.
    EXPECT_STREQ(balls[5]->TextureAt(0)->m_name, "effect\\thunder_ball_0006.bmp");
    EXPECT_TRUE(StepAt(*effect, 5).empty());
    EXPECT_EQ(master.m_fxFlags, 0u);
    StepAt(*effect, 6);
    EXPECT_EQ(Waves("effect\\qx_levapi.wav"), 1);
    // Unlike the waves of the cue test, this one is expected at x 0 and not at the master's 40.
    EXPECT_FLOAT_EQ(scope.game.waves.back().x, 0);
    EXPECT_EQ(master.m_fxFlags, 0x1u);
    // The mask drops the top byte, so just the three colour bytes are compared.
    EXPECT_EQ(master.m_color & 0xFFFFFFu, 0x0000FFu);
    // Cleared so that the next check shows what frame 7 does by itself: it turns the colour back
    // to white and sets no flag.
    master.m_fxFlags = 0;
    StepAt(*effect, 7);
    EXPECT_EQ(master.m_fxFlags, 0u);
    EXPECT_EQ(master.m_color & 0xFFFFFFu, 0xFFFFFFu);
    // A colour that is neither of the two blink colours, so any write by frame 42 would show. It
    // has to come through unchanged, because the blinking is over by then.
    master.SetColor(-1, 1, 2, 3);
    StepAt(*effect, 42);
    EXPECT_EQ(master.m_color & 0xFFFFFFu, 0x010203u);
}

TEST_F(BandRoutinesTest, SpreadRingsMarkAndTintTheirMasterForThirtyFrames)
{
    auto effect = Make(936, 1000);
    StepAt(*effect, 0);
    // 0x1009 joins the bits 0x1000, 0x8 and 0x1. The mask lets other bits be set as well, while
    // the later check is exact.
    EXPECT_EQ(master.m_fxFlags & 0x1009u, 0x1009u);
    // Without this the bits from frame 0 would still be there and hide what frame 31 sets. By then
    // just 0x1000 may come back, and m_fxStep holds the frame number.
    master.m_fxFlags = 0;
    StepAt(*effect, 31);
    EXPECT_EQ(master.m_fxFlags, 0x1000u);
    EXPECT_EQ(master.m_fxStep, 31);
}

} // namespace
