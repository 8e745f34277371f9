// The actor of a non-player job: a model actor for a job whose resource is
// a ".gr2" model, else a non-player actor. The caller adds it to the world.
// The actors the appear packets bring, and their effect-flag words.
#include <new>

#include "actors/npc.h"
#include "actors/pc.h"
#include "actors/granny_game_actor.h"
#include "game/game_mode.h"
#include "game/actor_effect_flags.h"
#include "session/session.h"
#include "world/world.h"

CGameActor* CGameMode::CreateNpcActor(int job) {
    const std::string& name = g_session.GetJobName(job);
    if (name.find(".gr2") != std::string::npos) return new (std::nothrow) C3dGrannyGameActor(name);
    return new (std::nothrow) CNpc;
}

CGameActor* CGameMode::CreateAppearedActor(bool nonPlayer, int job) {
    if (nonPlayer) return CreateNpcActor(job);
    return new (std::nothrow) CPc;
}

void CGameMode::ApplyActorEffectFlags(int32_t id, uint32_t option, int32_t level, uint32_t effectFlags) {
    if (m_world) game::ApplyActorEffectFlags(*m_world, id, option, level, effectFlags);
}
