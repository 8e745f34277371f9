/*
 * Builds spikes and walls out of two primitive kinds: flying pyramids for ice and stone, and
 * single panels for the coloured walls. The pyramid routines fill a Shard and hand it to
 * GroundShard, while the panel routines hand a Wall table to PanelPair, which stands four panels
 * through StandPanel. Primitives are launched at frame 0 only, and later steps just return a
 * result, except that the glass wall also plays its animation. Walls that stand until ended raise
 * the effect's own lifetime as well as that of their primitives.
 */
#include "effects/classic/routines/spike_walls.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "effects/classic/qvn_effect.h"
#include "effects/classic/qvn_effect_steps.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_neighbours.h"

namespace qvn {

namespace {

// The pyramid stops moving at the age in its m_randInterval.
constexpr uint32_t kStopsAtInterval = 0x1;
// And keeps its alpha, changing speed once more 30 frames before its end.
constexpr uint32_t kBigSpikeFlags = 0x3;
// The panel's lower edge at the anchor (8), its height speed turning every
// m_flipInterval frames (0x20).
constexpr uint32_t kStandingPanelFlags = 40;
constexpr int kPanelFlipInterval = 50;
// The blocks and the coloured walls stand until ended from outside.
constexpr int kStandingLifetime = 9999;

const std::string kIce = "effect\\ice.tga";
const std::string kStone = "effect\\stone.bmp";

} // namespace

// Copies the shard's values into a new pyramid and returns it, so a caller can still override
// fields, as EarthSpike does for its big spike.
CEffectPrim& GroundShard(CQvnEffect& effect, const Shard& s, const std::string& texture)
{
    CEffectPrim& p = Launch(effect, prim_kind::kFlyingPyramid);
    p.m_lifetime = s.lifetime;
    p.m_flags |= kStopsAtInterval;
    p.m_ownerOffset = s.offset;
    p.m_size = s.size;
    p.m_height = s.height;
    p.m_angle = s.angle;
    p.m_pitch = s.pitch;
    // Both matrices are built from the pitch and angle just stored, so those two have to be set
    // first.
    p.m_dirMatrix = PitchThenAngle(p.m_pitch, p.m_angle);
    p.m_shapeMatrix = p.m_dirMatrix;
    p.m_speed = s.speed;
    p.m_speedAccel = s.speedAccel;
    p.m_randInterval = s.stopAge;
    p.m_alpha = s.alpha;
    // The fade starts 10 frames before the end: at 230 for a lifetime of 240. A lifetime under 10
    // would give a negative frame.
    p.m_fadeOutFrame = p.m_lifetime - 10;
    SetTexture(p, texture);
    return p;
}

namespace {

// Three blocks in a row along z, the middle one at the anchor.
void Blocks(CQvnEffect& effect, const std::string& texture)
{
    SoundCue(effect, "effect\\wizard_icewall.wav");
    // Set before the loop, because each shard copies its lifetime from the effect.
    effect.m_lifetime = kStandingLifetime;
    for (int i = -2; i <= 2; i += 2) {
        const int b = Roll(360);
        Shard s{};
        s.lifetime = effect.m_lifetime;
        // The cosine is rolled anew for each block, so the outer two stand up to 2 units from the
        // anchor: i = 2 with b = 60 gives z = -1. For i = 0 the offset is 0 whatever the roll.
        s.offset = {0, 30, -float(i) * CosDeg(b)};
        s.size = 2.5f;
        s.height = float(300 + Roll(100)) / 10;
        s.angle = float(Roll(360));
        s.pitch = float(87 + Roll(6));
        s.stopAge = 20;
        s.alpha = 200;
        s.speed = 3;
        // The speed runs out just as the block stops: 3 - 0.15 * 20 = 0 at the stop age of 20.
        // Change the three values together.
        s.speedAccel = -0.15f;
        GroundShard(effect, s, texture);
    }
}

// One wall's panels: distances from the anchor, widths, height, alpha and
// its fade, texture.
struct Wall {
    float reach1, reach2;
    float width1, width2;
    float height;
    float alpha;
    float alphaMax;
    bool fadesIn;  // alpha rises by a sixth of its top a frame
    int fadeBeforeEnd;
    int fadeOutFrame;  // used when fadeBeforeEnd is 0
    const char* texture;
};

void StandPanel(CEffectPrim& p, const Wall& wall, int lifetime, const C3dVector& offset, int angle, float width)
{
    p.m_lifetime = lifetime;
    p.m_ownerOffset = offset;
    p.m_angle = float(angle);
    // Assigned, not or-ed as in GroundShard, so flags left by the launch are replaced.
    p.m_flags = kStandingPanelFlags;
    p.m_flipInterval = kPanelFlipInterval;
    p.m_width = width;
    p.m_height = wall.height;
    p.m_heightSpeed = 0.25f;
    p.m_alpha = wall.alpha;
    if (wall.fadesIn) {
        p.m_alphaMax = wall.alphaMax;
        // An alphaMax of 180 gives 30 a frame, so a panel starting at 0 is at full alpha after 6
        // frames.
        p.m_alphaSpeed = p.m_alphaMax / 6;
    }
    // A nonzero fadeBeforeEnd counts back from the lifetime: the violet wall gets 9999 - 35 =
    // 9964, the same frame the green wall names outright.
    p.m_fadeOutFrame = wall.fadeBeforeEnd ? lifetime - wall.fadeBeforeEnd : wall.fadeOutFrame;
    SetTexture(p, wall.texture);
}

// Two panels crossing each other before the master and two behind, turned
// with its facing.
void PanelPair(CQvnEffect& effect, const Wall& wall, int lifetime)
{
    const int b = Facing(effect);
    const C3dMatrix m = AngleOnly(float(b));
    // Each pass stands one panel on the turned z axis and one on the turned x axis, at right
    // angles to each other; the second pass mirrors both to the opposite side.
    for (int n = 1; n >= -1; n -= 2) {
        StandPanel(Launch(effect, prim_kind::kSinglePanel), wall, lifetime, Turned({0, 0, wall.reach1 * float(n)}, m),
                   b + 90, wall.width1);
        StandPanel(Launch(effect, prim_kind::kSinglePanel), wall, lifetime, Turned({wall.reach2 * float(n), 0, 0}, m), b,
                   wall.width2);
    }
}

constexpr Wall kGlassWall{2.6f, 3, 3, 2.6f, 40, 0, 180, true, 6, 0, "effect\\ring_blue.tga"};
constexpr Wall kVioletWall{5, 5, 5, 5, 15, 0, 180, true, 35, 0, "effect\\magic_violet.tga"};
constexpr Wall kGreenWall{2.5f, 2.5f, 2.5f, 2.5f, 15, 180, 0, false, 0, 9964, "effect\\magic_green.tga"};

} // namespace

bool RimeLancer(CQvnEffect& effect, int)
{
    if (effect.m_frame != 0) return true;
    SoundCue(effect, "effect\\EF_RimeLancer2.wav");
    for (int n = 0; n < 8; ++n) {
        Shard s{};
        s.lifetime = 40;
        const int a = Roll(360);
        const float d = float(1 + Roll(4)) / 10;
        s.offset = {SinDeg(a) * d, 30, -CosDeg(a) * d};
        s.size = float(100 + Roll(250)) / 100;
        s.height = float(200 + Roll(100)) / 10;
        s.angle = float(Roll(360));
        s.pitch = float(80 + Roll(20));
        s.speed = 3;
        // Brings the speed to 0 at half the lifetime: -2 * 3 / 40 = -0.15, so 3 is used up after
        // 20 frames, which is the stop age below. A new lifetime needs a new stop age.
        s.speedAccel = -2 * s.speed / float(s.lifetime);
        s.stopAge = 20;
        s.alpha = 200;
        GroundShard(effect, s, kIce);
    }
    return true;
}

bool IceWall(CQvnEffect& effect, int)
{
    if (effect.m_frame == 0) Blocks(effect, kIce);
    return true;
}

bool StoneWall(CQvnEffect& effect, int)
{
    if (effect.m_frame == 0) Blocks(effect, kStone);
    return true;
}

bool EarthSpike(CQvnEffect& effect, int arg)
{
    if (effect.m_frame != 0) return true;
    std::string texture = kStone;
    // Argument 2 gives the ice form with one of three waves; any other value gives stone. The
    // texture chosen here serves the big spike and the six around it.
    if (arg == 2) {
        SoundCue(effect, "effect\\EF_IceArrow" + std::to_string(1 + Roll(3)) + ".wav");
        texture = kIce;
    } else {
        SoundCue(effect, "effect\\wizard_earthspike.wav");
    }
    // The game mode reads the strength's three values while the message is
    // handled; the first goes as a whole number.
    static constexpr int32_t kStrength = 1;
    static constexpr float kSwing = 0.24f, kDamping = 0.2f;
    IClassicEffectGame& game = shell::Need<IClassicEffectGame>();
    game.SendModeMsg(IClassicEffectGame::kShakeCamera, 1, 0, 0);
    game.SendModeMsg(IClassicEffectGame::kShakeStrength, reinterpret_cast<intptr_t>(&kStrength), reinterpret_cast<intptr_t>(&kSwing),
                     reinterpret_cast<intptr_t>(&kDamping));

    Shard big{};
    big.lifetime = 240;
    big.offset = {0, 10, 0};
    big.size = float(300 + Roll(50)) / 100;
    big.height = 18;
    big.angle = float(Roll(360));
    big.pitch = float(80 + Roll(20));
    big.speed = 1;
    big.speedAccel = 0.01f;
    big.alpha = 250;
    big.stopAge = 15;
    CEffectPrim& spike = GroundShard(effect, big, texture);
    // Replaces the flags GroundShard set; the value still contains the stop bit, so the stop age
    // of 15 holds.
    spike.m_flags = kBigSpikeFlags;
    // At age 12 it turns back and sinks.
    spike.m_changeFrame = 12;
    spike.m_nextSpeed = -1.2f;
    spike.m_nextSpeedAccel = 0;

    for (int base = 60; base <= 360; base += 60) {
        // The roll widens with base, and the cap keeps the angle within 360: base 120 with a roll
        // of 100 gives 160, while base 360 with a roll of 200 gives 500, cut to 360.
        const int angle = std::min(base - 60 + Roll(base), 360);
        const int f = Roll(360);
        Shard s{};
        s.lifetime = 240;
        // Places the shard on a circle of radius 3.5 about the anchor; f is rolled apart from
        // angle, so where it stands does not decide which way it leans.
        s.offset = {3.5f * SinDeg(f), 20, -3.5f * CosDeg(f)};
        s.size = float(400 + Roll(100)) / 100;
        s.height = 20;
        s.angle = float(angle);
        s.pitch = 100;
        s.speed = 1.5f;
        s.speedAccel = 0;
        s.alpha = 250;
        s.stopAge = 2;
        GroundShard(effect, s, texture);
    }
    return true;
}

bool GlassWall(CQvnEffect& effect, int)
{
    if (effect.m_frame == 0) {
        SoundCue(effect, "effect\\EF_GlassWall.wav");
        PanelPair(effect, kGlassWall, effect.m_lifetime);
    }
    // Runs on every step, the last included, since the lifetime is compared only afterwards.
    effect.ProcessStrAnimation(0, -80, 0);
    // False only on the step where the frame equals the lifetime.
    return effect.m_frame != effect.m_lifetime;
}

bool VioletWall(CQvnEffect& effect, int)
{
    if (effect.m_frame != 0) return true;
    effect.m_lifetime = kStandingLifetime;
    PanelPair(effect, kVioletWall, kStandingLifetime);
    return true;
}

bool GreenWall(CQvnEffect& effect, int)
{
    if (effect.m_frame != 0) return true;
    effect.m_lifetime = kStandingLifetime;
    // This wall starts at its full alpha of 180, with no fade in.
    PanelPair(effect, kGreenWall, kStandingLifetime);
    return true;
}

} // namespace qvn
