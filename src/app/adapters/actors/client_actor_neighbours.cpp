#include "app/adapters/actors/client_actor_neighbours.h"
#include "game/running_game_mode.h"

#include "actors/game_object.h"
#include "actors/player.h"
#include "files/res_mgr.h"
#include "game/game_mode.h"
#include "platform/core/clock.h"
#include "replay/replay_player.h"
#include "replay/replay_recorder.h"
#include "session/session.h"
#include "shell/mode_mgr.h"
#include "shell/sound/sound_mgr.h"
#include "world/camera/view.h"
#include "world/world.h"

namespace {
// The job whose name names a new object's default sprite.
constexpr int kDefaultSpriteJob = 46;
} // namespace

uint32_t ClientActorNeighbours::NowMs() { return platform::SystemClock().NowMs(); }

// The running game mode's camera; 0 and false without one.
bool ClientActorNeighbours::GetCameraLongitude(float& longitude)
{
    longitude = 0;
    auto* game = RunningGameMode();
    const CView* view = game ? game->View() : nullptr;
    if (!view) return false;
    longitude = view->m_longitude;
    return true;
}

CRes* ClientActorNeighbours::GetRes(const std::string& name)
{
    CResMgr* resources = GetResMgr();
    return resources ? resources->Get(name.c_str()) : nullptr;
}

// Motion times stretch or shrink with the playback speed.
bool ClientActorNeighbours::GetReplayDelayFactor(float& factor)
{
    factor = CReplayMgr::Instance().GetDelayFactor();
    return CReplayMgr::Instance().IsPlaying();
}

// Walks keep pace with the play clock.
bool ClientActorNeighbours::GetReplayTimeScale(float& scale)
{
    scale = replay_speed::TimeScale(CReplayMgr::Instance().GetSpeed());
    return CReplayMgr::Instance().IsPlaying();
}

uint32_t ClientActorNeighbours::HitClockMs()
{
    const CReplayMgr& replay = CReplayMgr::Instance();
    return replay.IsPlaying() ? uint32_t(replay.GetRecordTime()) : NowMs();
}

bool ClientActorNeighbours::IsEffectOptionOn() { return g_session.m_isEffectOn != 0; }

std::string ClientActorNeighbours::GetDefaultJobName() { return g_session.GetJobName(kDefaultSpriteJob); }

void ClientActorNeighbours::PlayWave(const std::string& name, float x, float y, float z, float maxDistance,
                                     float minDistance, float volume)
{
    if (g_soundMgr) g_soundMgr->PlayWave(name.c_str(), x, y, z, int(maxDistance), int(minDistance), volume);
}

// The running game mode's world's player.
bool ClientActorNeighbours::GetPlayerPosition(float position[3])
{
    position[0] = position[1] = position[2] = 0;
    auto* game = RunningGameMode();
    CWorld* world = game ? game->World() : nullptr;
    if (!world || !world->m_player) return false;
    for (int i = 0; i < 3; ++i) position[i] = world->m_player->m_position[i];
    return true;
}

// The current game mode's world takes it; without one it is deleted.
bool ClientActorNeighbours::AddWorldObject(CGameObject* object)
{
    auto* game = RunningGameMode();
    if (game && game->World()) {
        game->AddWorldObject(object);
        return true;
    }
    delete object;
    return false;
}

// --- Targets ---
int32_t ClientActorNeighbours::GetPlayerId() { return g_session.m_aid; }

// The running game mode's world's actor of that id.
bool ClientActorNeighbours::GetWorldActorPosition(int32_t id, float position[3])
{
    position[0] = position[1] = position[2] = 0;
    auto* game = RunningGameMode();
    CAbleToMakeEffect* actor = game && game->World() ? game->World()->GetGameActorById(id) : nullptr;
    if (!actor) return false;
    for (int i = 0; i < 3; ++i) position[i] = actor->m_position[i];
    return true;
}
// --- end of targets ---
