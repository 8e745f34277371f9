// The textured and animated-texture effects: which primitive each id
// launches on which frame with its pictures and layer values; the static
// burst's sounds and styles; the sparks' six launches and their ranges; the
// sizes and angles taken from the launch arguments; the picture runs the
// launched primitives step through; the cross-fade of two pictures; and
// the bytes and slots left unset, which draw nothing.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"
#include "routine_fixture.h"

namespace {

using namespace prim_kind;

constexpr int kNone = -1;  // a value the row does not check

class TexturedRecords : public RoutineTest {
protected:
    CQvnEffect* Start(int id)
    {
        CQvnEffect* effect = Launch(id);
        effect->SetLifetime(300);
        return effect;
    }
    // The primitives of `kind` that frame `frame` of the id launched.
    std::vector<CEffectPrim*> At(int id, int frame, int kind)
    {
        CQvnEffect* effect = Start(id);
        for (int f = 0; f < frame; ++f) Frame(effect);
        return OfKind(Frame(effect), kind);
    }
    static std::vector<CEffectPrim*> OfKind(const std::vector<CEffectPrim*>& prims, int kind)
    {
        std::vector<CEffectPrim*> out;
        for (CEffectPrim* p : prims)
            if (p->m_kind == kind) out.push_back(p);
        return out;
    }
    static int LayersOn(const CEffectPrim* p)
    {
        int n = 0;
        for (const PrimLayer& layer : p->m_layer) n += layer.m_active == 1;
        return n;
    }
    // What one draw of the primitive queued.
    const std::vector<RecordingPrimRenderer::Queued>& Draw(CEffectPrim* p)
    {
        scope.renderer.queued.clear();
        p->Render(scope.view);
        return scope.renderer.queued;
    }
    static std::string NameOf(const CTexture* t) { return t ? t->m_name : ""; }
};

// "회전카운터" (the counters' stem) in the client's code page.
const std::string kCounter = "effect\\\xc8\xb8\xc0\xfc\xc4\xab\xbf\xee\xc5\xcd";
const std::string kSpanner = "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\\xbd\xba\xc6\xd0\xb3\xca.bmp";

TEST_F(TexturedRecords, EachIdLaunchesItsPicturesOnItsFrames)
{
    struct Row {
        int id, frame, kind;
        size_t count;
        int layers, textures;
        std::string first;
        float radius;  // kNone: drawn at random
        int alpha, arc;
        int style2, style4;  // m_bytes[2] and m_bytes[4]
    };
    const Row rows[] = {
        // Static bursts: frames 0, 25, 50, 75; the style by id, none for 804.
        {970, 0, kFrameFade, 1, 1, 8, "effect\\tv-1.bmp", 30, 200, 120, 20, 4},
        {971, 25, kFrameFade, 1, 1, 8, "effect\\tv-1.bmp", 30, 200, 120, 18, 4},
        {972, 50, kFrameFade, 1, 1, 8, "effect\\tv-1.bmp", 30, 200, 120, 17, 4},
        {973, 75, kFrameFade, 1, 1, 8, "effect\\tv-1.bmp", 30, 200, 120, 19, 4},
        {804, 0, kFrameFade, 1, 1, 8, "effect\\tv-1.bmp", 30, 200, 120, 0, 4},
        {970, 80, kFrameFade, 0, 0, 0, "", 0, 0, 0, 0, 0},
        {970, 100, kFrameFade, 0, 0, 0, "", 0, 0, 0, 0, 0},
        // Ice sticks: four layers.
        {811, 0, kShrinkingStreak, 1, 4, 1, "effect\\freezing_stick.bmp", 20, 255, 215, 2, 0},
        {811, 1, kShrinkingStreak, 0, 0, 0, "", 0, 0, 0, 0, 0},
        // The water splash: 117 pictures.
        {821, 0, kPanelPillar, 1, 1, 117, "effect\\W_C_water_00.tga", 40, 230, 0, 0, 0},
        {821, 1, kPanelPillar, 0, 0, 0, "", 0, 0, 0, 0, 0},
        // Sparks: frames 0, 4, .. 20; variant 2 two, with the texture given.
        {331, 0, kSparkFountain, 1, 4, 2, "effect\\pok1.tga", kNone, 0, 0, 11, 0},
        {332, 4, kSparkFountain, 1, 4, 2, "effect\\pok1.tga", kNone, 0, 0, 1, 0},
        {753, 12, kSparkFountain, 1, 4, 2, "effect\\pok1.tga", kNone, 0, 0, 1, 0},
        {785, 8, kSparkFountain, 1, 2, 2, kSpanner, kNone, 0, 0, 11, 0},
        {793, 20, kSparkFountain, 1, 4, 2, "effect\\pok1.tga", kNone, 0, 0, 18, 0},
        {793, 21, kSparkFountain, 0, 0, 0, "", 0, 0, 0, 0, 0},
        {793, 24, kSparkFountain, 0, 0, 0, "", 0, 0, 0, 0, 0},
        // Swirls: dust, three torches, the water swirl.
        {827, 0, kPulsingSquare, 1, 1, 9, "effect\\dust01.bmp", 18, 200, 0, 0, 0},
        {829, 0, kPulsingSquare, 3, 1, 13, "effect\\torch_red01.bmp", 18, 200, 0, 0, 0},
        {838, 0, kPulsingSquare, 1, 1, 51, "effect\\W_c_00.tga", 20, 200, 0, 0, 0},
        {838, 1, kPulsingSquare, 0, 0, 0, "", 0, 0, 0, 0, 0},
        // Facing pictures: small counters, larger spells and the kiss.
        {758, 0, kBurstSquares, 1, 1, 1, kCounter + "1.tga", 13, 0, 0, 0, 5},
        {767, 0, kBurstSquares, 1, 1, 1, kCounter + "10.tga", 13, 0, 0, 0, 5},
        {859, 0, kBurstSquares, 1, 1, 1, "effect\\priest_spell.bmp", 21, 0, 0, 0, 6},
        {862, 0, kBurstSquares, 1, 1, 1, "effect\\priest_spell.bmp", 21, 0, 0, 0, 7},
        {879, 0, kBurstSquares, 1, 1, 1, "effect\\kiss2.bmp", 21, 0, 0, 0, 7},
        {879, 1, kBurstSquares, 0, 0, 0, "", 0, 0, 0, 0, 0},
        // The cross-fading square, the orbs, the notes and the tree.
        {839, 0, kCrossFadeSquare, 1, 1, 2, "effect\\W_Comp_00.tga", 20, 0, 0, 0, 0},
        {849, 0, kCirclingEmitter, 1, 1, 1, "effect\\whitelight.tga", 2.5f, 0, 0, 0, 0},
        {931, 0, kCirclingEmitter, 2, 1, 1, "effect\\whitelight.tga", 2.5f, 0, 0, 0, 0},
        {856, 0, kBobbingGlow, 1, 1, 1, "effect\\melody_a.bmp", 6, 120, 45, 0, 0},
        {860, 0, kBobbingGlow, 1, 1, 1, "effect\\melody_a.bmp", 6, 120, 45, 0, 0},
        {883, 0, kMarkGlow, 1, 1, 1, "effect\\ef_epitree.tga", 36, 0, 135, 19, 30},
        {883, 1, kMarkGlow, 0, 0, 0, "", 0, 0, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.id << " frame " << row.frame);
        const std::vector<CEffectPrim*> got = At(row.id, row.frame, row.kind);
        ASSERT_EQ(got.size(), row.count);
        for (const CEffectPrim* p : got) {
            EXPECT_EQ(p->m_lifetime, 300);
            EXPECT_EQ(p->m_renderFlags, 5);
            EXPECT_EQ(LayersOn(p), row.layers);
            EXPECT_EQ(p->m_texFrameCount, row.textures);
            EXPECT_EQ(Texture(p), row.first);
            for (int k = 0; k < 4; ++k) {
                const PrimLayer& layer = p->m_layer[k];
                if (layer.m_active != 1) continue;
                SCOPED_TRACE(testing::Message() << "layer " << k);
                if (row.radius != kNone) EXPECT_FLOAT_EQ(layer.m_radius, row.radius);
                EXPECT_EQ(layer.m_alpha, row.alpha);
                EXPECT_EQ(layer.m_arcSpan, row.arc);
                EXPECT_EQ(layer.m_bytes[2], row.style2);
                EXPECT_EQ(layer.m_bytes[4], row.style4);
                if (row.kind != kCirclingEmitter) EXPECT_EQ(layer.m_bytes[0], 0);  // the orb keeps its style there
            }
        }
    }
}

TEST_F(TexturedRecords, LayersStandWhereTheirEffectAndTargetAre)
{
    master.m_position[1] = -4;
    // The burst hangs 35 above the target point; its second point is 10
    // above the effect.
    CQvnEffect* burst = Start(970);
    burst->m_targetPos = {12, -3, 8};
    const PrimLayer& plate = OfKind(Frame(burst), kFrameFade).at(0)->m_layer[0];
    EXPECT_FLOAT_EQ(plate.m_vec[0].x, 12);
    EXPECT_FLOAT_EQ(plate.m_vec[0].y, -38);
    EXPECT_FLOAT_EQ(plate.m_vec[0].z, 8);
    EXPECT_FLOAT_EQ(plate.m_vec[2].y, -14);
    EXPECT_FLOAT_EQ(plate.m_param[10], 1.0f);

    // The sticks wait 0, 10, 20 and 30 steps and stand 30, 20, 10 and 0
    // above the effect.
    const CEffectPrim* sticks = At(811, 0, kShrinkingStreak).at(0);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(sticks->m_layer[k].m_count, -10 * k) << k;
        EXPECT_FLOAT_EQ(sticks->m_layer[k].m_vec[2].y, -4.0f - float(30 - 10 * k)) << k;
        EXPECT_FLOAT_EQ(sticks->m_layer[k].m_vec[0].x, 30) << k;
        EXPECT_FLOAT_EQ(sticks->m_layer[k].m_vec[0].z, 20) << k;
    }

    // The orb names the target's actor and circles from (-30, -40, 0) out
    // of a radius of 5, one style a call (931: 2, then 1).
    CQvnEffect* orbs = Start(931);
    orbs->m_targetPos = {0, 110001, 0};
    const std::vector<CEffectPrim*> two = OfKind(Frame(orbs), kCirclingEmitter);
    ASSERT_EQ(two.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const PrimLayer& orb = two[i]->m_layer[0];
        EXPECT_FLOAT_EQ(orb.m_param[10], 110001);
        EXPECT_FLOAT_EQ(orb.m_param[13], 0);
        EXPECT_FLOAT_EQ(orb.m_vec[1].x, 5.0f);
        EXPECT_FLOAT_EQ(orb.m_vec[2].x, -30);
        EXPECT_FLOAT_EQ(orb.m_vec[2].y, -40);
        EXPECT_EQ(orb.m_bytes[0], i == 0 ? 2 : 1);
        for (int a = 0; a < 4; ++a) {
            EXPECT_GE(orb.m_param[a], 0);
            EXPECT_LT(orb.m_param[a], 360);
        }
    }

    // The note bobs 6 above the effect, blue only for 860; the tree stands
    // on the effect.
    for (const auto& [id, blue] : {std::pair{856, 0}, std::pair{860, 1}}) {
        const PrimLayer& note = At(id, 0, kBobbingGlow).at(0)->m_layer[0];
        EXPECT_FLOAT_EQ(note.m_vec[2].y, -10) << id;
        EXPECT_EQ(note.m_bytes[1], blue) << id;
    }
    const PrimLayer& tree = At(883, 0, kMarkGlow).at(0)->m_layer[0];
    EXPECT_FLOAT_EQ(tree.m_vec[2].y, -4);
    EXPECT_FLOAT_EQ(tree.m_vec[0].x, 30);
    EXPECT_FLOAT_EQ(tree.m_param[10], 0);
}

TEST_F(TexturedRecords, StaticBurstPlaysItsSoundsOnTheirFrames)
{
    for (int id : {804, 973}) {
        scope.game.waves.clear();
        CQvnEffect* effect = Start(id);
        int plates = 0;
        for (int f = 0; f < 120; ++f) plates += int(OfKind(Frame(effect), kFrameFade).size());
        EXPECT_EQ(plates, 4) << id;
        EXPECT_EQ(scope.game.WaveCount("effect\\wizard_meteo.wav"), 1) << id;
        EXPECT_EQ(scope.game.WaveCount("effect\\hunter_blastmine.wav"), 1) << id;
        EXPECT_EQ(scope.game.WaveCount("effect\\qx_zedelidupuf.wav"), 4) << id;
    }
}

TEST_F(TexturedRecords, SparksLaunchSixTimesWithinTheirRanges)
{
    struct Row {
        int id;
        int layers;
        float sizeLow, sizeHigh;
        int reach;
        std::string wave;
        float waveHeight;
    };
    const Row rows[] = {
        {331, 4, 1.5f, 2.4f, 3, "_heal_effect.wav", -40},
        {332, 4, 1.5f, 2.4f, 3, "effect\\\xc8\xed\xb1\xe2.wav", -80},
        {785, 2, 2.0f, 3.0f, 9, "", 0},
        {793, 4, 1.5f, 2.4f, 3, "", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        scope.game.waves.clear();
        CQvnEffect* effect = Start(row.id);
        std::vector<int> frames;
        for (int f = 0; f < 40; ++f) {
            const int frame = effect->m_frame;
            for (const CEffectPrim* p : OfKind(Frame(effect), kSparkFountain)) {
                frames.push_back(frame);
                EXPECT_FLOAT_EQ(p->m_pos.x, 30);
                EXPECT_FLOAT_EQ(p->m_pos.z, 20);
                EXPECT_EQ(LayersOn(p), row.layers);
                for (int k = 0; k < row.layers; ++k) {
                    const PrimLayer& spark = p->m_layer[k];
                    EXPECT_GE(spark.m_radius, row.sizeLow - 1e-4f);
                    EXPECT_LE(spark.m_radius, row.sizeHigh + 1e-4f);
                    EXPECT_LE(std::fabs(spark.m_vec[0].x - 30), float(row.reach));
                    EXPECT_LE(std::fabs(spark.m_vec[0].z - 20), float(row.reach));
                    EXPECT_FLOAT_EQ(spark.m_vec[0].y, -6);
                    EXPECT_GE(spark.m_param[2], 0.20f - 1e-4f);
                    EXPECT_LE(spark.m_param[2], 0.39f + 1e-4f);
                    EXPECT_EQ(spark.m_bytes[1], 1);
                }
            }
        }
        EXPECT_EQ(frames, (std::vector<int>{0, 4, 8, 12, 16, 20}));
        if (row.wave.empty()) {
            EXPECT_TRUE(scope.game.waves.empty());
        } else {
            ASSERT_EQ(scope.game.waves.size(), 1u);
            EXPECT_EQ(scope.game.waves[0].name, row.wave);
            EXPECT_FLOAT_EQ(scope.game.waves[0].y, row.waveHeight);
        }
    }
}

TEST_F(TexturedRecords, LaunchArgumentsGiveSizesAndAnglesWithinBounds)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Row {
        int id, kind;
        float size, turn;
        float radius;
        int angle;  // kNone: the launch's own
    };
    const Row rows[] = {
        // The splash: 20 or more, else 40; whole degrees below 360, else 0.
        {821, kPanelPillar, 19.9f, 359.7f, 40, 359},
        {821, kPanelPillar, 20, 360, 20, 0},
        {821, kPanelPillar, nan, nan, 40, 0},
        {821, kPanelPillar, inf, -1e9f, 40, 0},
        {821, kPanelPillar, 55, -30, 55, -30},
        // The water swirl and the cross-fade: 5 or more, else 20; 0..359,
        // else 45.
        {838, kPulsingSquare, 4.9f, 360, 20, 45},
        {838, kPulsingSquare, 5, -1, 5, 45},
        {838, kPulsingSquare, 12, 0, 12, 0},
        {838, kPulsingSquare, nan, 359, 20, 359},
        {839, kCrossFadeSquare, 5, 359, 5, 359},
        {839, kCrossFadeSquare, 4.99f, 360, 20, 45},
        {839, kCrossFadeSquare, -inf, nan, 20, 45},
        // The dust swirl keeps its own size and angle.
        {827, kPulsingSquare, 50, 90, 18, 0},
        // The burst: above 0, else 30.
        {970, kFrameFade, 0, 0, 30, kNone},
        {970, kFrameFade, 0.5f, 0, 0.5f, kNone},
        {970, kFrameFade, nan, 0, 30, kNone},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.id << " size " << row.size << " turn " << row.turn);
        CQvnEffect* effect = Start(row.id);
        effect->m_param[0] = row.size;
        effect->m_param[1] = row.turn;
        const std::vector<CEffectPrim*> got = OfKind(Frame(effect), row.kind);
        ASSERT_EQ(got.size(), 1u);
        const PrimLayer& layer = got[0]->m_layer[0];
        EXPECT_FLOAT_EQ(layer.m_radius, row.radius);
        if (row.angle != kNone) EXPECT_EQ(layer.m_angle, row.angle);
    }
}

TEST_F(TexturedRecords, LaunchedPicturesStepThroughTheirRuns)
{
    // The burst shows its eight pictures one every third step, then the
    // last one fades by 15 every third step.
    CEffectPrim* plate = At(970, 0, kFrameFade).at(0);
    const PrimLayer& p = plate->m_layer[0];
    struct Burst {
        int step, picture, alpha;
    };
    int stepped = 0;
    for (const Burst& b : {Burst{2, 0, 200}, Burst{3, 1, 200}, Burst{21, 7, 200}, Burst{23, 7, 200},
                           Burst{24, 7, 185}, Burst{30, 7, 155}}) {
        for (; stepped < b.step; ++stepped) ASSERT_TRUE(plate->OnProcess());
        EXPECT_EQ(p.m_bytes[0], b.picture) << b.step;
        EXPECT_EQ(p.m_alpha, b.alpha) << b.step;
    }

    // Swirls show a picture every fourth step and wrap at their count; the
    // dust and torches turn 6 degrees a step, the water swirl holds still.
    struct Swirl {
        int id, steps;
        float picture;
        bool turns;
    };
    for (const Swirl& s : {Swirl{827, 4, 1, true}, Swirl{827, 35, 8, true}, Swirl{827, 36, 0, true},
                           Swirl{829, 52, 0, true}, Swirl{838, 200, 50, false}, Swirl{838, 204, 0, false}}) {
        CEffectPrim* square = At(s.id, 0, kPulsingSquare).at(0);
        const int angle = square->m_layer[0].m_angle;
        for (int i = 0; i < s.steps; ++i) ASSERT_TRUE(square->OnProcess());
        EXPECT_FLOAT_EQ(square->m_layer[0].m_param[1], s.picture) << s.id << " after " << s.steps;
        const int turned = s.turns ? (angle + 6 * s.steps) % 360 : angle;
        EXPECT_EQ(square->m_layer[0].m_angle, turned) << s.id;
    }

    // The splash's four panels show the lid, lower, upper and bubble series
    // at one picture a step.
    CEffectPrim* splash = At(821, 0, kPanelPillar).at(0);
    struct Splash {
        int steps;
        std::vector<std::string> names;
    };
    const Splash splashes[] = {
        {1, {"effect\\W_A_water_01.tga", "effect\\W_C_water_01.tga", "effect\\W_B_water_01.tga",
             "effect\\W_bubble02.tga"}},
        {29, {"effect\\W_A_water_00.tga", "effect\\W_C_water_00.tga", "effect\\W_B_water_00.tga",
              "effect\\W_bubble04.tga"}},
    };
    for (const Splash& s : splashes) {
        for (int i = 0; i < s.steps; ++i) ASSERT_TRUE(splash->OnProcess());
        const auto& queued = Draw(splash);
        ASSERT_EQ(queued.size(), 8u) << s.steps;
        for (size_t q = 0; q < 4; ++q) EXPECT_EQ(NameOf(queued[2 * q].copy.texture), s.names[q]) << s.steps << " " << q;
    }
}

TEST_F(TexturedRecords, CrossFadeSquareFadesBetweenItsTwoPictures)
{
    CEffectPrim* square = At(839, 0, kCrossFadeSquare).at(0);
    struct Fade {
        int age, first;
    };
    int age = 0;
    for (const Fade& f : {Fade{0, 0}, Fade{64, 128}, Fade{127, 254}, Fade{128, 255}, Fade{200, 111}, Fade{256, 0},
                          Fade{300, 88}}) {
        for (; age < f.age; ++age) ASSERT_TRUE(square->OnProcess());
        const auto& queued = Draw(square);
        ASSERT_EQ(queued.size(), 4u) << f.age;
        const uint32_t alphas[2] = {queued[0].copy.vertices[0].diffuse >> 24, queued[2].copy.vertices[0].diffuse >> 24};
        EXPECT_EQ(alphas[0], uint32_t(f.first)) << f.age;
        EXPECT_EQ(alphas[1], uint32_t(255 - f.first)) << f.age;
        EXPECT_EQ(NameOf(queued[0].copy.texture), "effect\\W_Comp_00.tga");
        EXPECT_EQ(NameOf(queued[2].copy.texture), "effect\\W_Comp_24.tga");
        for (const auto& q : queued) EXPECT_EQ(q.copy.destBlend, RenderBlend::InvSrcAlpha);
    }
}

// A burst without a style of its own (804) has every byte but its variant
// at 0 and every other layer off and cleared; pictures a list does not hold
// (past its end, or left unset) are left out instead of drawn blank.
TEST_F(TexturedRecords, UnsetBytesStayZeroAndUnheldPicturesAreLeftOut)
{
    const CEffectPrim* plate = At(804, 0, kFrameFade).at(0);
    for (int k = 0; k < 4; ++k)
        for (int b = 0; b < 22; ++b)
            EXPECT_EQ(plate->m_layer[k].m_bytes[b], k == 0 && b == 4 ? 4 : 0) << k << " byte " << b;

    struct Case {
        int id, kind;
        size_t kept;    // entries of the list left
        bool unset;     // the last kept entry holds no texture
        size_t quads;   // drawn on the first step
    };
    const Case cases[] = {
        {821, kPanelPillar, 117, false, 4},
        {821, kPanelPillar, 60, false, 2},   // no bubble or lid pictures
        {821, kPanelPillar, 30, false, 1},   // the lower series only
        {821, kPanelPillar, 2, true, 0},     // picture 1 of the lower series unset
        {839, kCrossFadeSquare, 2, false, 2},
        {839, kCrossFadeSquare, 1, false, 1},
        {839, kCrossFadeSquare, 2, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " keeping " << c.kept << (c.unset ? ", the last unset" : ""));
        CEffectPrim* p = At(c.id, 0, c.kind).at(0);
        p->m_texList.resize(c.kept);
        if (c.unset) p->m_texList.back() = nullptr;
        p->m_texFrameCount = int(c.kept);
        ASSERT_TRUE(p->OnProcess());
        const auto& queued = Draw(p);
        EXPECT_EQ(queued.size(), 2 * c.quads);
        for (const auto& q : queued) EXPECT_NE(q.copy.texture, nullptr);
    }
}

} // namespace
