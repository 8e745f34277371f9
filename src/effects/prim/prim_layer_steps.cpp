/*
 * Works out the next frame's camera angles, random walker values, ring heights and owner position,
 * writing them straight into the primitive, its layer records or the walker's references.
 */
#include "effects/prim/prim_layer_steps.h"

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_owner.h"
#include "effects/prim/prim_scene.h"
#include "platform/core/project_rand.h"

namespace layered {

int16_t FacingYaw(float longitude) { return int16_t(360 - int(longitude)); }

int16_t FacingPitch(float latitude)
{
    // Latitudes of 0..360 give 450..90, so one subtraction is enough: latitude 50 gives 400,
    // brought back to 40.
    const int pitch = 450 - int(latitude);
    return int16_t(pitch >= 360 ? pitch - 360 : pitch);
}

void FaceCamera(CEffectPrim& prim)
{
    IPrimScene& scene = shell::Need<IPrimScene>();
    prim.m_layer[0].m_mode = FacingYaw(scene.CameraLongitude());
    prim.m_layer[1].m_mode = FacingPitch(scene.CameraLatitude());
}

void Walk(float& current, float& target, float up, float down)
{
    if (current < target) {
        current += up;
        if (current > 359.0f) current = 359.0f;
        if (current > target) {
            const int whole = int(current);
            target = whole > 0 ? float(qv::Rand() % whole) : 0.0f;
        }
        return;
    }
    current -= down;
    if (current < 0.0f) current = 0.0f;
    if (current <= target) {
        const int whole = int(current);
        // The draw covers 360 - whole..359: from 100 that is 260..359, but from 300 it can be as
        // low as 60, and the walk then keeps falling.
        target = whole > 0 ? float(359 - qv::Rand() % whole) : 359.0f;
    }
}

void Breathe(PrimLayer& layer, int k, float amplitude)
{
    const float s = layer.m_scale;
    const int t = k < 2 ? layer.m_count + 90 * k : 2 * (layer.m_count + 45 * k);
    // The reducing lookup: a counter started below 0 reads a reduced angle.
    const float phase = SinDeg(t % 360);
    // 9 * j runs from 0 to 180, so points 0 and 20 stay at m_scale and point 10 swells most.
    for (int j = 0; j < 21; ++j) layer.m_param[j] = s + amplitude * s * SinDeg(9 * j) * phase;
}

void FollowOwner(CEffectPrim& prim)
{
    if (prim.m_owner) prim.m_pos = prim.m_owner->m_pos;
}

} // namespace layered
