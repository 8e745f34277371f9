// A replay service: a new playback speed reaches the actors' motions at once.
#include <algorithm>
#include <cstring>

#include "actors/able_to_make_effect.h"
#include "actors/player.h"
#include "game/game_mode.h"
#include "replay/replay_recorder.h"
#include "session/session.h"
#include "world/world.h"

// Motions already running take the new factor in place of the one they
// were started with; later motions read it themselves.
void CGameMode::ApplyReplaySpeedToActors(float previousFactor) {
    if (!m_world || previousFactor <= 0) return;
    const float ratio = shell::Need<IReplayRecorder>().GetDelayFactor() / previousFactor;
    const auto rescale = [ratio](CRenderObject* actor) {
        if (actor) actor->m_motionDelay *= ratio;
    };
    rescale(m_world->m_player);
    for (CAbleToMakeEffect* actor : m_world->m_actors) rescale(actor);
}
