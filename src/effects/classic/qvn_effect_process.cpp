// The per-frame step of a classic effect: the tick gate, the draw effects
// on the master that last one drawn frame, the effect id's route, and the
// end by lifetime.
#include <string>
#include <utility>

#include "actors/render_object.h"
#include "effects/classic/qvn_effect.h"
#include "effects/classic/master_fx.h"
#include "effects/classic/recipe_blocks.h"
#include "effects/classic/str_behaviours.h"
#include "effects/classic/tables/master_fx_sequences.h"
#include "effects/classic/tables/effect_routes.h"
#include "effects/prim/prim_neighbours.h"
#include "platform/core/log.h"
#include "shell/log_once.h"

namespace {

// The ids with a route (0..1087): each is logged the first time only.
constexpr int kRoutedIds = 1088;
// Invalid ids logged; past that many, further ones stay quiet.
constexpr size_t kMaxInvalidLogged = 64;

// An id whose case only counts frames: one log line per id.
void ReportCaseless(int effectId)
{
    static LogOnce reported(kRoutedIds);
    if (!reported.First(effectId)) return;
    platform::LogLine("quorvane: effect " + std::to_string(effectId) + " has no routine; it counts its frames");
}

// An id the newer family owns, made as a classic effect all the same: one
// log line per id.
void ReportNewerFamily(int effectId)
{
    static LogOnce reported(kRoutedIds);
    if (!reported.First(effectId)) return;
    platform::LogLine("quorvane: effect " + std::to_string(effectId) +
                      " belongs to the newer effect family; as a classic effect it counts its frames");
}

// An id without behaviour: one log line per id, never a box.
void ReportInvalid(int effectId)
{
    static LogOnce reported(0, kMaxInvalidLogged);
    if (!reported.First(effectId)) return;
    platform::LogLine("quorvane: Invalid Effect Id " + std::to_string(effectId));
}

// The behaviour of the effect's id for this frame; false ends the effect.
bool RunRoute(CQvnEffect& effect)
{
    const EffectRoute& route = FindEffectRoute(effect.m_effectId);
    switch (route.kind) {
    case EffectRoute::Kind::None:
        ReportCaseless(effect.m_effectId);
        return true;
    case EffectRoute::Kind::Invalid:
        ReportInvalid(effect.m_effectId);
        return false;
    case EffectRoute::Kind::Str: {
        const bool playing = PlayStrCue(effect, *route.cue);
        return playing || !route.endsOnFalse;
    }
    case EffectRoute::Kind::MasterFx:
        if (const MasterFxSequence* sequence = FindMasterFxSequence(effect.m_effectId))
            RunMasterFxSequence(effect, *sequence);
        return true;
    case EffectRoute::Kind::Routine:
        return route.step(effect);
    case EffectRoute::Kind::Recipe:
        return RunRecipe(effect);
    case EffectRoute::Kind::NewerFamily:
        ReportNewerFamily(effect.m_effectId);
        return true;
    }
    return true;
}

} // namespace

bool CQvnEffect::OnProcess()
{
    if (!m_master) return false;
    const int ticks = shell::Need<IClassicEffectGame>().FrameTicks();
    if (ticks == 0 && !IsEveryFrameEffect(m_effectId)) return true;
    // The draw effects a behaviour set on the master last until it was
    // drawn with them; the behaviour sets them again while it wants them.
    if (ticks > 0 && m_master->m_drawn == 1) {
        m_master->m_fxFlags = 0;
        m_master->m_drawn = 0;
    }
    if (!RunRoute(*this)) return false;
    ++m_frame;
    return m_frame < m_lifetime;
}
