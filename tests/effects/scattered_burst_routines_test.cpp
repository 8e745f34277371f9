// The scattered bursts and aimed strokes: which primitives each id launches
// on which frames, the values of their pieces (per routine and variant),
// how many orbs the target point's x asks for, the drops' size, direction
// and colour from the launch arguments, strokes and rays aimed at a target
// 50 away and at one on the effect's own spot, and the position the
// frame-0 routines keep.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"
#include "routine_fixture.h"

namespace {

using namespace prim_kind;
using Launches = std::vector<std::pair<int, size_t>>;

// Checks the burst routines by launching an effect, setting its target point or launch arguments,
// and processing frames through the shared fixture. The arguments have to be in place before the
// first frame, because that is when the pieces are built from them. Fixed fields are compared
// exactly and random ones against the ends of their range. Pieces are read as launched, except in
// the test of aimed pieces, which also steps them and uses this function to see that no NaN or
// infinity has crept into a layer.
bool Finite(const PrimLayer& layer)
{
    for (float v : layer.m_param)
        if (!std::isfinite(v)) return false;
    for (const C3dVector& v : layer.m_vec)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
    return std::isfinite(layer.m_scale) && std::isfinite(layer.m_radius);
}

class ScatteredBurstRecords : public RoutineTest {
protected:
    // An effect whose target point is `dx`, `dz` from the master.
    CQvnEffect* Aimed(int id, float dx, float dz)
    {
        CQvnEffect* effect = Launch(id);
        // Longer than the stretches of frames the tests run, so no effect ends midway. The launch
        // test also reads it back from the primitives.
        effect->SetLifetime(1200);
        // The target keeps the master's height, so the aim is a flat direction in x and z.
        effect->m_targetPos = {master.m_position[0] + dx, master.m_position[1], master.m_position[2] + dz};
        return effect;
    }
    // The default target lies 40 along positive x, which is direction 0.
    std::vector<CEffectPrim*> FirstFrame(int id, float dx = 40, float dz = 0) { return Frame(Aimed(id, dx, dz)); }
};

TEST_F(ScatteredBurstRecords, EachIdLaunchesItsPiecesOnItsFrames)
{
    // Launches pairs a frame with the number of primitives it added; frames that add none are left
    // out.
    struct Row {
        int id;
        Launches launches;  // frames 0..39
        std::vector<int> firstKinds;
        std::string texture;  // of the first primitive
        int renderFlags;
    };
    // Frame 0 gives the line and two note heads. Frames 10 and 20 add two more heads each without
    // a new line, which makes 3, 2, 2.
    const std::vector<int> aimedNotes = {kBladeFlash, kSteeringHeads, kSteeringHeads};
    // The parentheses in std::vector<int>(8, kind) matter: they make eight copies, where braces
    // would make a list of two numbers. An empty texture skips that check for the row.
    const Row rows[] = {
        {833, {{0, 3}}, std::vector<int>(3, kSparkingGlow), "effect\\thunder_center.bmp", 5},
        {836, {{0, 8}}, std::vector<int>(8, kScrollingFlash), "effect\\throw.bmp", 0x201},
        {904, {{0, 8}}, std::vector<int>(8, kScrollingFlash), "effect\\throw.bmp", 0x201},
        {893, {{0, 8}}, std::vector<int>(8, kScrollingFlash), "effect\\line3.tga", 5},
        {846, {{0, 40}}, std::vector<int>(40, kRisingMotes), "", 5},
        {854, {{0, 3}, {10, 2}, {20, 2}}, aimedNotes, "effect\\line3.tga", 5},
        {858, {{0, 3}, {10, 2}, {20, 2}}, aimedNotes, "effect\\line3.tga", 5},
        {863, {{0, 1}}, {kBladeFlash}, "effect\\line3.tga", 5},
        {969, {{0, 4}, {10, 4}, {20, 4}}, std::vector<int>(4, kRoamingHeads), "effect\\melody_a.bmp", 5},
        {857, {{0, 1}, {10, 1}, {20, 1}, {30, 1}}, {kFallingGlows}, "", 5},
        {944, {{0, 1}, {10, 1}, {20, 1}, {30, 1}}, {kFallingGlows}, "effect\\stone_part.bmp", 5},
        {861, {{0, 1}, {10, 1}}, {kPanelRipples}, "effect\\freeze_a.bmp", 5},
        {877, {{0, 1}, {10, 1}}, {kPanelRipples}, "effect\\freeze_a.bmp", 5},
        {882, {{0, 40}}, std::vector<int>(40, kConvergingNeedles), "effect\\alpha_center.tga", 5},
        {908, {{0, 40}}, std::vector<int>(40, kConvergingNeedles), "effect\\alpha_center.tga", 5},
        {892, {{0, 1}, {1, 1}}, {kTubeToPoint}, "effect\\cloud11.tga", 5},
        {1030, {{0, 1}, {1, 1}}, {kTubeToPoint}, "effect\\cloud11.tga", 5},
        {400, {{0, 6}}, std::vector<int>(6, kBloom), "effect\\alpha_center.tga", 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CQvnEffect* effect = Aimed(row.id, 40, 0);
        // For 833 the x is a count, and 3 gives three orbs. For the other ids it only moves the
        // target to the master's other side, which changes no launch count.
        effect->m_targetPos.x = 3;  // the thunder orbs' count
        const std::vector<CEffectPrim*> first = Frame(effect);
        EXPECT_EQ(KindsOf(first), row.firstKinds);
        // Frame 0 was processed by hand to keep its primitives, so its entry is put in here and
        // LaunchFrames goes on from frame 1 for the remaining 39.
        Launches got = {{0, first.size()}};
        for (const auto& launch : LaunchFrames(effect, 39)) got.push_back(launch);
        EXPECT_EQ(got, row.launches);
        // Stops here if nothing was launched, since the checks below read first[0].
        ASSERT_FALSE(first.empty());
        if (!row.texture.empty()) EXPECT_EQ(Texture(first[0]), row.texture);
        EXPECT_EQ(first[0]->m_renderFlags, row.renderFlags);
        EXPECT_EQ(first[0]->m_lifetime, 1200);
    }
}

TEST_F(ScatteredBurstRecords, WavesPlayOnTheirFrames)
{
    struct Row {
        int id;
        int frames;
        std::vector<std::string> waves;
    };
    // Pairs of rows pin down a frame. After 10 frames (0 to 9) id 892 is silent and after 11 it
    // has played, so its first wave belongs to frame 10; in the same way the wave of 400 belongs
    // to frame 22.
    const Row rows[] = {
        {892, 10, {}},
        {892, 11, {"effect\\EF_hit2.wav"}},
        {892, 40, {"effect\\EF_hit2.wav", "effect\\EF_hit4.wav"}},
        {1030, 40, {"effect\\EF_hit2.wav", "effect\\EF_hit4.wav"}},
        {882, 11, {"effect\\XV_TAPIFUNBAZ.wav"}},
        {400, 22, {}},
        {400, 23, {"effect\\\xba\xf1\xc6\xae \xc1\xb6\xc0\xce\xc6\xae.wav"}},
        {836, 40, {}},
    };
    for (const Row& row : rows) {
        // All rows share one recording game, so the waves of the row before have to go first.
        scope.game.waves.clear();
        CQvnEffect* effect = Aimed(row.id, 40, 0);
        for (int f = 0; f < row.frames; ++f) Frame(effect);
        EXPECT_EQ(Waves(), row.waves) << row.id << " after " << row.frames << " frames";
    }
}

TEST_F(ScatteredBurstRecords, TheTargetPointsXCountsTheThunderOrbs)
{
    struct Row {
        float count;
        std::vector<float> turns;
    };
    // The whole part of x is the number of orbs, at most five, and zero, negative and NaN give
    // none. The spacing divides by x as given: 2.7 makes two orbs 360 / 2.7, about 133.3, degrees
    // apart, and 9 makes five orbs 40 degrees apart that stop at 160 and don't close the circle.
    const Row rows[] = {
        {0, {}},
        {-3, {}},
        {NAN, {}},
        {0.9f, {}},
        {2.7f, {0, 360 / 2.7f}},
        {3, {0, 120, 240}},
        {9, {0, 40, 80, 120, 160}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.count);
        CQvnEffect* effect = Launch(833);
        effect->m_targetPos.x = row.count;
        const std::vector<CEffectPrim*> orbs = Frame(effect);
        // An ASSERT, because the loop below indexes the expected turns by orb.
        ASSERT_EQ(orbs.size(), row.turns.size());
        for (size_t i = 0; i < orbs.size(); ++i) {
            const CEffectPrim& p = *orbs[i];
            EXPECT_EQ(p.m_texFrameCount, 2);
            EXPECT_EQ(Texture(&p), "effect\\thunder_center.bmp");
            const PrimLayer& orb = p.m_layer[0];
            EXPECT_FLOAT_EQ(orb.m_param[6], row.turns[i]);
            EXPECT_FLOAT_EQ(orb.m_param[7], -15);
            EXPECT_FLOAT_EQ(orb.m_radius, 1);
            EXPECT_EQ(orb.m_bytes[0], 1);
            EXPECT_EQ(orb.m_alpha, 0);
            // All four layers are filled in, but only the first starts active. Their counts of 0,
            // -20, -40 and -60 set them 20 steps apart.
            for (int k = 0; k < 4; ++k) {
                const PrimLayer& flicker = p.m_layer[k];
                EXPECT_EQ(flicker.m_active, k == 0 ? 1 : 0) << k;
                EXPECT_EQ(flicker.m_count, -20 * k) << k;
                EXPECT_FLOAT_EQ(flicker.m_scale, 3) << k;
                EXPECT_EQ(flicker.m_tilt, 200) << k;
                EXPECT_GE(flicker.m_angle, 0);
                EXPECT_LT(flicker.m_angle, 360);
            }
        }
    }
}

// Thrown shards (codes 10 and 11 in turn) and line strokes (sides 0 and
// 1): the side, the look and the direction toward the target.
TEST_F(ScatteredBurstRecords, StrokesLieOnTheirSideOfTheLineToTheTarget)
{
    // Only the ranges that differ between the two ids are listed; what both share is written into
    // the loop.
    struct Look {
        int id;
        float lengthLo, lengthHi;
        float scrollLo, scrollHi;
        int styleLo;
        float speedLo, speedHi;
    };
    const Look looks[] = {{836, 0.5f, 1.0f, 40, 70, 10, 1.0f, 2.0f}, {893, 0.3f, 0.6f, 20, 50, 30, 1.5f, 3.5f}};
    for (const Look& look : looks) {
        const std::vector<CEffectPrim*> strokes = FirstFrame(look.id);
        ASSERT_EQ(strokes.size(), 8u);
        for (size_t i = 0; i < strokes.size(); ++i) {
            // Strokes alternate: even ones lie on the negative side of the line and odd ones on
            // the positive side.
            const bool right = i % 2 == 1;
            for (const PrimLayer& layer : strokes[i]->m_layer) {
                SCOPED_TRACE(testing::Message() << look.id << " stroke " << i);
                EXPECT_EQ(layer.m_active, 1);
                EXPECT_EQ(layer.m_count, 0);
                EXPECT_EQ(layer.m_alpha, 0);
                EXPECT_FLOAT_EQ(layer.m_radius, 100);
                // Turning the sign for the left side lets one range serve both: -20 on the left
                // and 20 on the right both count as 20 across.
                const float across = right ? layer.m_param[0] : -layer.m_param[0];
                EXPECT_GE(across, 15);
                EXPECT_LE(across, 25);
                EXPECT_GE(layer.m_param[1], 0);
                EXPECT_LE(layer.m_param[1], 199);
                // The small margins allow for float rounding at the ends of a range. The
                // whole-number ranges need none.
                EXPECT_GE(layer.m_scale, look.lengthLo - 1e-4f);
                EXPECT_LE(layer.m_scale, look.lengthHi + 1e-4f);
                EXPECT_GE(layer.m_param[2], look.scrollLo);
                EXPECT_LE(layer.m_param[2], look.scrollHi);
                EXPECT_GE(layer.m_bytes[0], look.styleLo);
                EXPECT_LE(layer.m_bytes[0], look.styleLo + 2);
                EXPECT_GE(layer.m_param[3], look.speedLo - 1e-4f);
                EXPECT_LE(layer.m_param[3], look.speedHi + 1e-4f);
                EXPECT_EQ(layer.m_tilt, 0);  // the target lies 40 along x
            }
        }
    }
}

// A target 50 away in each direction gives that direction; one on the
// effect's own spot gives one fixed direction, and the pieces stay finite
// as their kinds step them.
TEST_F(ScatteredBurstRecords, AimedPiecesAtDistanceFiftyAndZero)
{
    struct Row {
        float dx, dz;
        int want;  // -1: the fixed direction of no distance
    };
    // Direction grows from positive x toward positive z, so a target along z is at 90 and one
    // along negative z at 270, not -90.
    const Row rows[] = {{50, 0, 0}, {0, 50, 90}, {-50, 0, 180}, {0, -50, 270}, {0, 0, -1}};
    for (int id : {836, 893, 854, 969}) {
        // Starts afresh for each id. The fixed direction itself isn't prescribed, only that all
        // pieces of one launch agree on it.
        int fixed = -1;
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << id << " toward " << row.dx << ", " << row.dz);
            const std::vector<CEffectPrim*> pieces = FirstFrame(id, row.dx, row.dz);
            ASSERT_FALSE(pieces.empty());
            for (CEffectPrim* p : pieces) {
                // Read before the stepping below, so it is the launch value.
                const int tilt = p->m_layer[0].m_tilt;
                EXPECT_GE(tilt, 0);
                EXPECT_LT(tilt, 360);
                if (row.want >= 0) {
                    // The one degree of slack doesn't wrap: for a target at 0, a tilt of 359 would
                    // fail.
                    EXPECT_NEAR(tilt, row.want, 1);  // whole degrees from a table
                } else {
                    if (fixed < 0) fixed = tilt;
                    EXPECT_EQ(tilt, fixed);
                }
                // Stepping matters most for the target at no distance, where dividing by the
                // length would give NaN and each further step would spread it. The results are
                // ignored, as only the values count here.
                for (int step = 0; step < 80; ++step) p->OnProcess();
                for (const PrimLayer& layer : p->m_layer) EXPECT_TRUE(Finite(layer));
            }
        }
    }
}

TEST_F(ScatteredBurstRecords, TheAimedLineOpensItsVInItsStyle)
{
    // One routine serves the three ids, so the whole record is the same apart from the style byte.
    for (const auto& [id, style] : {std::pair{854, 0}, std::pair{858, 1}, std::pair{863, 2}}) {
        // The line is launched before any notes, so it is the first primitive for 854 and 858 and
        // the only one for 863.
        const CEffectPrim* line = FirstFrame(id)[0];
        EXPECT_EQ(line->m_kind, kBladeFlash) << id;
        const PrimLayer& l = line->m_layer[0];
        EXPECT_EQ(l.m_active, 1) << id;
        EXPECT_EQ(l.m_count, 0) << id;
        EXPECT_FLOAT_EQ(l.m_radius, 100) << id;
        EXPECT_FLOAT_EQ(l.m_param[0], 50) << id;
        EXPECT_FLOAT_EQ(l.m_scale, 5) << id;
        EXPECT_FLOAT_EQ(l.m_param[2], 80) << id;
        EXPECT_EQ(l.m_alpha, 0) << id;
        EXPECT_EQ(l.m_bytes[0], style) << id;
        for (int k = 1; k < 4; ++k) EXPECT_EQ(line->m_layer[k].m_active, 0) << id;
    }
}

// The narrow stream (one layer, headings within 45 degrees of the target)
// and the wide one (four layers of slower notes heading anywhere).
TEST_F(ScatteredBurstRecords, NoteStreamsCountTheirNotesAndSteerTowardTheTarget)
{
    // The number of active layers tells the two streams apart: 1 is the narrow one and 4 the wide
    // one.
    struct Row {
        int id;
        // 1 skips the line that 854 and 858 launch first; 969 has no line.
        size_t firstNote;  // the index of the first note primitive on frame 0
        int layers;
        int style;
        float lengthLo, lengthHi;
        bool everyWay;
    };
    const Row rows[] = {
        {854, 1, 1, 0, 0.80f, 1.00f, false},
        {858, 1, 1, 1, 0.80f, 1.00f, false},
        {969, 0, 4, 1, 0.400f, 0.420f, true},
    };
    // The target at -40 along x lies at 180, so headings within 45 degrees run from 135 to 225 and
    // can't wrap. Wrapping has a test of its own.
    const int toward = 180;
    for (const Row& row : rows) {
        const std::vector<CEffectPrim*> prims = FirstFrame(row.id, -40, 0);
        int notes = 0;
        for (size_t i = row.firstNote; i < prims.size(); ++i) {
            const CEffectPrim& p = *prims[i];
            EXPECT_FLOAT_EQ(p.m_size, 0);
            for (int k = 0; k < 4; ++k) {
                const PrimLayer& layer = p.m_layer[k];
                SCOPED_TRACE(testing::Message() << row.id << " primitive " << i << " layer " << k);
                // Layers the stream doesn't use must stay inactive, and their other fields don't
                // matter.
                if (k >= row.layers) {
                    EXPECT_EQ(layer.m_active, 0);
                    continue;
                }
                // Each active layer carries two notes.
                notes += 2;
                EXPECT_EQ(layer.m_active, 1);
                EXPECT_EQ(layer.m_bytes[0], row.style);
                EXPECT_EQ(layer.m_tilt, toward);
                EXPECT_GE(layer.m_scale, row.lengthLo - 1e-4f);
                EXPECT_LE(layer.m_scale, row.lengthHi + 1e-4f);
                EXPECT_GE(layer.m_radius, 3.0f - 1e-4f);
                EXPECT_LE(layer.m_radius, 5.0f + 1e-4f);
                // m_vec[0] and m_vec[2] both start at the same point, 5 below zero on y and level
                // with the origin otherwise.
                for (int v : {0, 2}) {
                    EXPECT_FLOAT_EQ(layer.m_vec[v].x, 0);
                    EXPECT_FLOAT_EQ(layer.m_vec[v].y, -5);
                    EXPECT_FLOAT_EQ(layer.m_vec[v].z, 0);
                }
                for (int note = 0; note < 2; ++note) {
                    // Each note has five values in a row, the first note at 0 to 4 and the second
                    // at 5 to 9. The first value points at the target, the next two are random
                    // headings, and the last two start at 180.
                    const float* h = &layer.m_param[5 * note];
                    EXPECT_FLOAT_EQ(h[0], toward);
                    for (int j : {1, 2}) {
                        EXPECT_GE(h[j], 0);
                        EXPECT_LT(h[j], 360);
                        // The wide stream may head anywhere, so only the full-turn range above
                        // applies to it.
                        if (!row.everyWay) {
                            EXPECT_GE(h[j], toward - 45);
                            EXPECT_LE(h[j], toward + 45);
                        }
                    }
                    EXPECT_FLOAT_EQ(h[3], 180);
                    EXPECT_FLOAT_EQ(h[4], 180);
                }
                EXPECT_FLOAT_EQ(layer.m_param[12], 0);
                EXPECT_FLOAT_EQ(layer.m_param[13], 0);
            }
        }
        // Two streams of two notes (854, 858) or four primitives of eight.
        EXPECT_EQ(notes, row.layers == 1 ? 4 : 32) << row.id;
    }
}

// Headings near 0 are brought into 0..359 whichever way they spill.
TEST_F(ScatteredBurstRecords, NoteHeadingsNearZeroWrapIntoOneTurn)
{
    // The target is at 0 here, so the random spread falls on both sides of it and a heading of -20
    // has to be stored as 340. Twenty launches make it likely that both sides come up.
    for (int round = 0; round < 20; ++round)
        for (CEffectPrim* p : FirstFrame(854, 40, 0))
            if (p->m_kind == kSteeringHeads)
                for (int i = 0; i < 10; ++i) {
                    // Indexes 0 to 9 cover the five values of both notes, and 360 itself is out of
                    // range.
                    EXPECT_GE(p->m_layer[0].m_param[i], 0) << i;
                    EXPECT_LT(p->m_layer[0].m_param[i], 360) << i;
                }
}

TEST_F(ScatteredBurstRecords, SplashDropsTakeSizeDirectionAndColourFromTheLaunchArguments)
{
    // The inputs are floats, as launch arguments are. The results are the whole numbers each layer
    // stores: tilt holds the size and arc holds the turn.
    struct Row {
        float size, turn, colour;
        float sizeAfter;  // the effect's own value once the routine ran
        int tilt, arc;
        int red, green, blue;
    };
    // Colour is read as decimal pairs: 123456 gives 12, 34, 56, and 7654321 loses its leading 7 to
    // give 65, 43, 21. Turns lose their fraction and wrap, so 400 becomes 40 and 725.9 becomes 5.
    // A size of 4 or NaN becomes 10, and a NaN turn or colour becomes 0. The huge size stays in
    // the effect, but the layer's copy stops at 32767, the largest 16-bit value.
    const Row rows[] = {
        {10, 0, 123456, 10, 10, 0, 12, 34, 56},
        {20, 90, 7654321, 20, 20, 90, 65, 43, 21},
        {4, 400, 0, 10, 10, 40, 0, 0, 0},
        {NAN, NAN, NAN, 10, 10, 0, 0, 0, 0},
        {1e12f, 725.9f, 99.7f, 1e12f, 32767, 5, 0, 0, 99},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.size << " " << row.turn << " " << row.colour);
        CQvnEffect* effect = Launch(846);
        effect->m_param[0] = row.size;
        effect->m_param[1] = row.turn;
        effect->m_param[2] = row.colour;
        const std::vector<CEffectPrim*> drops = Frame(effect);
        ASSERT_EQ(drops.size(), 40u);
        // The routine writes the corrected size back into the effect, so 4 turns into 10 there
        // too.
        EXPECT_FLOAT_EQ(effect->m_param[0], row.sizeAfter);
        for (const CEffectPrim* p : drops) {
            // Each drop picks one of two textures, and the radius expected below depends on which.
            const bool water = Texture(p) == "effect\\waterp1.tga";
            EXPECT_TRUE(water || Texture(p) == "effect\\freeze_a_small.bmp") << Texture(p);
            EXPECT_FLOAT_EQ(p->m_size, 4);
            // Size 10 is the unit scale. A size of 20 gives d = 2, so a water drop has radius 14
            // and the other kind 9.
            const float d = float(row.tilt) / 10;
            for (const PrimLayer& layer : p->m_layer) {
                EXPECT_EQ(layer.m_active, 1);
                EXPECT_EQ(layer.m_arcSpan, row.arc);
                EXPECT_EQ(layer.m_tilt, row.tilt);
                // The colour sits in bytes 10 to 12 of each layer, in the order red, green, blue.
                EXPECT_EQ(layer.m_bytes[10], row.red);
                EXPECT_EQ(layer.m_bytes[11], row.green);
                EXPECT_EQ(layer.m_bytes[12], row.blue);
                EXPECT_EQ(layer.m_bytes[0], 2);
                EXPECT_FLOAT_EQ(layer.m_scale, 0.05f);
                EXPECT_FLOAT_EQ(layer.m_radius, (water ? 7.0f : 4.5f) * d);
                for (const C3dVector& v : layer.m_vec) {
                    // The scatter is turned by the launch angle, which mixes x and z but keeps
                    // their length, so the length is what gets checked. The margin is a factor
                    // because d reaches 3276.7 in the last row.
                    EXPECT_LE(std::hypot(v.x, v.z), std::hypot(22.0f, 5.0f) * d * 1.001f);
                    EXPECT_GE(v.y, 0);
                    EXPECT_LE(v.y, 29 * d * 1.001f);
                }
                // All sixteen parameters are angles within one turn.
                for (int i = 0; i < 16; ++i) {
                    EXPECT_GE(layer.m_param[i], 0);
                    EXPECT_LT(layer.m_param[i], 360);
                }
            }
        }
    }
}

TEST_F(ScatteredBurstRecords, FallingFlashesStartEveryTenthFrameBelowAThousand)
{
    struct Row {
        int frame;
        size_t count;
    };
    // Frame 990 is the last that launches. 1000 and 1010 are multiples of ten as well, so their
    // zero comes from the upper limit and not from the tenth-frame gate.
    for (const Row& row : {Row{0, 1}, Row{5, 0}, Row{990, 1}, Row{1000, 0}, Row{1010, 0}}) {
        CQvnEffect* effect = Aimed(857, 40, 0);
        // Well past each frame tried, so that a missing launch can't be put down to the effect
        // having ended.
        effect->SetLifetime(2000);
        // Setting the frame directly spares a thousand steps and leaves out the launches on the
        // way.
        effect->m_frame = row.frame;
        const std::vector<CEffectPrim*> got = Frame(effect);
        ASSERT_EQ(got.size(), row.count) << row.frame;
        for (const CEffectPrim* p : got) {
            EXPECT_FLOAT_EQ(p->m_size, 0);
            for (const PrimLayer& flash : p->m_layer) {
                EXPECT_EQ(flash.m_active, 1);
                EXPECT_EQ(flash.m_alpha, 0);
                EXPECT_GE(flash.m_scale, 2.5f - 1e-4f);
                EXPECT_LE(flash.m_scale, 3.0f + 1e-4f);
                EXPECT_GE(flash.m_radius, 7.0f - 1e-4f);
                EXPECT_LE(flash.m_radius, 10.0f + 1e-4f);
                EXPECT_GE(flash.m_param[0], 0);
                EXPECT_LE(flash.m_param[0], 32);
                EXPECT_GE(flash.m_vec[0].y, -80);
                EXPECT_LE(flash.m_vec[0].y, -60);
                // No lower check is needed, as the byte is unsigned.
                EXPECT_LE(flash.m_bytes[0], 2);
            }
        }
    }
}

TEST_F(ScatteredBurstRecords, IceShardsAreFaintRingsTwentyStepsApartByVariant)
{
    // The ids are unevenly spaced, so the variant follows the position in this list: 861 is
    // variant 2 and 877 is variant 8. A new id has to go in at its variant's place.
    const int ids[] = {861, 865, 867, 871, 873, 875, 877};
    for (int i = 0; i < 7; ++i) {
        const std::vector<CEffectPrim*> got = FirstFrame(ids[i]);
        ASSERT_EQ(got.size(), 1u) << ids[i];
        EXPECT_FLOAT_EQ(got[0]->m_size, 1);
        for (int k = 0; k < 4; ++k) {
            const PrimLayer& ring = got[0]->m_layer[k];
            SCOPED_TRACE(testing::Message() << ids[i] << " ring " << k);
            EXPECT_EQ(ring.m_active, 1);
            // Counts of 0, -20, -40 and -60 space the rings out, and m_param[3] below keeps each
            // ring's own number.
            EXPECT_EQ(ring.m_count, -20 * k);
            EXPECT_EQ(ring.m_alpha, 100);
            EXPECT_FLOAT_EQ(ring.m_scale, 10);
            // The starting scale is stored a second time here, so the two have to agree at launch.
            EXPECT_FLOAT_EQ(ring.m_param[4], 10);
            EXPECT_FLOAT_EQ(ring.m_param[3], float(k));
            EXPECT_FLOAT_EQ(ring.m_param[5], float(i + 2));
        }
    }
}

TEST_F(ScatteredBurstRecords, SphereSparksStartOnASphereOfSeventyInTheirStyle)
{
    // The four ids run the same routine and differ only in the style byte.
    for (const auto& [id, style] : {std::pair{882, 0}, std::pair{908, 1}, std::pair{909, 2}, std::pair{910, 3}}) {
        const std::vector<CEffectPrim*> got = FirstFrame(id);
        ASSERT_EQ(got.size(), 40u) << id;
        for (const CEffectPrim* p : got)
            for (const PrimLayer& spark : p->m_layer) {
                SCOPED_TRACE(id);
                EXPECT_EQ(spark.m_active, 1);
                // Random start counts spread the sparks over a hundred steps, so they don't all
                // set off together.
                EXPECT_GE(spark.m_count, -100);
                EXPECT_LE(spark.m_count, 0);
                EXPECT_FLOAT_EQ(spark.m_radius, 4);
                EXPECT_EQ(spark.m_alpha, 0);
                EXPECT_FLOAT_EQ(spark.m_param[0], -5);
                EXPECT_FLOAT_EQ(spark.m_param[1], 0.5f);
                EXPECT_EQ(spark.m_bytes[0], 0);
                EXPECT_EQ(spark.m_bytes[2], style);
                const C3dVector& at = spark.m_vec[0];
                // The sphere's centre is 5 below zero on y, so 5 is added back before measuring: a
                // spark at (70, -5, 0) is exactly 70 away.
                EXPECT_NEAR(std::sqrt(at.x * at.x + (at.y + 5) * (at.y + 5) + at.z * at.z), 70, 0.01f);
            }
    }
}

TEST_F(ScatteredBurstRecords, ImpactCloudsStartBehindTheirPointsAlongTheLineToTheTarget)
{
    // `back` is how far a cloud starts behind its point and `reach` is the range of its m_radius.
    // `spread` bounds the scatter about the effect on each axis.
    struct Row {
        int id;
        float backLo, backHi;
        float reachLo, reachHi;
        float spread;
        int style;
    };
    // 892 draws its distance back at random, while 1030 uses 100 for each cloud, so both ends of
    // that range are the same.
    const Row rows[] = {{892, 0, 14.85f, 20, 39.8f, 3, 4}, {1030, 100, 100, 100, 149.5f, 15, 5}};
    for (const Row& row : rows) {
        CQvnEffect* effect = Aimed(row.id, 0, 50);
        int16_t toward = 0;
        // Worked out with the same helper as the aim, so the angle can be compared exactly instead
        // of against an ideal 90.
        VectorToAngle(0, 50, &toward);
        const std::vector<CEffectPrim*> got = Frame(effect);
        ASSERT_EQ(got.size(), 1u) << row.id;
        const CEffectPrim& p = *got[0];
        EXPECT_FLOAT_EQ(p.m_size, 0);
        // The primitive keeps the target's own z, here 20 + 50 = 70, and not its distance from the
        // effect.
        EXPECT_FLOAT_EQ(p.m_offset.z, effect->m_targetPos.z);
        for (const PrimLayer& cloud : p.m_layer) {
            SCOPED_TRACE(row.id);
            EXPECT_EQ(cloud.m_active, 1);
            EXPECT_GE(cloud.m_count, -19);
            EXPECT_LE(cloud.m_count, 0);
            EXPECT_EQ(cloud.m_angle, toward);
            EXPECT_EQ(cloud.m_alpha, 0);
            // The distance each cloud was moved back is kept in the layer, which lets the lines
            // below undo the move.
            const float back = cloud.m_param[1];
            EXPECT_GE(back, row.backLo - 1e-3f);
            EXPECT_LE(back, row.backHi + 1e-3f);
            // Scattered about the effect, then moved back against the line
            // (here along z, within a degree).
            EXPECT_NEAR(cloud.m_vec[0].x + back * CosDeg(toward), effect->m_pos.x, row.spread + 1e-3f);
            // Adding the distance back along the line recovers the scattered point. For 1030, a
            // cloud at about z = -80 comes back to 20, the effect's own z, give or take 15.
            EXPECT_NEAR(cloud.m_vec[0].z + back * SinDeg(toward), effect->m_pos.z, row.spread + 1e-3f);
            EXPECT_FLOAT_EQ(cloud.m_vec[0].y, effect->m_pos.y);
            // The start is stored twice, so the two copies have to agree at launch.
            EXPECT_FLOAT_EQ(cloud.m_vec[1].x, cloud.m_vec[0].x);
            EXPECT_FLOAT_EQ(cloud.m_scale, 0.25f);
            EXPECT_GE(cloud.m_param[0], 8.0f - 1e-4f);
            EXPECT_LE(cloud.m_param[0], 11.96f + 1e-4f);
            EXPECT_GE(cloud.m_radius, row.reachLo - 1e-3f);
            EXPECT_LE(cloud.m_radius, row.reachHi + 1e-3f);
            EXPECT_FLOAT_EQ(cloud.m_param[4], float(row.style));
        }
    }
}

// The splash drops and sphere sparks take the master's place on frame 0
// only; the other routines follow it every step.
TEST_F(ScatteredBurstRecords, FrameZeroRoutinesKeepTheirPlace)
{
    struct Row {
        int id;
        bool follows;
    };
    for (const Row& row : {Row{846, false}, Row{908, false}, Row{833, true}, Row{861, true}, Row{892, true}}) {
        // The row before left the master at -70, so it goes back before the launch. Aimed also
        // takes the target from this place.
        master.m_position[0] = 30;
        CQvnEffect* effect = Aimed(row.id, 40, 0);
        Frame(effect);
        // Both sorts are at the master's place after the first frame; only the second frame tells
        // them apart.
        EXPECT_FLOAT_EQ(effect->m_pos.x, 30) << row.id;
        // Moved between the two frames: an effect that follows lands on -70, and one placed at
        // frame 0 stays at 30.
        master.m_position[0] = -70;
        Frame(effect);
        EXPECT_FLOAT_EQ(effect->m_pos.x, row.follows ? -70 : 30) << row.id;
    }
}

} // namespace
