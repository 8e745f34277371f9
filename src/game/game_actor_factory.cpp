// The actor of a non-player job: a model actor for a job whose resource is
// a ".gr2" model, else a non-player actor. The caller adds it to the world.
#include <new>

#include "actors/npc.h"
#include "actors/granny_game_actor.h"
#include "game/game_mode.h"
#include "session/session.h"

CGameActor* CGameMode::CreateNpcActor(int job) {
    const std::string& name = g_session.GetJobName(job);
    if (name.find(".gr2") != std::string::npos) return new (std::nothrow) C3dGrannyGameActor(name);
    return new (std::nothrow) CNpc;
}
