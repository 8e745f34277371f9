/*
 * Places item pictures and firework rockets around the player's character and repeats the
 * firework's sound. The two launchers move the effect to the player on every call, but create
 * their primitive only on frame 0 and copy the position into its layers then. The sound routine
 * launches nothing and works purely on the effect's frame counter, which it also winds back.
 */
#include "effects/classic/routines/festival_effects.h"

#include <algorithm>
#include <cstdint>

#include "effects/classic/qvn_effect.h"
#include "effects/classic/qvn_effect_steps.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"
#include "effects/prim/prim_neighbours.h"
#include "effects/prim/prim_scene.h"

namespace {

using routine::RandBelow;

// The item pictures' folder, in the client's code page, and the pictures.
#define QVN_ITEM_FOLDER "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\"
constexpr const char* kHerb = QVN_ITEM_FOLDER "\xc7\xcf\xbe\xe1\xc7\xe3\xba\xea.bmp";
constexpr const char* kSlimPotion = QVN_ITEM_FOLDER "\xc8\xad\xc0\xcc\xc6\xae\xbd\xbd\xb8\xb2\xc6\xf7\xbc\xc7.bmp";
constexpr const char* kBottles[3] = {
    QVN_ITEM_FOLDER "\xc8\xad\xbf\xb0\xba\xb4.bmp",  // fire
    QVN_ITEM_FOLDER "\xbf\xb0\xbb\xea\xba\xb4.bmp",  // acid
    QVN_ITEM_FOLDER "\xbe\xcb\xc4\xda\xbf\xc3.bmp",  // alcohol
};
#undef QVN_ITEM_FOLDER
// The firework's crackle.
constexpr const char* kFireworkWave = "effect\\\xc6\xf8\xc1\xd7.wav";
// The sound first plays at frame 300, the earliest step at which a rocket from LaunchFireworks can
// start.
constexpr int kWaveFrame = 300, kLastCountedFrame = 2300;
// A picture starts to fade this many steps before the effect's end.
constexpr int kFadeLead = 50;

void FollowUser(CQvnEffect& effect) { effect.m_pos = shell::Need<IClassicEffectGame>().PlayerPosition(); }

} // namespace

void LaunchItemShower(CQvnEffect& effect, int variant)
{
    FollowUser(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = routine::LaunchRoutinePrim(effect, prim_kind::kWanderingMote, effect.m_lifetime);
    // Any variant other than 0 and 1 means a bottle. The draw is made once per launch, so all
    // layers of a shower show the same one.
    const char* picture = variant == 0 ? kHerb : variant == 1 ? kSlimPotion : kBottles[RandBelow(3)];
    routine::SetPrimTextures(prim, {picture});
    IPrimScene& scene = shell::Need<IPrimScene>();
    const C3dVector user = effect.m_pos;
    for (PrimLayer& layer : prim.m_layer) {
        layer.m_active = 1;
        layer.m_count = 0;
        layer.m_param[7] = 3;
        layer.m_arcSpan = int16_t(RandBelow(360));
        layer.m_alpha = 0;
        layer.m_bytes[0] = 0;
        // The fade frame is a 16-bit layer value: a lifetime too long for it
        // (one set by a message) fades at the last frame it can name.
        layer.m_angle = int16_t(std::clamp(effect.m_lifetime - kFadeLead, 0, int(INT16_MAX)));
        const float x = user.x + float(RandBelow(160) - 80);
        const float z = user.z + float(RandBelow(160) - 80);
        // 5 to 70 units above the ground (y grows downward).
        layer.m_vec[0] = {x, scene.GroundHeight(x, z) - 5 - float(RandBelow(66)), z};
        for (int i = 0; i < 4; ++i) layer.m_param[i] = float(RandBelow(360));
        layer.m_radius = 3.0f + 0.1f * float(RandBelow(11));
        layer.m_param[8] = float(RandBelow(360));
        layer.m_bytes[2] = 7;
    }
}

void LaunchFireworks(CQvnEffect& effect)
{
    FollowUser(effect);
    if (effect.m_frame != 0) return;
    // The shift must come after the frame test and before the layers copy the position. It does
    // not build up, because FollowUser overwrites it on the next call.
    effect.m_pos.x -= 15;
    CEffectPrim& prim = routine::LaunchRoutinePrim(effect, prim_kind::kFireflies, effect.m_lifetime);
    routine::SetPrimTextures(prim, {"effect\\pok1.tga", "effect\\pok3.tga", "effect\\pok2.tga"});
    for (PrimLayer& layer : prim.m_layer) {
        layer.m_active = 1;
        // A negative count serves as the delay: each rocket draws its own value from -300 to -349,
        // so they do not all start together.
        layer.m_count = -300 - RandBelow(50);
        layer.m_angle = int16_t(RandBelow(360));
        for (C3dVector& v : layer.m_vec) v = effect.m_pos;
        layer.m_alpha = 0;
        layer.m_scale = 2;
        layer.m_bytes[0] = uint8_t(RandBelow(5));
        layer.m_bytes[1] = 0;
        layer.m_bytes[3] = 0;
        // Picks one of the steps 0, 20, 40 or 60.
        layer.m_bytes[2] = uint8_t(20 * RandBelow(4));
        layer.m_radius = 0.4f + 0.004f * float(RandBelow(100));
        layer.m_arcSpan = int16_t(RandBelow(360));
        layer.m_tilt = int16_t(RandBelow(360));
    }
}

void ProcessFireworkSound(CQvnEffect& effect)
{
    if (effect.m_frame == kWaveFrame) qvn::UnpositionedSoundCue(kFireworkWave);
    // The count goes back to 299, not 300, so that the next step lands on 300 and the test above
    // sees it. Staying well above 0 also means the rewind cannot set off anything that launches on
    // frame 0.
    if (effect.m_frame > kLastCountedFrame) effect.m_frame = kWaveFrame - 1;
}
