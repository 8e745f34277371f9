// PLACEHOLDER for the common actor entry until the persistent effects of
// the effect-state word are built: it stores the actor's level and shows
// no effect.
#include "actors/game_actor.h"
#include "game/game_mode.h"
#include "world/world.h"

void CGameMode::ApplyActorEffectState(int32_t id, uint32_t, int32_t level, uint32_t) {
    if (!m_world) return;
    if (auto* actor = dynamic_cast<CGameActor*>(m_world->GetGameActorById(id))) actor->m_level = int16_t(level);
}
