// Binding a new classic effect to its master and id: the lifetime and the
// animation clip of the catalogue.
#include <cstdlib>

#include "actors/render_object.h"
#include "effects/classic/qvn_effect.h"
#include "effects/classic/reduced_effects.h"
#include "effects/classic/tables/effect_lifetimes.h"
#include "effects/classic/tables/effect_str_names.h"

void CQvnEffect::Init(CGameObject* master, int effectId, const C3dVector& launch)
{
    m_master = dynamic_cast<CRenderObject*>(master);
    m_effectId = effectId;
    if (m_master) {
        m_pos = MasterPosition();
        m_angleY = m_master->m_rotation;
    }
    m_frame = 0;
    m_lifetime = EffectLifetime(effectId);
    m_targetPos = launch;

    const EffectStrClip* clip = FindEffectStrClip(effectId);
    if (!clip) return;
    const std::string name = EffectStrFileName(effectId, g_reducedEffects != 0, clip->variants ? std::rand() : 0);
    m_strExtraLoops = clip->extraPasses;
    LoadStrFile(name);
}
