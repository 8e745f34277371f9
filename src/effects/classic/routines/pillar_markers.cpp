#include "effects/classic/routines/pillar_markers.h"

#include <iterator>

#include "effects/classic/qvn_effect.h"
#include "effects/classic/qvn_effect_steps.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_scene.h"

namespace qvn {

namespace {

constexpr int kPillarLifetime = 57;
constexpr int kMarkerLifetime = 9999;
// A marker's cycle starts again at this frame.
constexpr int kMarkerRestartFrame = 9998;
constexpr float kAboveGround = 2;
// The flame panel faces the camera (0x40) and keeps its velocity (0x100).
constexpr uint32_t kFlameFlags = 0x140;
constexpr int kDrawnAfter = 2;

struct PillarLook {
    const char* wave;  // null: silent
    int red, green, blue;
    bool early;        // changes at 10 and fades from 30, not 17 and 40
};
constexpr PillarLook kPillars[] = {
    {"effect\\hunter_detecting.wav", 255, 255, 255, false},
    {nullptr, 255, 255, 255, false},
    {"effect\\priest_carvonetha.wav", 255, 255, 255, false},
    {nullptr, 255, 255, 255, true},
    {"effect\\cru_grand cross.wav", 255, 140, 140, false},
    {"effect\\ANALYZE.wav", 210, 250, 210, false},
    {nullptr, 10, 10, 10, true},
    {nullptr, 250, 210, 140, false},
    {nullptr, 140, 255, 140, false},
};

// The look of the markers on the ground.
struct MarkerLook {
    const char* texture;
    bool turns;
};

// Launches a fresh marker on frame 0 (the cycle restarts every 9998
// frames), then keeps the effect just above the ground under the master.
bool GroundMarker(CQvnEffect& effect, const MarkerLook& look, int red, int green, int blue)
{
    FollowMaster(effect);
    if (effect.m_frame == kMarkerRestartFrame) effect.m_frame = 0;
    if (effect.m_frame == 0) {
        CEffectPrim& p = Launch(effect, prim_kind::kSinglePanel);
        p.m_lifetime = kMarkerLifetime;
        p.m_angle = 0;
        if (look.turns) p.m_angleSpeed = 4.5f;
        p.m_rotation = 90;
        p.m_width = p.m_height = 4;
        // Channels outside 0..255 keep their low byte when drawn.
        p.m_red = red;
        p.m_green = green;
        p.m_blue = blue;
        SetTexture(p, look.texture);
    }
    effect.m_pos.y = shell::Need<IPrimScene>().GroundHeight(effect.m_pos.x, effect.m_pos.z) - kAboveGround;
    return true;
}

} // namespace

bool ColorPillar(CQvnEffect& effect, int variant)
{
    if (effect.m_frame != 0) return true;
    const int v = variant & 0xff;
    // A variant past the table: a silent white pillar of the late timing.
    constexpr PillarLook kPlain{nullptr, 255, 255, 255, false};
    const PillarLook& look = v < int(std::size(kPillars)) ? kPillars[v] : kPlain;
    if (look.wave) SoundCue(effect, look.wave);
    CEffectPrim& p = Launch(effect, prim_kind::kSinglePanel);
    p.m_lifetime = kPillarLifetime;
    p.m_widthSpeed = p.m_heightSpeed = 1.5f;
    p.m_widthAccel = p.m_heightAccel = 1.5f / 14;
    p.m_velocity.y = -0.5f;
    p.m_rotation = 90;
    p.m_changeFrame = look.early ? 10 : 17;
    p.m_fadeOutFrame = look.early ? 30 : 40;
    p.m_red = look.red;
    p.m_green = look.green;
    p.m_blue = look.blue;
    p.m_nextWidthSpeed = p.m_nextHeightSpeed = 0.1f;
    p.m_nextWidthAccel = p.m_nextHeightAccel = 0.1f / 30;
    p.m_ownerOffset = {0, -5, 0};
    SetTexture(p, "effect\\fashasha.tga");
    return true;
}

bool FireIvy(CQvnEffect& effect, int)
{
    if (effect.m_frame != 0) return true;
    SoundCue(effect, "effect\\wizard_fire_ivy.wav");
    CEffectPrim& p = Launch(effect, prim_kind::kSinglePanel);
    p.m_lifetime = effect.GetLifetime();
    p.m_flags = kFlameFlags;
    p.m_renderFlags |= kDrawnAfter;
    p.m_width = p.m_height = 3.5f;
    // It rises 25 units over its life.
    p.m_velocity.y = p.m_lifetime > 0 ? -25.0f / float(p.m_lifetime) : 0;
    p.m_ownerOffset = {0, -5, 0};
    SetTexture(p, "effect\\fire_ivy.bmp");
    return true;
}

bool LockOnMarker(CQvnEffect& effect, int)
{
    const int level = effect.m_level;
    if (level == 11) return GroundMarker(effect, {"effect\\LockOn128.tga", true}, 0, 250, 0);
    return GroundMarker(effect, {"effect\\LockOn128.tga", true}, 250, 250 - 25 * level, 250 - 25 * level);
}

bool PartyMarker(CQvnEffect& effect, int) { return GroundMarker(effect, {"effect\\party.tga", false}, 50, 50, 253); }

bool CurseMarker(CQvnEffect& effect, int)
{
    if (effect.m_frame != 0) return true;
    CEffectPrim& p = Launch(effect, prim_kind::kSinglePanel);
    p.m_lifetime = kMarkerLifetime;
    p.m_angle = 0;
    p.m_angleSpeed = 4.5f;
    p.m_ownerOffset.y -= 30;
    p.m_width = p.m_height = 4;
    SetTexture(p, "effect\\curse.bmp");
    return true;
}

} // namespace qvn
