#include "effects/classic/routines/marker_routines.h"

#include "effects/classic/qvn_effect.h"
#include "effects/classic/qvn_effect_steps.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_scene.h"

namespace qvn {

namespace {

// A colour channel that reaches the top of its cycle pauses there.
constexpr uint32_t kColourCycle = 0x800;
constexpr float kLockOnSize = 30;
// The marker shrinks for this many frames, to a third of its size.
constexpr int kShrinkFrames = 20;
// Just above the ground under the master.
constexpr float kAboveGround = 2;

} // namespace

bool LockOn(CQvnEffect& effect, int)
{
    FollowMaster(effect);
    if (effect.m_frame == 0) {
        for (int angle : {0, 45}) {
            CEffectPrim& p = Launch(effect, prim_kind::kSinglePanel);
            p.m_lifetime = effect.m_lifetime;
            p.m_flags |= kColourCycle;
            p.m_angle = float(angle);
            p.m_angleSpeed = 4.5f;
            p.m_rotation = 90;
            p.m_width = p.m_height = kLockOnSize;
            p.m_widthSpeed = p.m_heightSpeed = -1;
            p.m_changeFrame = kShrinkFrames;
            p.m_nextWidthSpeed = p.m_nextHeightSpeed = 0;
            p.m_nextWidthAccel = p.m_nextHeightAccel = 0;
            p.m_colorHold = 20;
            p.m_red = 250;
            p.m_green = 150;
            p.m_blue = 150;
            p.m_greenSpeed = -15;
            p.m_blueSpeed = -15;
            SetTexture(p, "effect\\LockOn128.tga");
        }
    }
    effect.m_pos.y = shell::Need<IPrimScene>().GroundHeight(effect.m_pos.x, effect.m_pos.z) - kAboveGround;
    return true;
}

} // namespace qvn
