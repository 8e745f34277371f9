// The camera-turned squares at the layers' points (the drifting motes'
// drawings, the launching square and the orbit square) and the rising
// motes, steering and roaming heads, needles and circling emitter, over
// the recording renderer (its projection keeps world x, y and z; y grows
// downward) and the fixed view. The camera looks straight down, so the
// facing turn leaves a square's corners at 45, 135, 225 and 315 degrees in
// the ground plane and its height is its point's.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actors/recording_actor_game_mode.h"
#include "effects/prim/prim_kinds.h"
#include "platform/core/project_rand.h"
#include "prim_kind_fixture.h"

namespace {

using Queued = RecordingPrimRenderer::Queued;

constexpr uint32_t kWhite = 0xFFFFFF;

// Packs the channels into the 0xRRGGBB form that RgbOf results are compared with, so Rgb(155, 255,
// 155) is 0x9BFF9B. Nothing is masked: a channel above 255 would spill into the one above it.
uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return (r << 16) | (g << 8) | b; }

// The base for the tests below. At launches a primitive whose corners can be worked out by hand,
// On and Points fill its layer, Step moves it and Draw returns what it queued. EffectsOf and
// TargetOf then read what it started on an actor.
class TurnedSquareTest : public PrimKindTest {
protected:
    TurnedSquareTest()
    {
        // Respawned motes and new head targets are drawn from the random generator, so a fixed
        // seed gives each test the same sequence on every run.
        qv::SeedRand(7);
        scope.scene.longitude = 0;  // yaw 360
        scope.scene.latitude = 90;  // pitch 0
    }
    // A primitive of `kind` at the origin, turned to the camera.
    CEffectPrim* At(int kind)
    {
        CEffectPrim* prim = Launch(kind);
        // Longer than the longest run any test makes on a primitive from here (271 steps of the
        // circling emitter), so the lifetime never ends one early.
        prim->m_lifetime = 1000;
        // With the primitive at the origin a layer's point is also its world point, and expected
        // corners need no offset.
        prim->m_pos = {};
        // The first two layers' m_mode carry the camera's yaw and pitch. They are set by hand
        // because many tests draw without ever stepping.
        prim->m_layer[0].m_mode = 360;
        prim->m_layer[1].m_mode = 0;
        return prim;
    }
    // The number of effects of `id` the object runs.
    static int EffectsOf(const CAbleToMakeEffect& actor, int id)
    {
        // Started effects stay in the actor's list, so a test that draws several times compares
        // the count before and after instead of expecting a total.
        int n = 0;
        for (const CLaunchedEffect* e : actor.m_effects) n += e->GetType() == id;
        return n;
    }
    static C3dVector TargetOf(const CAbleToMakeEffect& actor, int id)
    {
        // When no such effect runs, or it is not a CEffectPrimOwner, the far-off point returned
        // makes the caller's comparison fail instead of dereferencing null.
        const auto* effect = dynamic_cast<const CEffectPrimOwner*>(actor.FindEffect(id));
        return effect ? effect->m_targetPos : C3dVector{-999, -999, -999};
    }
    // The centre of the n-th quad.
    static C3dVector CentreOf(const std::vector<Queued>& queued, size_t n)
    {
        C3dVector sum{};
        for (int p = 0; p < 4; ++p) sum = sum + Corner(queued, n, p);
        return {sum.x / 4, sum.y / 4, sum.z / 4};
    }
};

// The layer's four points in the order drawn: m_vec[2], [0], [3], [1].
void Points(PrimLayer& layer, float y0, float y1, float y2, float y3)
{
    // The points stand at x 0, 10, 20 and 30 in drawing order, so y0 to y3 are the heights of the
    // first to fourth square and a square's x tells which point it came from.
    layer.m_vec[2] = {0, y0, 0};
    layer.m_vec[0] = {10, y1, 0};
    layer.m_vec[3] = {20, y2, 0};
    layer.m_vec[1] = {30, y3, 0};
}

// --- The squares at the points ---

TEST_F(TurnedSquareTest, RisingSquaresFadeAboveOneUnitAndHideBelowTheGround)
{
    CEffectPrim* prim = At(prim_kind::kCirclingMotes);
    PrimLayer& layer = On(prim, 0, 100, 2);
    Points(layer, -1, -21, -40, 0.5f);
    // Between 1 and 21 units up style 0 falls from 130 to 50 and style 2 from 150 to 50. Both have
    // run out by 40 units, where the result must stop at 0 and not wrap round to a large unsigned
    // alpha.
    struct Case {
        uint8_t style;
        uint32_t first, rgb;
    } cases[] = {{0, 130, kWhite}, {2, 150, Rgb(155, 255, 155)}};
    for (const Case& c : cases) {
        layer.m_bytes[1] = c.style;
        const auto& queued = Draw(prim);
        // A square is queued as two records: 6 records are three squares, and the first record of
        // square n is queued[2 * n].
        ASSERT_EQ(queued.size(), 6u) << "the point below the ground is not drawn";
        EXPECT_EQ(AlphaOf(queued[0]), c.first);
        EXPECT_EQ(AlphaOf(queued[2]), 50u);
        EXPECT_EQ(AlphaOf(queued[4]), 0u) << "the fade is held at 0";
        EXPECT_EQ(RgbOf(queued[0]), c.rgb);
        EXPECT_EQ(queued[0].copy.destBlend, RenderBlend::One);
    }
    // The square is turned to the camera round its point.
    const float d = 2 * CosDeg(45);
    // The second square, at x 10 with size 2, has d = 1.41: its first corner is at (11.41, -21,
    // 1.41) and the opposite one at (8.59, -21, -1.41). Both keep the point's height because the
    // view is straight down.
    ExpectNear(Corner(Draw(prim), 1, 0), {10 + d, -21, d}, "first corner");
    ExpectNear(Corner(Draw(prim), 1, 2), {10 - d, -21, -d}, "third corner");
}

TEST_F(TurnedSquareTest, StyledPointSquaresTakeTheirStylesAlphaAtEachHeight)
{
    CEffectPrim* prim = At(prim_kind::kEmberCloud);
    PrimLayer& layer = On(prim, 0, 100, 2);
    // Each row sets heights on both sides of the places where its style's fade changes. Style 14
    // gains 15 a unit (5 up gives 75), holds 100 at 40 and is gone at 45. Style 5 is held at 50
    // and loses 15 a unit past 4, so 6 up gives 20. For style -2 the loss is 25 a unit past 20.
    struct Case {
        int style;
        float y[4];
        int alpha[4];
    } cases[] = {
        {14, {-5, -10, -45, -40}, {75, 100, 0, 100}},
        {16, {-0.5f, -25, -39, -41}, {7, 100, 100, 0}},
        {5, {-0.25f, -2, -6, -0.5f}, {25, 50, 20, 50}},
        {3, {0, -4, -5, -9}, {0, 50, 35, 0}},
        {11, {-41, -25, -25, -41}, {225, 125, 125, 0}},  // the first fades from -40
        {-2, {-20, -21, -29, -31}, {250, 225, 25, 0}},
    };
    for (const Case& c : cases) {
        // A negative style goes into the byte as its two's complement: -2 is stored as 254.
        layer.m_bytes[0] = uint8_t(c.style);
        Points(layer, c.y[0], c.y[1], c.y[2], c.y[3]);
        const auto& queued = Draw(prim);
        ASSERT_EQ(queued.size(), 8u) << c.style;
        for (int n = 0; n < 4; ++n) EXPECT_EQ(int(AlphaOf(queued[2 * n])), c.alpha[n]) << c.style << " point " << n;
    }
}

TEST_F(TurnedSquareTest, StyledPointSquaresColourByStyleAndDrawTheFifteenthAnywhere)
{
    CEffectPrim* prim = At(prim_kind::kRisingMoteCloud);
    PrimLayer& layer = On(prim, 0, 100, 2);
    Points(layer, -1, -1, -1, 3);  // the last point is below the ground
    // Three of the four points are above the ground, so one pass gives 3 x 2 = 6 records and a
    // doubled one 12. The doubling belongs to styles 0 and 1, not to the colour: 10 and 14 are
    // white too but drawn once. Style 15 also draws the point below the ground, which makes 8.
    struct Case {
        int style;
        uint8_t colour;
        size_t quads;
        uint32_t rgb;
    } cases[] = {
        {0, 0, 12, kWhite},           // white and blue are drawn twice over
        {1, 0, 12, Rgb(80, 80, 255)},
        {3, 0, 6, Rgb(255, 255, 55)},
        {10, 0, 6, kWhite},
        {14, 0, 6, kWhite},
        {11, 0, 6, Rgb(155, 155, 155)},
        {-3, 0, 6, Rgb(70, 120, 100)},
        {15, 7, 8, Rgb(250, 70, 100)},  // drawn whatever its height
        {15, 8, 8, Rgb(250, 250, 10)},
        {15, 10, 8, Rgb(70, 120, 100)},
    };
    for (const Case& c : cases) {
        layer.m_bytes[0] = uint8_t(c.style);
        // Style 15 picks its colour from this byte; the other rows leave it at 0 and are coloured
        // by their style.
        layer.m_bytes[5] = c.colour;
        const auto& queued = Draw(prim);
        ASSERT_EQ(queued.size(), c.quads) << c.style;
        for (const Queued& q : queued) EXPECT_EQ(RgbOf(q), c.rgb) << c.style;
    }
    // Style 15 takes its alphas from the point bytes.
    layer.m_bytes[0] = 15;
    // The alpha is 255 less twice the point's byte: 10 gives 235, 0 gives 255 and 127 gives 1.
    // Bytes 1 to 4 follow the drawing order, not the index in m_vec.
    layer.m_bytes[1] = 10, layer.m_bytes[2] = 0, layer.m_bytes[3] = 127, layer.m_bytes[4] = 200;
    const auto& queued = Draw(prim);
    EXPECT_EQ(AlphaOf(queued[0]), 235u);
    EXPECT_EQ(AlphaOf(queued[2]), 255u);
    EXPECT_EQ(AlphaOf(queued[4]), 1u);
}

TEST_F(TurnedSquareTest, FourThreeAndOnePointSquaresTakeTheirOwnAlphasAndColours)
{
    // Four points, each its own alpha byte (signed, doubled, none below 0),
    // whatever their height.
    CEffectPrim* puffs = At(prim_kind::kSmokePuffs);
    PrimLayer& puff = On(puffs, 0, 100, 2);
    Points(puff, -1, 5, -1, -1);
    // Doubling a signed byte gives at most 254, from 127. 200 is -56, which doubles to -112 and is
    // held at 0. The second point lies below the ground at y 5 and must still be drawn.
    puff.m_bytes[11] = 200, puff.m_bytes[12] = 50, puff.m_bytes[13] = 127, puff.m_bytes[14] = 0;
    // The colour numbers belong to the kind: 10 is near white here, while style 15 of the mote
    // cloud above draws it as (70, 120, 100).
    for (auto [colour, rgb] : {std::pair{7, Rgb(250, 70, 100)}, {8, Rgb(250, 250, 10)}, {10, Rgb(250, 250, 250)},
                               {3, Rgb(70, 120, 100)}}) {
        puff.m_bytes[5] = uint8_t(colour);
        const auto& queued = Draw(puffs);
        ASSERT_EQ(queued.size(), 8u);
        EXPECT_EQ(RgbOf(queued[0]), rgb) << colour;
    }
    // The colour loop leaves the alpha bytes alone, so any of its draws would give these four
    // alphas.
    const auto& puffed = Draw(puffs);
    EXPECT_EQ(AlphaOf(puffed[0]), 0u) << "200 reads as -56";
    EXPECT_EQ(AlphaOf(puffed[2]), 100u);
    EXPECT_EQ(AlphaOf(puffed[4]), 254u);
    EXPECT_EQ(AlphaOf(puffed[6]), 0u);

    // Three points, alphas m_param[12..14], the colour by m_param[15].
    for (int kind : {prim_kind::kSparkTrio, prim_kind::kSparkBurst}) {
        CEffectPrim* sparks = At(kind);
        PrimLayer& spark = On(sparks, 0, 100, 2);
        Points(spark, -1, -2, 0.5f, -1);
        // The float alphas lose their fraction and are held at 0 from below: 80.7 draws as 80 and
        // -4 as 0. They belong to m_vec[2], m_vec[0] and m_vec[3] in that order.
        spark.m_param[12] = 80.7f, spark.m_param[13] = -4, spark.m_param[14] = 60;
        // Colour 4 tints the squares of one layer differently, the first lighter than the second,
        // so both are checked.
        spark.m_param[15] = 4;
        const auto& queued = Draw(sparks);
        ASSERT_EQ(queued.size(), 4u) << "the third point is below the ground, the fourth never drawn";
        EXPECT_EQ(AlphaOf(queued[0]), 80u);
        EXPECT_EQ(AlphaOf(queued[2]), 0u);
        EXPECT_EQ(RgbOf(queued[0]), Rgb(40, 40, 255));
        EXPECT_EQ(RgbOf(queued[2]), Rgb(10, 10, 255));
        for (auto [colour, rgb] : {std::pair{0, Rgb(80, 80, 255)}, {1, Rgb(255, 200, 200)}, {2, Rgb(255, 160, 160)},
                                   {3, Rgb(255, 120, 120)}}) {
            spark.m_param[15] = float(colour);
            EXPECT_EQ(RgbOf(Draw(sparks).at(0)), rgb) << kind << " colour " << colour;
        }
        // Colour 5 is past the last one and draws nothing, even though two of the points are above
        // the ground.
        spark.m_param[15] = 5;
        EXPECT_TRUE(Draw(sparks).empty()) << kind;
    }

    // One point: the plain square blends in white whatever its height, the
    // tinted one adds and hides below the ground.
    CEffectPrim* lobbed = At(prim_kind::kLobbedMote);
    PrimLayer& mote = On(lobbed, 0, 90, 2);
    // Only m_vec[2] matters to a one-point kind. At y 3 it is below the ground, which must not
    // hide the plain square.
    mote.m_vec[2] = {4, 3, 0};
    const auto& plain = Draw(lobbed);
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(AlphaOf(plain[0]), 90u);
    EXPECT_EQ(RgbOf(plain[0]), kWhite);
    EXPECT_EQ(plain[0].copy.destBlend, RenderBlend::InvSrcAlpha);
    ExpectNear(CentreOf(plain, 0), {4, 3, 0}, "at the first point");

    CEffectPrim* rising = At(prim_kind::kRisingMote);
    PrimLayer& tinted = On(rising, 0, 90, 2);
    tinted.m_vec[2] = {4, -3, 0};
    for (auto [style, rgb] : {std::pair{2, Rgb(105, 105, 225)}, {3, Rgb(55, 55, 55)}, {9, kWhite}}) {
        tinted.m_bytes[0] = uint8_t(style);
        const auto& queued = Draw(rising);
        ASSERT_EQ(queued.size(), 2u);
        EXPECT_EQ(RgbOf(queued[0]), rgb);
        EXPECT_EQ(queued[0].copy.destBlend, RenderBlend::One);
    }
    tinted.m_vec[2].y = 0.5f;
    EXPECT_TRUE(Draw(rising).empty());
    // The point goes back above the ground first, so that only m_active can be what hides the
    // square in the next draw.
    tinted.m_vec[2].y = -3;
    tinted.m_active = 2;
    EXPECT_TRUE(Draw(rising).empty()) << "a layer is drawn only at 1";
}

TEST_F(TurnedSquareTest, OrbitSquareCirclesItsWorldPointUprightOrFlat)
{
    CEffectPrim* prim = At(prim_kind::kOrbitSquare);
    // A renderer that added the primitive's position would put each corner 100 units off and fail
    // the comparisons.
    prim->m_pos = {100, 100, 100};  // not added: the corners are world points
    PrimLayer& layer = On(prim, 0, 120, 10);
    layer.m_arcSpan = 30;  // up the sphere by 30 degrees
    layer.m_tilt = 90;     // and round to +z
    layer.m_vec[0] = {5, -5, 0};
    layer.m_param[1] = 2;
    layer.m_param[2] = 90;  // the upright square faces along x
    // With radius 10 the centre works out to (5, -5 + 5, 8.66), that is (5, 0, 8.66). The first
    // two corners are then 2 units from it, one along z and one along y.
    const C3dVector centre{5, -5 + 10 * SinDeg(30), 10 * CosDeg(30)};
    const auto& queued = Draw(prim);
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(RgbOf(queued[0]), Rgb(100, 150, 255));
    ExpectNear(Corner(queued, 0, 0), centre + C3dVector{0, 0, 2}, "upright, turned by 90");
    ExpectNear(Corner(queued, 0, 1), centre + C3dVector{0, 2, 0}, "upright, second corner");

    layer.m_bytes[0] = 2;
    // Lying flat, the second corner's 2 units go along z instead of y, which tells the two
    // postures apart.
    ExpectNear(Corner(Draw(prim), 0, 1), centre + C3dVector{0, 0, 2}, "flat");
    struct Case {
        uint8_t style;
        uint32_t rgb;
        bool front;
    } cases[] = {{1, Rgb(250, 250, 155), false}, {3, Rgb(50, 50, 255), false}, {4, Rgb(255, 50, 50), false},
                 {5, Rgb(50, 255, 50), false}, {6, Rgb(250, 100, 100), true}, {7, Rgb(5, 5, 255), true}};
    for (const Case& c : cases) {
        layer.m_bytes[0] = c.style;
        const auto& styled = Draw(prim);
        ASSERT_EQ(styled.size(), 2u) << int(c.style);
        EXPECT_EQ(RgbOf(styled[0]), c.rgb) << int(c.style);
        // Both sides are truth values, so each row is tested either way: a plain style must have
        // its first corner exactly at the centre's z plus 2, and a front style must have it moved
        // off that z.
        EXPECT_EQ(std::abs(Corner(styled, 0, 0).z - (centre.z + 2)) < 1e-3f, !c.front) << int(c.style);
    }
    layer.m_bytes[0] = 8;
    EXPECT_TRUE(Draw(prim).empty());
    // Style 0 is known to draw, so the empty result below can only come from the zero alpha.
    layer.m_bytes[0] = 0;
    layer.m_alpha = 0;
    EXPECT_TRUE(Draw(prim).empty());
}

// --- The launching square ---

class LaunchingSquareTest : public TurnedSquareTest {
protected:
    // The base constructor has already seeded the generator and set the view. Here the game mode
    // gets the user as its player and a second actor under kOther, and the square is put at (30,
    // -40, 0). The layer's own alpha is 0 because this kind draws with m_param[13], 120 here. A
    // count of 5 keeps it young enough to launch.
    LaunchingSquareTest()
    {
        world.player = &master;
        world.actors[kOther] = &other;
        prim = At(prim_kind::kArchMote);
        PrimLayer& layer = On(prim, 0, 0, 2);
        layer.m_vec[2] = {30, -40, 0};
        layer.m_param[13] = 120;
        layer.m_count = 5;
    }
    static constexpr int kOther = 77;
    RecordingActorGameMode world;
    ProbeMaster other;
    CEffectPrim* prim = nullptr;
};

TEST_F(LaunchingSquareTest, LaunchesOnTheUserOrTheActorItNamesWhileYoung)
{
    struct Case {
        float id;
        int onUser, onOther;
    } cases[] = {{float(scope.game.ownId), 1, 0}, {float(kOther), 0, 1}, {78, 0, 0}, {-1e30f, 0, 0}, {NAN, 0, 0}};
    // The id is stored as a float. 78 names no actor, and -1e30 and NaN have no int value at all
    // (converting them is undefined in C++), so the last three rows must start nothing and still
    // draw.
    int drawn = 0;
    for (const Case& c : cases) {
        prim->m_layer[0].m_param[10] = c.id;
        // Effects of earlier rows are still in the lists, so the counts are taken just before the
        // draw and only the increase is judged.
        const int user = EffectsOf(master, 506), another = EffectsOf(other, 506);
        const auto& queued = Draw(prim);
        ASSERT_EQ(queued.size(), 2u) << "the square draws whether or not an effect starts";
        EXPECT_EQ(AlphaOf(queued[0]), 120u);
        EXPECT_EQ(RgbOf(queued[0]), Rgb(125, 125, 255));
        EXPECT_EQ(EffectsOf(master, 506) - user, c.onUser) << c.id;
        EXPECT_EQ(EffectsOf(other, 506) - another, c.onOther) << c.id;
        ++drawn;
    }
    EXPECT_EQ(drawn, 5);
    // The effect is sent the square's centre as its target.
    ExpectNear(TargetOf(other, 506), {30, -40, 0}, "target");
}

TEST_F(LaunchingSquareTest, SquareOrbitsWithTheCameraAndLaunchesOnlyInTickedFramesBefore180)
{
    prim->m_layer[0].m_param[10] = float(kOther);
    // A yaw of 90 swings the point from (30, -40, 0) to (0, -40, 30). The drawn square and the
    // target sent to the effect must both take the turn, or the effect would aim at a place where
    // no square is seen.
    prim->m_layer[0].m_mode = 90;  // the camera turned a quarter
    const auto& queued = Draw(prim);
    ExpectNear(CentreOf(queued, 0), {0, -40, 30}, "the square stands at the yaw");
    ExpectNear(TargetOf(other, 506), {0, -40, 30}, "target");

    // 179 is the last count that launches. A frame with no tick draws without launching, a frame
    // with two ticks launches once and not twice, and a square hidden below the ground launches
    // nothing either.
    struct Case {
        int count, ticks;
        float height;
        size_t quads;
        int launched;
    } cases[] = {
        {179, 1, -40, 2, 1}, {180, 1, -40, 2, 0}, {5, 0, -40, 2, 0}, {5, 2, -40, 2, 1}, {5, 1, 0.5f, 0, 0}};
    for (const Case& c : cases) {
        prim->m_layer[0].m_count = c.count;
        prim->m_layer[0].m_vec[2].y = c.height;
        scope.game.ticks = c.ticks;
        const int before = EffectsOf(other, 506);
        EXPECT_EQ(Draw(prim).size(), c.quads) << c.count << " " << c.ticks;
        EXPECT_EQ(EffectsOf(other, 506) - before, c.launched) << c.count << " " << c.ticks;
    }
}

TEST_F(TurnedSquareTest, LaunchingSquareWithoutAGameModeStillDraws)
{
    // This test uses the base fixture because LaunchingSquareTest always builds a game mode. The
    // id names the user, so the missing game mode is the only reason nothing starts.
    CEffectPrim* prim = At(prim_kind::kArchMote);
    PrimLayer& layer = On(prim, 0, 0, 2);
    layer.m_vec[2] = {30, -40, 0};
    layer.m_param[13] = 120;
    layer.m_param[10] = float(scope.game.ownId);
    EXPECT_EQ(Draw(prim).size(), 2u);
    EXPECT_EQ(EffectsOf(master, 506), 0);
}

// --- Rising motes ---

TEST_F(TurnedSquareTest, RisingMotesDriftRiseAndRespawnInTheirTurnedBox)
{
    CEffectPrim* prim = At(prim_kind::kRisingMotes);
    PrimLayer& layer = On(prim, 0, 100, 2);
    layer.m_tilt = 10;  // box scale 1
    layer.m_arcSpan = 90;
    // The rise per step: -7.9 becomes -8.4 and 3 becomes 2.5. The limit of 8 units is tested on
    // the height before the step, so the first mote may end above it and comes back only at the
    // next step.
    layer.m_scale = 0.5f;
    for (int w = 0; w < 8; ++w) layer.m_param[2 * w] = layer.m_param[2 * w + 1] = 90;
    layer.m_vec[2] = {1, -7.9f, 1};  // rises on
    layer.m_vec[0] = {1, -8.1f, 1};  // above -8: back into the box
    layer.m_vec[3] = {1, 3, 1};      // below the ground: rises without drifting
    layer.m_vec[1] = {1, -8.1f, 1};
    ASSERT_TRUE(Step(prim));
    EXPECT_NEAR(layer.m_vec[2].y, -8.4f, 1e-4);
    EXPECT_NE(layer.m_vec[2].x, 1.0f) << "drifts by its walker";
    ExpectNear(layer.m_vec[3], {1, 2.5f, 1}, "below the ground");
    for (const C3dVector& mote : {layer.m_vec[0], layer.m_vec[1]}) {
        // The box of 45 by 11, turned a quarter: x within 5, z within 22.
        EXPECT_LE(std::abs(mote.x), 5.0f + 1e-4f);
        EXPECT_LE(std::abs(mote.z), 22.0f + 1e-4f);
        // Since y grows downward, a respawned mote lies between half a unit above the ground and
        // 28.5 below it, and mostly has to rise before it is seen.
        EXPECT_GE(mote.y, -0.5f);
        EXPECT_LE(mote.y, 28.5f);
    }
}

TEST_F(TurnedSquareTest, RisingMotesFadeInAboveTheGroundAndOutAboveFourUnits)
{
    CEffectPrim* prim = At(prim_kind::kRisingMotes);
    PrimLayer& layer = On(prim, 0, 100, 2);
    // These bytes are scaled up, not used as raw channels: 50, 99 and 0 are drawn as 128, 254 and
    // 0.
    layer.m_bytes[10] = 50, layer.m_bytes[11] = 99, layer.m_bytes[12] = 0;
    Points(layer, -0.25f, -6, -4, 1);
    const auto& queued = Draw(prim);
    ASSERT_EQ(queued.size(), 6u) << "the mote below the ground is not drawn";
    // A quarter unit up gives 25, 4 units the full 50, and 6 units 50 less 15 for each of the two
    // units past 4, which is 20.
    EXPECT_EQ(AlphaOf(queued[0]), 25u);
    EXPECT_EQ(AlphaOf(queued[2]), 20u);
    EXPECT_EQ(AlphaOf(queued[4]), 50u);
    EXPECT_EQ(RgbOf(queued[0]), Rgb(128, 254, 0));
}

// --- The circling emitter ---

TEST_F(TurnedSquareTest, CirclingEmitterCirclesEitherWayAndFadesAfterItsFrames)
{
    struct Case {
        uint8_t way;
        float x15;
        int lastFull;
    } cases[] = {{0, 10, 270}, {1, -10, 90}};
    // The sign of x after 15 frames tells the direction. The intensity in m_param[13] is 200 up to
    // and including lastFull, then falls by 5 a frame. The second step stops exactly on lastFull
    // so that the single step after it is the first fading one.
    for (const Case& c : cases) {
        CEffectPrim* prim = At(prim_kind::kCirclingEmitter);
        PrimLayer& layer = On(prim, 0, 0, 2);
        layer.m_bytes[0] = c.way;
        layer.m_vec[1].x = 10;
        ASSERT_TRUE(Step(prim, 15));
        ExpectNear(layer.m_vec[2], {c.x15, -25, 0}, "a quarter round, 25 up");
        EXPECT_FLOAT_EQ(layer.m_param[13], 200);
        ASSERT_TRUE(Step(prim, c.lastFull - 15));
        EXPECT_FLOAT_EQ(layer.m_param[13], 200) << int(c.way);
        ASSERT_TRUE(Step(prim));
        EXPECT_FLOAT_EQ(layer.m_param[13], 195) << int(c.way);
        EXPECT_TRUE(Draw(prim).empty()) << "the emitter draws nothing";
    }
}

TEST_F(TurnedSquareTest, CirclingEmitterStartsOneEffectAProcessedFrameOnTheActor)
{
    RecordingActorGameMode world;
    world.player = &master;
    struct Case {
        uint8_t way;
        int effect;
    } cases[] = {{0, 850}, {2, 932}};
    for (const Case& c : cases) {
        CEffectPrim* prim = At(prim_kind::kCirclingEmitter);
        PrimLayer& layer = On(prim, 0, 0, 2);
        layer.m_bytes[0] = c.way;
        layer.m_param[10] = float(scope.game.ownId);
        layer.m_vec[1].x = 10;
        ASSERT_TRUE(Step(prim, 3));
        // Each row starts an effect id of its own, so the totals can be checked directly without a
        // count taken before.
        EXPECT_EQ(EffectsOf(master, c.effect), 3);
        const C3dVector target = TargetOf(master, c.effect);
        EXPECT_FLOAT_EQ(target.y, -25) << "aimed at the circling point";
        EXPECT_NEAR(std::hypot(target.x, target.z), 10, 1e-3);
        // Frames that step nothing start nothing; neither does drawing.
        scope.game.ticks = 0;
        ASSERT_TRUE(Step(prim, 2));
        Draw(prim);
        EXPECT_EQ(EffectsOf(master, c.effect), 3);
        scope.game.ticks = 1;
        // From frame 300 on nothing more starts.
        layer.m_count = 298;
        // The count goes up before it is tested: the three steps are frames 299, 300 and 301, and
        // only the first starts an effect, which takes the total from 3 to 4.
        ASSERT_TRUE(Step(prim, 3));
        EXPECT_EQ(EffectsOf(master, c.effect), 4);
        // Without intensity nothing starts either.
        layer.m_count = 100;
        // The count was set back to 100, well inside the launching time, so the zero intensity
        // alone must stop the launch.
        layer.m_param[13] = 0;
        ASSERT_TRUE(Step(prim));
        EXPECT_EQ(EffectsOf(master, c.effect), 4);
    }
}

// --- Heads and needles ---

TEST_F(TurnedSquareTest, SteeringHeadsTurnTheShortWayAndWrapPastZero)
{
    CEffectPrim* prim = At(prim_kind::kSteeringHeads);
    PrimLayer& layer = On(prim, 0, 100, 2);
    // m_param[2] is the heading, m_param[1] its target and m_param[0] the base new targets are
    // drawn round. From 10 to 350 the short way is 20 degrees down through 0, at 2 a frame, and
    // after 0 comes 358, not -2. The pitch in m_param[4] climbs by 1 a frame, from 170 to 177 in
    // the seven steps.
    layer.m_param[0] = 350, layer.m_param[1] = 350, layer.m_param[2] = 10;
    layer.m_param[3] = 180, layer.m_param[4] = 170;
    const float expected[] = {8, 6, 4, 2, 0, 358, 356};
    for (float h : expected) {
        ASSERT_TRUE(Step(prim));
        EXPECT_FLOAT_EQ(layer.m_param[2], h);
    }
    EXPECT_FLOAT_EQ(layer.m_param[1], 350) << "no new target on the way";
    EXPECT_FLOAT_EQ(layer.m_param[4], 177) << "the pitch climbs toward its target";
    // Reaching the target draws a new one within 45 degrees of the base
    // (155) or anywhere round it (170).
    for (auto [kind, spread] : {std::pair{prim_kind::kSteeringHeads, 45.0f}, {prim_kind::kRoamingHeads, 360.0f}})
        for (int i = 0; i < 40; ++i) {
            CEffectPrim* head = At(kind);
            PrimLayer& steer = On(head, 0, 100, 2);
            // A heading of 101 is within one step of the target 100, so this step reaches it and
            // draws a new one. With the base at 100 the narrow range is 55 to 145, clear of the
            // wrap at 0, and plain comparisons are enough. The 40 rounds sample the random choice.
            steer.m_param[0] = 100, steer.m_param[1] = 100, steer.m_param[2] = 101;
            ASSERT_TRUE(Step(head));
            const float t = steer.m_param[1];
            EXPECT_TRUE(t >= 0 && t < 360) << t;
            if (spread < 360) EXPECT_TRUE(t >= 55 && t <= 145) << t;
        }
}

TEST_F(TurnedSquareTest, HeadsFadeInOutSwitchOffAndGlowInFront)
{
    struct Case {
        int kind;
        float peak;
    } cases[] = {{prim_kind::kSteeringHeads, 225}, {prim_kind::kRoamingHeads, 255}};
    for (const Case& c : cases) {
        CEffectPrim* prim = At(c.kind);
        PrimLayer& layer = On(prim, 0, 100, 2);
        layer.m_scale = 1;
        layer.m_param[2] = 0, layer.m_param[1] = 90;  // heading along x
        ASSERT_TRUE(Step(prim, 20));
        EXPECT_FLOAT_EQ(layer.m_param[12], c.peak) << c.kind;
        EXPECT_FLOAT_EQ(layer.m_param[13], c.peak) << c.kind;
        EXPECT_GT(layer.m_vec[2].x, 0.0f) << "head 1 moves along its heading";
        // The steps have moved the head, so it is put at a known point before the corners are
        // compared.
        layer.m_vec[2] = {5, -5, 0};
        layer.m_bytes[0] = 1;
        const auto& queued = Draw(prim);
        ASSERT_EQ(queued.size(), 8u);
        // The first square is a faint white one at a third of the peak, 75 or 85. The second
        // carries the colour at the full peak and adds to what is behind it.
        EXPECT_EQ(AlphaOf(queued[0]), uint32_t(c.peak) / 3);
        EXPECT_EQ(RgbOf(queued[0]), kWhite);
        EXPECT_EQ(queued[0].copy.destBlend, RenderBlend::InvSrcAlpha);
        EXPECT_EQ(AlphaOf(queued[2]), uint32_t(c.peak));
        EXPECT_EQ(RgbOf(queued[2]), Rgb(255, 50, 50));
        EXPECT_EQ(queued[2].copy.destBlend, RenderBlend::One);
        EXPECT_NEAR(Corner(queued, 0, 0).x, 5 + 2 * CosDeg(45), 1e-3) << "x and y are the head's";
        layer.m_bytes[0] = 0;
        EXPECT_EQ(RgbOf(Draw(prim)[2]), Rgb(50, 50, 255));
        ASSERT_TRUE(Step(prim, 150));
        EXPECT_EQ(layer.m_active, 0) << "faded out, the layer is off";
        EXPECT_TRUE(Draw(prim).empty());
    }
}

TEST_F(TurnedSquareTest, NeedlesFlyInSpinCircleAndDrawByStyle)
{
    // m_bytes[0] is the needle's phase: 0 flying in, 1 spinning, 2 circling. m_bytes[2] is its
    // drawing style. The stepping part runs in the unseen style 4, which shows that movement and
    // phase do not depend on being drawn.
    CEffectPrim* prim = At(prim_kind::kConvergingNeedles);
    PrimLayer& layer = On(prim, 0, 100, 5);
    layer.m_vec[0] = {20, 0, 0};
    layer.m_param[1] = 1;  // flies toward the centre along -x
    layer.m_bytes[2] = 4;
    ASSERT_TRUE(Step(prim));
    EXPECT_FLOAT_EQ(layer.m_vec[0].x, 19);
    EXPECT_TRUE(Draw(prim).empty()) << "style 4 moves unseen";
    EXPECT_EQ(layer.m_alpha, 105);
    ASSERT_TRUE(Step(prim, 9));
    EXPECT_EQ(layer.m_bytes[0], 1) << "spinning within 12 units";
    ASSERT_TRUE(Step(prim, 11));
    EXPECT_EQ(layer.m_bytes[0], 2) << "circling after ten spins";

    // From here the needle is only drawn, never stepped, so these hand-set values stay as they are
    // for the corner checks.
    layer.m_vec[0] = {0, -10, 0};
    layer.m_tilt = 0, layer.m_angle = 0;
    layer.m_radius = 10;
    layer.m_param[0] = -3;
    struct Case {
        uint8_t style;
        uint32_t thin, wide;
    } cases[] = {{0, Rgb(0, 250, 250), Rgb(250, 0, 0)}, {1, Rgb(250, 250, 250), Rgb(250, 250, 0)},
                 {2, Rgb(250, 100, 100), Rgb(255, 166, 210)}, {3, Rgb(200, 200, 255), Rgb(5, 5, 255)}};
    for (const Case& c : cases) {
        layer.m_bytes[2] = c.style;
        const auto& queued = Draw(prim);
        ASSERT_EQ(queued.size(), 4u);
        EXPECT_EQ(RgbOf(queued[0]), c.thin);
        EXPECT_EQ(RgbOf(queued[2]), c.wide);
        EXPECT_EQ(queued[0].copy.destBlend, RenderBlend::One);
    }
    const auto& queued = Draw(prim);
    // The height is the point's -10 plus m_param[0], -3. With tilt and angle 0 the ends are plain
    // offsets on a circle of radius 10: the thin blade starts 2 degrees before 0, and the wide one
    // ends 8 degrees short of the opposite side.
    ExpectNear(Corner(queued, 0, 0), {10 * CosDeg(358), -13, 10 * SinDeg(358)}, "thin blade, first end");
    ExpectNear(Corner(queued, 1, 2), {10 * CosDeg(172), -13, 10 * SinDeg(172)}, "wide blade, far end");
    layer.m_alpha = 0;
    EXPECT_TRUE(Draw(prim).empty());
}

// Every kind of these renderers and steps, 400 frames with its layers on
// in a spread of styles: records within the limit, finite corners,
// something drawn (the emitter draws nothing).
TEST_F(TurnedSquareTest, EveryTurnedSquareAndRisingMoteKindDrawsWithinItsRecordsFor400Frames)
{
    RecordingActorGameMode world;
    world.player = &master;
    const int kinds[] = {27, 29, 43, 80, 94, 96, 109, 111, 115, 130, 150, 151, 155, 159, 170};
    for (int kind : kinds)
        for (int variant = 0; variant < 3; ++variant) {
            CEffectPrim* prim = Launch(kind, "effect\\ring_red.tga");
            prim->m_lifetime = 400;
            // Known styles are mixed with 200, which no test above gives as a style: as a signed
            // byte it is negative, and it must not break the drawing.
            const uint8_t styles[3][4] = {{0, 1, 14, 15}, {2, 3, 11, 16}, {5, 7, 10, 200}};
            for (int k = 0; k < 4; ++k) {
                PrimLayer& layer = On(prim, k, 120, 3);
                layer.m_scale = 0.7f;
                layer.m_tilt = int16_t(10 + 30 * k);
                layer.m_arcSpan = int16_t(45 * k);
                layer.m_angle = int16_t(90 * k);
                for (int j = 0; j < 16; ++j) layer.m_param[j] = float((37 * j + 11 * k) % 360);
                // These assignments must follow the loop that fills all sixteen parameters. The
                // user's id lets the launching kinds start effects, and 90 gives visible alphas or
                // intensity where a kind reads them here.
                layer.m_param[10] = float(scope.game.ownId);
                layer.m_param[12] = layer.m_param[13] = layer.m_param[14] = 90;
                layer.m_param[15] = float(k + variant);
                layer.m_bytes[0] = styles[variant][k];
                layer.m_bytes[2] = uint8_t(k);
                layer.m_bytes[5] = uint8_t(7 + k);
                for (int b = 10; b < 15; ++b) layer.m_bytes[b] = uint8_t(40 + 10 * k);
                for (int p = 0; p < 4; ++p) layer.m_vec[p] = {float(5 * p - 8), -float(3 + 4 * p), float(2 * k)};
                // Replaces the -3 the loop gave it, because the circling emitter takes this x as
                // the radius of its circle.
                layer.m_vec[1].x = 2;
            }
            bool drew = false;
            for (int frame = 0; frame < 400; ++frame) {
                // The lifetime equals the frame count, so the primitive may end by itself; the
                // checks then stop and what was drawn so far still counts.
                if (!Step(prim)) break;
                const auto& queued = Draw(prim);
                ASSERT_LE(queued.size(), size_t(CEffectPrim::kQuadRecordLimit)) << kind;
                drew = drew || !queued.empty();
                for (const Queued& q : queued)
                    for (const D3DTLVERTEX& v : q.copy.vertices)
                        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z))
                            << kind << " variant " << variant;
            }
            // Drawing is judged over the whole run, since a layer may fade out or be hidden in
            // some frames. The comparison works both ways: the emitter must never have queued
            // anything.
            EXPECT_EQ(drew, kind != prim_kind::kCirclingEmitter) << kind << " variant " << variant;
        }
}

} // namespace
