/*
 * Fills primitives whose layers each hold a scattered piece or a small group of them, with random
 * draws spreading their places, sizes and headings. Some routines test the frame and fill the
 * layers here, while the strips, shock rings and clouds hand a set of look values to shared
 * launchers. Where a routine aims, it follows the master first so that the angle is taken from the
 * current position. Launch arguments arrive as floats in the effect itself, even where they mean a
 * count, an angle or a packed colour, and are turned into whole numbers before use.
 */
#include "effects/classic/routines/scattered_bursts.h"

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <string>

#include "effects/classic/qvn_effect.h"
#include "effects/classic/routines/band_launch.h"
#include "effects/classic/routines/blade_waves.h"
#include "effects/classic/routines/glow_rings.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/classic/routines/target_shots.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"
#include "shell/math/math3d.h"

namespace {

using routine::RandBelow;
using routine::RandSigned;
using routine::RandStep;

constexpr int kMaxOrbs = 5;
constexpr const char* kOrbTexture = "effect\\thunder_center.bmp";
constexpr const char* kFlickerTexture = "effect\\freeze_a.bmp";
constexpr const char* kWaterDrop = "effect\\waterp1.tga";
constexpr const char* kIceDrop = "effect\\freeze_a_small.bmp";
constexpr const char* kStroke = "effect\\line3.tga";
constexpr const char* kCloud = "effect\\cloud11.tga";
// The last frame on which the falling flashes still start.
constexpr int kFlashFrames = 1000;

// The whole part of a value a launcher handed over, kept within `limit`
// either way so that it always fits (no value at all gives 0).
int WholeOf(float value, int limit)
{
    // Only a not-a-number value differs from itself. It has to be caught here because clamp would
    // let it through to the conversion.
    if (!(value == value)) return 0;
    return int(std::clamp(value, -float(limit), float(limit)));
}

CEffectPrim& LaunchPieces(CQvnEffect& effect, int kind, std::string_view texture)
{
    // A string_view need not end in a zero, so the name is copied into a string that lives until
    // the call returns.
    return routine::LaunchBandPrim(effect, kind, std::string(texture).c_str());
}

bool OnFrames(const CQvnEffect& effect, std::initializer_list<int> frames)
{
    return std::find(frames.begin(), frames.end(), effect.m_frame) != frames.end();
}

// One drop's offset from the centre: within 22 across, 29 below and 5
// deep, times the drop size, turned about the vertical by `turn`.
C3dVector DropOffset(float size, int turn)
{
    // Separate statements keep the draws in the order x, y, z; inside one expression their order
    // could vary.
    const float x = float(RandSigned(22)) * size;
    const float y = float(RandBelow(30)) * size;
    const float z = float(RandSigned(5)) * size;
    // A plain turn in the ground plane: at size 1 and turn 90, an x of 22 with z at 0 ends up at x
    // 0 and z 22.
    return {x * CosDeg(turn) - z * SinDeg(turn), y, x * SinDeg(turn) + z * CosDeg(turn)};
}

// Whole degrees brought into 0..359 from one turn either side.
float IntoTurn(float degrees)
{
    // One correction is enough for the callers' sums: -45 becomes 315, and the largest, 359 + 359
    // = 718, becomes 358.
    if (degrees < 0) return degrees + 360;
    if (degrees >= 360) return degrees - 360;
    return degrees;
}

// What the two kinds of note stream differ in.
struct Notes {
    int kind;
    // Each layer carries two notes, so one launch gives twice this many.
    int layers;
    float length, lengthStep;  // 21 steps
    bool everyWay;             // headings anywhere, not within 45 degrees of the target
};

void LaunchNotes(CQvnEffect& effect, std::string_view texture, int style, const Notes& notes)
{
    routine::FollowMaster(effect);
    if (!OnFrames(effect, {0, 10, 20})) return;
    CEffectPrim& prim = LaunchPieces(effect, notes.kind, texture);
    prim.m_size = 0;
    const int16_t toward = routine::AngleToTarget(effect);
    // Draws afresh on each call, so the two headings of a note differ. The result can leave 0..359
    // and is folded back later.
    const auto heading = [&] {
        return float(notes.everyWay ? toward + RandBelow(360) : toward - 45 + RandBelow(91));
    };
    for (int k = 0; k < notes.layers; ++k) {
        PrimLayer& layer = routine::UseLayer(prim, k);
        layer.m_scale = RandStep(notes.length, notes.lengthStep, 21);
        layer.m_radius = RandStep(3.0f, 0.1f, 21);
        layer.m_tilt = toward;
        layer.m_vec[0] = {0, -5, 0};
        layer.m_vec[2] = {0, -5, 0};
        // Each note: its base heading, two headings toward the target and
        // two level pitches.
        for (int note = 0; note < 2; ++note) {
            // Five values belong to each note: 0..4 to the first and 5..9 to the second.
            float* h = &layer.m_param[5 * note];
            h[0] = float(toward);
            h[1] = heading();
            h[2] = heading();
            h[3] = 180;
            h[4] = 180;
        }
        // Folds the sums made above; the level pitches of 180 pass through unchanged.
        for (int i = 0; i < 10; ++i) layer.m_param[i] = IntoTurn(layer.m_param[i]);
        layer.m_param[12] = 0;
        layer.m_param[13] = 0;
        layer.m_bytes[0] = uint8_t(style);
    }
}

void LaunchClouds(CQvnEffect& effect, const ShotVolley& volley)
{
    routine::FollowMaster(effect);
    // Both frames launch, so there are two volleys, the second from wherever the master stands one
    // step later.
    if (OnFrames(effect, {0, 1})) LaunchShotVolley(effect, kCloud, volley).m_size = 0;
    if (effect.m_frame == 10) routine::PlayRoutineWave(effect, "effect\\EF_hit2.wav");
    if (effect.m_frame == 20) routine::PlayRoutineWave(effect, "effect\\EF_hit4.wav");
}

} // namespace

void LaunchThunderOrbs(CQvnEffect& effect)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    // The target point is not a place here: its x carries the number of orbs.
    const float count = effect.m_targetPos.x;
    // Truncated toward zero and kept within the five orbs there are.
    const int n = count >= float(kMaxOrbs) ? kMaxOrbs : count > 0 ? int(count) : 0;
    for (int i = 0; i < n; ++i) {
        CEffectPrim& prim = routine::LaunchRoutinePrim(effect, prim_kind::kSparkingGlow, effect.m_lifetime);
        routine::SetPrimTextures(prim, {kOrbTexture, kFlickerTexture});
        routine::ClearLayers(prim);
        PrimLayer& orb = prim.m_layer[0];
        orb.m_active = 1;
        for (int w = 0; w < 6; ++w) orb.m_param[w] = float(RandBelow(360));
        // Spreads the orbs round the circle: a count of 4 gives 0, 90, 180 and 270. The loop runs
        // only when count is at least 1, so the division never meets zero.
        orb.m_param[6] = float(i) * 360.0f / count;
        orb.m_param[7] = -15;
        orb.m_radius = 1;
        orb.m_param[10] = 0;
        orb.m_bytes[0] = 1;
        orb.m_param[8] = float(RandBelow(360));
        orb.m_alpha = 0;
        // Starts at layer 0, which therefore holds the orb and the first flicker together. This
        // works because the two write different fields; a field used by both would be overwritten
        // here.
        for (int k = 0; k < 4; ++k) {
            PrimLayer& flicker = prim.m_layer[k];
            // Start ages of 0, -20, -40 and -60 set the flickers off one after another.
            flicker.m_count = -20 * k;
            flicker.m_arcSpan = int16_t(RandBelow(360));
            flicker.m_scale = 3;
            flicker.m_angle = int16_t(RandBelow(360));
            flicker.m_tilt = 200;
        }
    }
}

void LaunchThrownShards(CQvnEffect& effect, int sideCode, std::string_view texture)
{
    constexpr StripLook kShards{0.5f, 6, 40, 10, 1.0f, 11};
    // Only a last digit of 1 gives the right side: 21 is right, while 20 and 22 are left. There is
    // no frame test here, so LaunchAimedStrips is called on every step.
    LaunchAimedStrips(effect, std::string(texture).c_str(), kShards, sideCode % 10 == 1, true);
}

void LaunchLineStrokes(CQvnEffect& effect, int side)
{
    constexpr StripLook kStrokes{0.3f, 4, 20, 30, 1.5f, 21};
    LaunchAimedStrips(effect, kStroke, kStrokes, side % 10 == 1, false);
}

void LaunchSplashDrops(CQvnEffect& effect)
{
    if (effect.m_frame != 0) return;
    routine::FollowMaster(effect);
    // Drawn once per launch, so the four drops share one texture and one base radius.
    const bool water = RandBelow(10) == 0;
    CEffectPrim& prim = LaunchPieces(effect, prim_kind::kRisingMotes, water ? kWaterDrop : kIceDrop);
    prim.m_size = 4.0f;
    // Points into the effect, not at a copy, so the minimum set in the loop stays in the effect
    // afterwards.
    float* args = effect.m_param;
    // The drop vectors in the order they are filled, each with the four
    // angles from m_param[4 i] on.
    constexpr int kDropVectors[4] = {2, 0, 3, 1};
    for (PrimLayer& layer : prim.m_layer) {
        const int turn = WholeOf(args[1], INT_MAX) % 360;
        layer.m_arcSpan = int16_t(turn);
        // Written as a negated test so that a not-a-number size is also raised to 10.
        if (!(args[0] >= 10)) args[0] = 10;
        layer.m_tilt = int16_t(WholeOf(args[0], INT16_MAX));
        // Sizes are given in tenths: 25 becomes 2.5, and the minimum of 10 becomes 1.
        const float size = float(layer.m_tilt) / 10;
        // Unpacks three pairs of digits: 502575 gives 50, 25 and 75.
        const int colour = WholeOf(args[2], INT_MAX) % 1000000;
        layer.m_bytes[10] = uint8_t(colour / 10000);
        layer.m_bytes[11] = uint8_t(colour / 100 % 100);
        layer.m_bytes[12] = uint8_t(colour % 100);
        layer.m_active = 1;
        layer.m_scale = 0.05f;
        layer.m_radius = (water ? 7.0f : 4.5f) * size;
        for (int i = 0; i < 4; ++i) {
            // The vectors are filled out of order but the angles in order: the first pass fills
            // vector 2 and values 0..3, the last fills vector 1 and values 12..15.
            layer.m_vec[kDropVectors[i]] = DropOffset(size, turn);
            for (int j = 0; j < 4; ++j) layer.m_param[4 * i + j] = float(RandBelow(360));
        }
        layer.m_bytes[0] = 2;
    }
}

void LaunchAimedLine(CQvnEffect& effect, int style, std::string_view texture)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = LaunchPieces(effect, prim_kind::kBladeFlash, texture);
    PrimLayer& line = routine::UseLayer(prim, 0);
    line.m_radius = 100;
    line.m_param[0] = 50;
    line.m_scale = 5;
    line.m_param[2] = 80;
    // Right only because FollowMaster has just refreshed the position the angle starts from.
    line.m_tilt = routine::AngleToTarget(effect);
    line.m_alpha = 0;
    line.m_bytes[0] = uint8_t(style);
}

void LaunchNoteStream(CQvnEffect& effect, std::string_view texture, int style)
{
    // One layer on three frames makes six notes in all, with lengths from 0.80 to 1.00.
    LaunchNotes(effect, texture, style, {prim_kind::kSteeringHeads, 1, 0.80f, 0.01f, false});
}

void LaunchNoteStreamWide(CQvnEffect& effect, std::string_view texture, int style)
{
    // Four layers on three frames make 24 notes, with lengths from 0.400 to 0.420.
    LaunchNotes(effect, texture, style, {prim_kind::kRoamingHeads, 4, 0.400f, 0.001f, true});
}

void LaunchFallingFlashes(CQvnEffect& effect, std::string_view texture)
{
    routine::FollowMaster(effect);
    // The last launch is on frame 990, which makes 100 launches of four flashes over a full run.
    if (effect.m_frame < 0 || effect.m_frame >= kFlashFrames || !routine::EveryNthFrame(effect, 10)) return;
    CEffectPrim& prim = LaunchPieces(effect, prim_kind::kFallingGlows, texture);
    prim.m_size = 0;
    for (int k = 0; k < 4; ++k) {
        PrimLayer& flash = routine::UseLayer(prim, k);
        flash.m_scale = RandStep(2.50f, 0.01f, 51);
        flash.m_radius = RandStep(7.0f, 0.1f, 31);
        flash.m_arcSpan = int16_t(RandBelow(360));
        flash.m_param[0] = float(RandBelow(33));
        // Gives -80..-60, which is above the effect because y points down.
        flash.m_vec[0] = {0, float(-80 + RandBelow(21)), 0};
        flash.m_alpha = 0;
        flash.m_bytes[0] = uint8_t(RandBelow(3));
    }
}

void LaunchIceShards(CQvnEffect& effect, std::string_view texture, int variant)
{
    routine::FollowMaster(effect);
    // The launcher is called on every step and is relied on for the frame test.
    LaunchShockRingPair(effect, std::string(texture).c_str(), variant, 100);
}

void LaunchSphereSparks(CQvnEffect& effect, std::string_view texture, int style)
{
    constexpr float kSphere = 70;
    if (effect.m_frame != 0) return;
    routine::FollowMaster(effect);
    CEffectPrim& prim = LaunchPieces(effect, prim_kind::kConvergingNeedles, texture);
    for (int k = 0; k < 4; ++k) {
        PrimLayer& spark = routine::UseLayer(prim, k);
        spark.m_param[4] = 0;
        // Start ages from 0 down to -100 stagger the needles, so they do not all set off together.
        spark.m_count = -RandBelow(101);
        spark.m_radius = 4;
        spark.m_alpha = 0;
        // Kept in variables because the same two angles are stored in the layer and also give the
        // start point; the two must agree.
        const int p = RandBelow(360), q = RandBelow(360);
        spark.m_tilt = int16_t(p);
        spark.m_angle = int16_t(q);
        spark.m_param[0] = -5;
        spark.m_param[1] = 0.5f;
        spark.m_bytes[0] = 0;
        spark.m_bytes[1] = 0;
        spark.m_bytes[2] = uint8_t(style);
        // A point on the sphere, whose centre is raised by 5: p = 0 and q = 0 give (70, -5, 0),
        // and p = 90 gives (0, -5, 70).
        spark.m_vec[0] = {kSphere * CosDeg(p) * CosDeg(q), kSphere * CosDeg(p) * SinDeg(q) - 5, kSphere * SinDeg(p)};
    }
}

void LaunchImpactClouds(CQvnEffect& effect)
{
    // The values are matched by position to the fields of ShotVolley, so their order must follow
    // its declaration.
    LaunchClouds(effect, {0, 20, 0.06f, 0.25f, 0, 1, 8.0f, 0.04f, false, 20.0f, 0.2f, 4, false, 0});
}

void LaunchImpactCloudsWide(CQvnEffect& effect)
{
    // Differs from the narrow volley in the third value and in the last five.
    LaunchClouds(effect, {0, 20, 0.3f, 0.25f, 0, 1, 8.0f, 0.04f, false, 100.0f, 0.5f, 5, true, 100});
}
