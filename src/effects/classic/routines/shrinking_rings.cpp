/*
 * Builds layered ring, wall and picture primitives for an effect by comparing its frame count with
 * fixed launch frames and filling in a new primitive when one matches. The frame is not advanced
 * here, so a second call on the same launch frame would launch the same pieces twice. The launch
 * helpers take a primitive from the shared routine helpers, switch on the layers they need and
 * write starting values, mostly with alpha at 0. The two routines with a bool result compare the
 * frame with the effect's lifetime, while the flare routine keeps a count in the effect's state
 * between calls.
 */
#include "effects/classic/routines/shrinking_rings.h"

#include <algorithm>
#include <array>

#include "effects/classic/qvn_effect.h"
#include "effects/classic/qvn_effect_steps.h"
#include "effects/classic/routines/band_launch.h"
#include "effects/classic/routines/ring_band_effects.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"

namespace {

constexpr const char* kBeginSpell = "effect\\EF_BeginSpell.wav";
constexpr const char* kGlassWall = "effect\\EF_GlassWall.wav";
constexpr const char* kRingWhite = "effect\\ring_white.tga";

// The four rings of the closing and growing sets, as they start on frame 1
// and on frame 2: radius (the band's length too), start angle and tilt.
struct RingStart {
    // The radius is written to both the layer's radius and its scale, so changing it alters the
    // band's length as well.
    float radius;
    int16_t yaw, tilt;
};
// Radii grow by 2.5 from ring to ring and the start angles are a quarter turn apart.
constexpr std::array<RingStart, 4> kFirstRings = {{{2.5f, 270, 53}, {5.0f, 0, 60}, {7.5f, 90, 55}, {10.0f, 180, 50}}};
// The first set nudged: each radius is 0.2 larger, each start angle one degree further and each
// tilt one degree less, so the two sets lie almost on top of each other.
constexpr std::array<RingStart, 4> kSecondRings = {{{2.7f, 271, 52}, {5.2f, 1, 59}, {7.7f, 91, 54}, {10.2f, 181, 49}}};

// Meant for frames 1 and 2. The frame itself picks the set, and any frame other than 1 gets the
// second one, so callers must check the frame first.
void LaunchRingSet(CQvnEffect& effect, int kind, const char* texture, float preset)
{
    CEffectPrim& prim = routine::LaunchBandPrim(effect, kind, texture);
    prim.m_size = preset;
    const auto& rings = effect.m_frame == 1 ? kFirstRings : kSecondRings;
    for (size_t k = 0; k < rings.size(); ++k) {
        PrimLayer& layer = routine::UseLayer(prim, int(k));
        // Alpha starts at nothing, so the rings show only once the primitive's own stepping raises
        // it.
        layer.m_alpha = 0;
        layer.m_arcSpan = 360;
        layer.m_radius = rings[k].radius;
        layer.m_scale = rings[k].radius;
        layer.m_angle = rings[k].yaw;
        layer.m_tilt = rings[k].tilt;
        layer.m_vec[0].y = 0;
    }
}

// The converging rings' ground glow: a flat quad fading in over 10 steps
// that lives as long as the effect.
constexpr float kGlowSize = 15.0f, kGlowAlpha = 128, kGlowRise = 1.5f, kGlowPitch = 90;
// Used for both ends of the glow's life: alpha gains 128 / 10 = 12.8 a step, and the fade out is
// set to begin 10 steps before the lifetime runs out.
constexpr int kGlowFadeSteps = 10;

void LaunchGroundGlow(CQvnEffect& effect)
{
    CEffectPrim& prim = routine::LaunchRoutinePrim(effect, prim_kind::kFlyingRing, routine::kEndlessLifetime);
    prim.m_renderFlags = 1;
    routine::SetPrimTextures(prim, {"effect\\alpha_down.tga"});
    prim.m_flags |= 0x1;
    prim.m_radius = kGlowSize;
    // y grows downward, so subtracting lifts the quad 1.5 above the ground.
    prim.m_ownerOffset.y -= kGlowRise;
    prim.m_pitch = kGlowPitch;
    // The matrix is built from the same constant as the pitch field; change both together or the
    // two will disagree.
    prim.m_dirMatrix = qvn::PitchOnly(kGlowPitch);
    prim.m_alpha = 0;
    prim.m_alphaMax = kGlowAlpha;
    prim.m_alphaSpeed = prim.m_alphaMax / float(kGlowFadeSteps);
    prim.m_fadeOutFrame = prim.m_lifetime - kGlowFadeSteps;
    prim.FillSegmentHistory();
}

// A sprite particle circling the master as it rises, its climb slowing.
constexpr int kParticleLifetime = 70;
constexpr float kParticleClimb = -0.3f;

// Everything random about a particle is drawn here at launch: its radius, start angle, turning
// speed and direction.
void LaunchRisingParticle(CQvnEffect& effect)
{
    CEffectPrim& prim = routine::LaunchRoutinePrim(effect, prim_kind::kSpiralSprite, kParticleLifetime);
    prim.m_renderFlags = 1;
    // The division is between whole numbers and gives 0 or 1, so the radius is either 4.5 or 5.25
    // with nothing between.
    prim.m_radius = 4.5f + 0.75f * float(routine::RandBelow(200) / 100);
    prim.m_radiusSpeed = 0.0005f;
    prim.m_angle = float(routine::RandBelow(360));
    // Gives 1.5 to 2.5 degrees a step in tenths; the next draw reverses about half of the
    // particles.
    float turn = 2.5f - 0.1f * float(routine::RandBelow(11));
    if (routine::RandBelow(2) == 1) turn = -turn;
    prim.m_angleSpeed = turn;
    prim.m_fallSpeed = kParticleClimb;
    // Works out to about +0.00286 a step. Over 70 steps that takes 0.2 off the climb, from -0.3 to
    // -0.1, so the particle is still rising when it ends.
    prim.m_fallAccel = (prim.m_fallSpeed / float(prim.m_lifetime)) / -1.5f;
    prim.m_dirMatrix = qvn::AngleOnly(prim.m_angle);
    // Needs the matrix from the line above: the offset is a point one radius ahead, turned to the
    // start angle, which puts the particle on its circle from the first step.
    prim.m_ownerOffset = qvn::Turned({0, 0, prim.m_radius}, prim.m_dirMatrix);
    // The size draw is whole-numbered: it always gives 0.7.
    prim.m_size = 0.7f + float(routine::RandBelow(10) / 10);
    // Whole-number division: 70 - 23 = 47, so the last third of the life is the fade.
    prim.m_fadeOutFrame = prim.m_lifetime - prim.m_lifetime / 3;
    qvn::SetSprite(prim, qvn::SpriteBase("particle1"));
    prim.FillSegmentHistory();
}

// One wall of glass bands: three upright rings of the lengths and radii
// given, at random start angles.
struct GlassBand {
    float length, radius;
    // Ends up in the layer's mode field, not in its angle or tilt.
    int16_t pitch;
};
using GlassWall = std::array<GlassBand, 3>;

// The tilt is shared by the whole wall, while length, radius and pitch come from each band and the
// start angle is drawn separately for each.
void LaunchGlassWall(CQvnEffect& effect, const char* texture, float preset, int16_t tilt, const GlassWall& bands)
{
    CEffectPrim& prim = routine::LaunchBandPrim(effect, prim_kind::kWaveWalls, texture);
    prim.m_size = preset;
    for (size_t k = 0; k < bands.size(); ++k) {
        PrimLayer& layer = routine::UseLayer(prim, int(k));
        layer.m_alpha = 0;
        layer.m_arcSpan = 360;
        layer.m_angle = int16_t(routine::RandBelow(360));
        layer.m_tilt = tilt;
        layer.m_scale = bands[k].length;
        layer.m_radius = bands[k].radius;
        layer.m_mode = bands[k].pitch;
    }
}

constexpr int16_t kWavePitch = 3080;
// The longer a band, the narrower it is: 34 long at radius 3.6 down to 40 long at 3.0. The other
// walls keep the same order.
constexpr GlassWall kTallWall = {{{34, 3.6f, kWavePitch}, {37, 3.3f, kWavePitch}, {40, 3.0f, kWavePitch}}};

// The cast circle's two rings: alpha bases 45 and 25.
void CastRingPair(CQvnEffect& effect, const char* outer, const char* inner, int variant)
{
    LaunchCastRingBands(effect, 45, outer, variant);
    LaunchCastRingBands(effect, 25, inner, variant);
}

constexpr int kRuneCircleLifetime = 350;
constexpr int kRunePictures = 3;
// Indexed by the set number from LaunchRunePictures: rows 0 and 1 are the first and second set of
// the ordinary variant, rows 2 and 3 those of variant 1.
constexpr std::array<std::array<const char*, kRunePictures>, 4> kRuneTextures = {{
    {"effect\\asura3.tga", "effect\\asura2.tga", "effect\\asura1.tga"},
    {"effect\\asura4.tga", "effect\\asura5.tga", "effect\\asura6.tga"},
    {"effect\\asura13.tga", "effect\\asura12.tga", "effect\\asura11.tga"},
    {"effect\\asura14.tga", "effect\\asura15.tga", "effect\\asura16.tga"},
}};

// Four layers of rune pictures opening out one after another; the second
// set (frame 21) opens the other way and later.
void LaunchRunePictures(CQvnEffect& effect, int variant, bool second)
{
    // Variant 1 on frame 21 gives 2 + 1 = 3, the last row; any variant other than 1 uses rows 0
    // and 1.
    const int set = (variant == 1 ? 2 : 0) + (second ? 1 : 0);
    CEffectPrim& prim = routine::LaunchRoutinePrim(effect, prim_kind::kSquareBurst, effect.m_lifetime);
    const auto& names = kRuneTextures[size_t(set)];
    routine::SetPrimTextures(prim, {names[0], names[1], names[2]});
    prim.m_size = 0;
    for (PrimLayer& layer : prim.m_layer) layer.m_active = 0;
    const float step = variant == 1 ? 16.0f : 12.0f, first = variant == 1 ? 8.0f : 6.0f;
    // Four layers name the pictures 0..3 but three are loaded: the last
    // layer shows the last picture rather than reading past the list.
    const int lastPicture = std::max(prim.m_texFrameCount - 1, 0);
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        layer.m_active = 1;
        // The first set starts its counts at -40, -20, 0 and 20, the second at -40, -60, -80 and
        // -100, so the stagger between the layers runs in opposite directions.
        layer.m_count = second ? -40 - 20 * k : -40 + 20 * k;
        layer.m_alpha = 0;
        layer.m_bytes[0] = uint8_t(std::min(k, lastPicture));
        layer.m_radius = variant == 1 ? 24.0f : 18.0f;
        // The ordinary variant gets -6, -18, -30, -42 in the first set and the same values
        // positive in the second; variant 1 gets 8, 24, 40, 56 with the same signs.
        layer.m_param[0] = second ? first + step * float(k) : -first - step * float(k);
        layer.m_bytes[4] = variant == 1 ? 3 : 0;
        // Clears parameters 1 to 10 and leaves parameter 0, set just above, alone.
        std::fill(layer.m_param + 1, layer.m_param + 11, 0.0f);
    }
}

} // namespace

void ProcessConvergingRings(CQvnEffect& effect, const char* texture)
{
    // Must come before the frame tests: the restarted count is 0 within this same call, so the
    // glow is launched again at once and the rings follow when the count reaches 1 and 2.
    if (effect.m_frame == routine::kEndlessRestartFrame) effect.m_frame = 0;
    if (effect.m_frame == 1 || effect.m_frame == 2) {
        routine::FollowMaster(effect);
        LaunchRingSet(effect, prim_kind::kShrinkingCylinders, texture, effect.m_frame == 1 ? 11.0f : 4.0f);
    }
    if (effect.m_frame == 0) LaunchGroundGlow(effect);
    if (routine::EveryNthFrame(effect, 10)) LaunchRisingParticle(effect);
}

void LaunchExpandingRings(CQvnEffect& effect, const char* texture)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 1 && effect.m_frame != 2) return;
    LaunchRingSet(effect, prim_kind::kThrobbingCylinders, texture, 12.0f);
}

bool ProcessGlassWallRing(CQvnEffect& effect, const char* texture)
{
    routine::FollowMaster(effect);
    if (effect.m_frame == 0) {
        routine::PlayRoutineWave(effect, kGlassWall);
        constexpr GlassWall kRing = {{{34, 3.6f, 5500}, {37, 3.3f, kWavePitch}, {40, 3.0f, kWavePitch}}};
        LaunchGlassWall(effect, texture, 10.0f, 90, kRing);
    }
    // The clip's result is dropped, so a clip that ends early does not end the wall; the lifetime
    // decides.
    effect.ProcessStrAnimation(0, -80, 0);
    return effect.m_frame != effect.m_lifetime;
}

// Variant 1 gets the shorter wall on frame 30 and nothing on 60, variant 0 the tall wall and then
// the narrow one. Any other variant gets the tall wall alone after the low one.
bool ProcessGlassWallWaves(CQvnEffect& effect, const char* texture, int variant)
{
    routine::FollowMaster(effect);
    constexpr float kWavePreset = 16.0f;
    if (effect.m_frame == 0) {
        constexpr GlassWall kLow = {{{13, 3.6f, kWavePitch}, {14, 3.3f, kWavePitch}, {15, 3.0f, kWavePitch}}};
        LaunchGlassWall(effect, texture, kWavePreset, 25, kLow);
    } else if (effect.m_frame == 30) {
        routine::PlayRoutineWave(effect, kGlassWall);
        constexpr GlassWall kShort = {{{24, 3.6f, kWavePitch}, {27, 3.3f, kWavePitch}, {30, 3.0f, kWavePitch}}};
        LaunchGlassWall(effect, texture, kWavePreset, 90, variant == 1 ? kShort : kTallWall);
    } else if (effect.m_frame == 60 && variant == 0) {
        constexpr GlassWall kNarrow = {{{74, 1.3f, kWavePitch}, {77, 1.0f, kWavePitch}, {80, 0.7f, kWavePitch}}};
        LaunchGlassWall(effect, texture, kWavePreset, 90, kNarrow);
    }
    return effect.m_frame != effect.m_lifetime;
}

void LaunchFlareRings(CQvnEffect& effect, const char* texture)
{
    routine::FollowMaster(effect);
    const int f = effect.m_frame;
    if (f == 0) effect.m_state = 0;
    if (f == 20) routine::PlayRoutineWave(effect, "suvarket_attack.wav");
    if (f == 30) routine::PlayRoutineWave(effect, "effect\\EF_MagnumBreak.wav");
    if (f < 25 || f > 55 || f % 3 != 0) return;
    constexpr int kMostFlares = 10;
    // Multiples of 3 between 25 and 55 run from 27 to 54, which is ten launches, so a straight
    // count just reaches the limit. The cap matters when frames repeat without passing 0, where
    // the count is reset.
    if (++effect.m_state > kMostFlares) return;
    CEffectPrim& prim = routine::LaunchBandPrim(effect, prim_kind::kPulseLayers, texture);
    prim.m_size = 5.0f;
    // Runs from 2 to 29. From first pair to last, the radius widens from 5.4 to 10.8 and the first
    // layer's tilt drops from 66 to 12, with the second layer 8 degrees lower.
    const int m = f - 25;
    for (int l = 0; l < 2; ++l) {
        PrimLayer& layer = routine::UseLayer(prim, l);
        layer.m_arcSpan = 360;
        layer.m_scale = 20.0f - 0.7f * float(m);
        layer.m_angle = int16_t(6 * m + 9 * l);
        layer.m_alpha = 0;
        layer.m_radius = 5.0f + 0.2f * float(m);
        layer.m_tilt = int16_t(70 - 2 * m - 8 * l);
        layer.m_mode = int16_t(l);
    }
}

void LaunchBlueCastRings(CQvnEffect& effect)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    routine::PlayRoutineWave(effect, kBeginSpell, -100);
    CastRingPair(effect, "effect\\ring_blue.tga", "effect\\ring_blue.tga", 5);
}

void LaunchBlackCastRings(CQvnEffect& effect, int mute)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    if (mute == 0) routine::PlayRoutineWave(effect, kBeginSpell);
    CastRingPair(effect, "effect\\ring_black.tga", "effect\\ring_black.tga", 6);
}

void LaunchWhiteYellowCastRings(CQvnEffect& effect)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CastRingPair(effect, kRingWhite, "effect\\ring_yellow.tga", 22);
}

void LaunchPictureRuneCircle(CQvnEffect& effect, int variant)
{
    routine::FollowMaster(effect);
    if (effect.m_frame == 0) {
        // Raised before anything is launched, because the rune pictures on frames 1 and 21 take
        // their lifetime from the effect. A longer lifetime is kept.
        effect.m_lifetime = std::max(effect.m_lifetime, kRuneCircleLifetime);
        routine::PlayRoutineWave(effect, kBeginSpell);
        CastRingPair(effect, kRingWhite, kRingWhite, 2);
    } else if (effect.m_frame == 1 || effect.m_frame == 21) {
        LaunchRunePictures(effect, variant, effect.m_frame == 21);
    }
}
