/*
 * Gives the effect routines their common steps, which work directly on the effect's and
 * primitive's public fields. A routine usually moves the effect to its master, tests the frame,
 * launches a primitive at the effect's position and then fills its textures and layers. The
 * position must be refreshed before anything is launched or aimed, because launches, target angles
 * and sounds all start from m_pos. The random helpers share one sequence, so adding or reordering
 * draws changes the values that later callers get.
 */
#include "effects/classic/routines/routine_frame.h"

#include <algorithm>
#include <string>

#include "actors/render_object.h"
#include "effects/classic/qvn_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_neighbours.h"
#include "platform/core/project_rand.h"

namespace routine {

void FollowMaster(CQvnEffect& effect)
{
    // Without a master the effect keeps its last position.
    if (!effect.m_master) return;
    const float* at = effect.m_master->m_position;
    effect.m_pos = {at[0], at[1], at[2]};
}

// The test of n comes first so that a zero never reaches the remainder.
bool EveryNthFrame(const CQvnEffect& effect, int n) { return n > 0 && effect.m_frame % n == 0; }

void RestartEndless(CQvnEffect& effect)
{
    if (effect.m_frame < kEndlessRestartFrame) return;
    // Frame 0 opens the frame-0 gates again, so a routine that launches there will launch once
    // more.
    effect.m_frame = 0;
    effect.m_lifetime = kEndlessLifetime;
}

CEffectPrim& LaunchRoutinePrim(CQvnEffect& effect, int kind, int lifetime, const C3dVector& offset)
{
    CEffectPrim* prim = effect.LaunchEffectPrim(kind, offset.x, offset.y, offset.z);
    prim->m_renderFlags = kBlendedRenderFlags;
    prim->m_lifetime = lifetime;
    effect.m_lastPrim = prim;
    return *prim;
}

void SetPrimTextures(CEffectPrim& prim, std::initializer_list<std::string_view> names)
{
    IClassicEffectGame& game = shell::Need<IClassicEffectGame>();
    prim.m_texList.clear();
    // The list was emptied first, so a second call replaces the frames, and the count below stays
    // equal to the list's size.
    for (std::string_view name : names) prim.m_texList.push_back(game.GetTexture(std::string(name)));
    prim.m_texFrameCount = int(prim.m_texList.size());
}

void SetNumberedTextures(CEffectPrim& prim, std::string_view stem, std::string_view ext, int first, int last,
                         int step)
{
    IClassicEffectGame& game = shell::Need<IClassicEffectGame>();
    prim.m_texList.clear();
    // A step of zero or less gives no frames instead of an endless loop.
    for (int n = first; step > 0 && n <= last; n += step) {
        std::string name(stem);
        // Only the last two digits are kept: 7 becomes 07 and 123 would become 23.
        name += char('0' + n / 10 % 10);
        name += char('0' + n % 10);
        name += ext;
        prim.m_texList.push_back(game.GetTexture(name));
    }
    prim.m_texFrameCount = int(prim.m_texList.size());
}

void SetSpriteFiles(CEffectPrim& prim, const std::string& path)
{
    prim.SetSprName(path + ".spr");
    prim.SetActName(path + ".act");
}

void StartSpriteAction(CEffectPrim& prim, int action, int motionKind, int playMode)
{
    prim.SetAction(action, motionKind, playMode);
    prim.m_curAction = action;
    prim.m_curMotion = 0;
}

float GroundDistance(const C3dVector& a, const C3dVector& b)
{
    const float dx = b.x - a.x, dz = b.z - a.z;
    return FloatSqrt(dx * dx + dz * dz);
}

int16_t AngleToTarget(const CQvnEffect& effect)
{
    int16_t angle = 0;
    VectorToAngle(effect.m_targetPos.x - effect.m_pos.x, effect.m_targetPos.z - effect.m_pos.z, &angle);
    // Folds a full turn back to 0, so 360 and 0 do not count as two directions.
    if (angle >= 360) angle = int16_t(angle - 360);
    return angle;
}

void ClearLayers(CEffectPrim& prim)
{
    for (PrimLayer& layer : prim.m_layer) {
        // Only the switch, the values and the flags are reset; fields such as m_scale, m_radius
        // and m_vec keep what they held.
        layer.m_active = 0;
        std::fill(std::begin(layer.m_param), std::end(layer.m_param), 0.0f);
        std::fill(std::begin(layer.m_bytes), std::end(layer.m_bytes), uint8_t(0));
    }
}

void SetBandLayer(PrimLayer& layer, const BandLayer& band)
{
    layer.m_active = 1;
    layer.m_alpha = band.alpha;
    layer.m_arcSpan = band.arc;
    layer.m_scale = band.length;
    layer.m_angle = band.yaw;
    layer.m_radius = band.radius;
    layer.m_tilt = band.tilt;
    layer.m_count = band.age;
    std::fill(std::begin(layer.m_param), std::end(layer.m_param), 0.0f);
    std::fill(std::begin(layer.m_bytes), std::end(layer.m_bytes), uint8_t(0));
}

// A range of zero or less returns 0 without taking a number from the sequence.
int RandBelow(int n) { return n > 0 ? qv::Rand() % n : 0; }

float RandStep(float base, float step, int count) { return base + step * float(RandBelow(count)); }

// Both ends are included: m = 22 draws one of 45 values and shifts it to -22..22.
int RandSigned(int m) { return m > 0 ? RandBelow(2 * m + 1) - m : 0; }

void PlayRoutineWave(const CQvnEffect& effect, std::string_view name, float height)
{
    IClassicEffectGame& game = shell::Need<IClassicEffectGame>();
    // The wave is placed relative to the player, so x and z are differences while the height is
    // passed on as given.
    const C3dVector player = game.PlayerPosition();
    game.PlayWave(std::string(name), effect.m_pos.x - player.x, height, effect.m_pos.z - player.z);
}

} // namespace routine
