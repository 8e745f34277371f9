/*
 * Runs the stat banners and the endure effect by launching sprites and panels on chosen frames.
 * Three of the four entry points hand a different look record to one shared routine, which follows
 * the master, launches its banner once and adds glows as it goes on. Endure has its own body and
 * makes no follow call. Each routine returns true, so none of them ends the effect itself.
 */
#include "effects/classic/routines/banner_routines.h"

#include <cstdint>

#include "effects/classic/qvn_effect.h"
#include "effects/classic/qvn_effect_steps.h"
#include "effects/prim/effect_prim.h"

namespace qvn {

namespace {

// The sub-mode letter of the agility banners (processed in every frame).
constexpr uint8_t kEveryFrameLetter = 'c';

struct BannerLook {
    const char* wave;
    const char* texture;
    uint8_t letter;
    bool sinks;  // the slow banner settles from above and its glows fall
};
constexpr BannerLook kAgiDex{"effect\\EF_IncAgiDex.wav", "effect\\dex_agi_up.bmp", 0, false};
constexpr BannerLook kAgility{"effect\\EF_IncAgility.wav", "effect\\agi_up.bmp", kEveryFrameLetter, false};
constexpr BannerLook kSlow{"effect\\EF_DecAgility.wav", "effect\\slow.bmp", 0, true};

void Banner(CQvnEffect& effect, const BannerLook& look)
{
    CEffectPrim& p = Launch(effect, prim_kind::kScreenSprite);
    p.m_lifetime = effect.m_lifetime;
    const float lifetime = float(p.m_lifetime);
    if (look.sinks) {
        p.m_ownerOffset.y = -80;
        p.m_angle = 180;
        p.m_speed = 1;
        p.m_speedAccel = -p.m_speed / lifetime;
        p.m_height = 10;
    } else {
        p.m_angle = 0;
        p.m_speed = 1.5f;
        // Over the whole lifetime this takes off 1.2 times the starting speed: 1.5 - 1.8 = -0.3,
        // so the banner slows, stops and drifts slightly back near the end.
        p.m_speedAccel = p.m_speed / lifetime * -1.2f;
        p.m_height = 20;
    }
    p.m_width = 40;
    p.m_alpha = 0;
    p.m_alphaMax = 200;
    p.m_alphaSpeed = p.m_alphaMax / 15;
    p.m_fadeOutFrame = p.m_lifetime - 15;
    SetTexture(p, look.texture);
    // The layer's active field carries the look's letter here, not a plain on or off: 0 for two
    // looks and 'c' for the agility one.
    p.m_layer[0].m_active = look.letter;
}

void Glow(CQvnEffect& effect, const BannerLook& look)
{
    CEffectPrim& p = Launch(effect, prim_kind::kCrossPanels);
    p.m_lifetime = 50;
    if (look.sinks) {
        PlaceAround(p, 0, 2, 7, -90);
        p.m_ownerOffset.y -= 20;
        p.m_speedAccel = 0.015f;
    } else {
        PlaceAround(p, 0, 2, 7, 90);
        // Rising glows get a starting speed of at least 20 / 100 = 0.2, while sinking ones get an
        // acceleration and no speed of their own here.
        p.m_speed = float(20 + Roll(50)) / 100;
    }
    p.m_width = float(30 + Roll(60)) / 10;
    p.m_height = 0.18f;
    p.m_alpha = 0;
    p.m_alphaMax = 200;
    p.m_alphaSpeed = p.m_alphaMax / 20;
    p.m_fadeOutFrame = p.m_lifetime - 20;
    SetTexture(p, "effect\\ac_center2.tga");
    p.m_layer[0].m_active = look.letter;
}

// Every frame it projects and follows the master; the banner and sound on
// frame 0, a glow on every even frame.
bool StatBanner(CQvnEffect& effect, const BannerLook& look)
{
    ProjectMaster(effect);
    FollowMaster(effect);
    if (effect.m_frame == 0) {
        SoundCue(effect, look.wave);
        Banner(effect, look);
    }
    // Frame 0 is even, so the first glow comes with the banner. A glow lives 50 frames, so about
    // 25 overlap once the effect has run that long.
    if (effect.m_frame % 2 == 0) Glow(effect, look);
    return true;
}

} // namespace

bool IncAgiDex(CQvnEffect& effect, int) { return StatBanner(effect, kAgiDex); }
bool IncAgility(CQvnEffect& effect, int) { return StatBanner(effect, kAgility); }
bool DecAgility(CQvnEffect& effect, int) { return StatBanner(effect, kSlow); }

bool Endure(CQvnEffect& effect, int)
{
    ProjectMaster(effect);
    if (effect.m_frame == 0) {
        SoundCue(effect, "effect\\EF_Endure.wav");
        CEffectPrim& p = Launch(effect, prim_kind::kScreenSprite);
        p.m_lifetime = effect.m_lifetime;
        p.m_flags |= 2;
        p.m_ownerOffset.y = -20;
        p.m_width = 150;
        p.m_height = 150;
        p.m_widthSpeed = -5;
        p.m_heightSpeed = -5;
        // The shrink speed is brought to zero over this span. A lifetime of 85 gives 50 frames and
        // an acceleration of 5 / 50 = 0.1. The lifetime has to be above 35 to keep the divisor
        // positive.
        p.m_randInterval = p.m_lifetime - 35;
        p.m_widthAccel = -p.m_widthSpeed / float(p.m_randInterval);
        p.m_heightAccel = -p.m_heightSpeed / float(p.m_randInterval);
        p.m_alpha = 0;
        p.m_alphaSpeed = p.m_alphaMax / 20;
        p.m_fadeOutFrame = p.m_lifetime - p.m_lifetime / 3;
        SetTexture(p, "effect\\endure.tga");
        p.m_layer[0].m_active = 0;
    }
    // One streak a frame for the first 50 frames, each living 40.
    if (effect.m_frame < 50) {
        CEffectPrim& p = Launch(effect, prim_kind::kScreenSprite);
        p.m_lifetime = 40;
        const int a = Roll(360);
        p.m_angle = p.m_rotation = float(a);
        p.m_speed = -4;
        p.m_speedAccel = -p.m_speed / float(p.m_lifetime);
        p.m_width = float(60 + Roll(100)) / 100;
        p.m_height = float(30 + Roll(20));
        p.m_alpha = 0;
        p.m_alphaSpeed = p.m_alphaMax / 20;
        p.m_fadeOutFrame = p.m_lifetime - p.m_lifetime / 3;
        const float d = float(100 + Roll(40));
        // An angle of 0 gives x 0 and y -d - 20, straight above the centre, and 90 gives x d and y
        // -20. The sprite's own rotation uses the same angle, so it stays in line with its radius.
        p.m_ownerOffset = {SinDeg(a) * d, -CosDeg(a) * d - 20, 0};
        SetTexture(p, "effect\\alpha_down.tga");
        p.m_layer[0].m_active = 0;
    }
    return true;
}

} // namespace qvn
