/*
 * Lets the session's skill code launch effects without knowing the actor classes. FindActor and
 * Player wrap a world actor in one of four reusable slots; the caller launches an effect through
 * the slot, then sets its level or aims it. The slot remembers only its latest launched effect, so
 * these calls must follow the launch they belong to. Requests that need a game mode do nothing or
 * return null or false when none runs.
 */
#include "app/adapters/session/client_session_skill_effects.h"
#include "game/mode_messages.h"
#include "game/running_game_mode.h"

#include "actors/able_to_make_effect.h"
#include "actors/launched_effect.h"
#include "actors/player.h"
#include "data/tables/table_neighbours.h"
#include "effects/effect_mgr.h"
#include "game/game_launch_effect.h"
#include "game/game_mode.h"
#include "shell/mode_mgr.h"
#include "world/world.h"

namespace {

// Effect messages: 14 carries the address of a position, 44 a level.
constexpr int kMsgTargetPosition = 14, kMsgLevel = 44;

CAbleToMakeEffect* ActorOf(ISkillEffectActor& actor)
{
    // An actor wrapper of another class yields null instead of a wrong pointer.
    auto* bound = dynamic_cast<ClientSkillEffectActor*>(&actor);
    return bound ? bound->Actor() : nullptr;
}

}  // namespace

void ClientSkillEffectActor::Bind(CAbleToMakeEffect* actor)
{
    m_actor = actor;
    // The remembered effect came from the previous actor; left in place, a later level or aim
    // message would reach it in the new actor's name.
    m_launched = nullptr;
}

// Id 0 stands for an unbound wrapper, just as EffectPosition then gives the origin.
int32_t ClientSkillEffectActor::EffectOwnerId() const { return m_actor ? int32_t(m_actor->m_id) : 0; }

void ClientSkillEffectActor::EffectPosition(float out[3]) const
{
    for (int i = 0; i < 3; ++i) out[i] = m_actor ? m_actor->m_position[i] : 0.0f;
}

bool ClientSkillEffectActor::LaunchEffect(int effectId)
{
    // A failed launch also clears the remembered effect, so the level and aim calls after it do
    // nothing rather than change an earlier effect.
    m_launched = m_actor ? m_actor->LaunchEffect(effectId, 0, 0, 0, 0) : nullptr;
    return m_launched != nullptr;
}

void ClientSkillEffectActor::SetLaunchedEffectLevel(int level)
{
    if (m_launched) m_launched->SendEffectMsg(m_actor, kMsgLevel, level);
}

void ClientSkillEffectActor::AimLaunchedEffectAt(const float position[3])
{
    if (!m_launched) return;
    // The effect copies the position while it takes the message.
    const C3dVector at{position[0], position[1], position[2]};
    m_launched->SendEffectMsg(m_actor, kMsgTargetPosition, reinterpret_cast<intptr_t>(&at));
}

bool ClientSkillEffectActor::HasEffect(int effectId) const { return m_actor && m_actor->HasEffect(effectId); }

bool ClientSessionSkillEffects::HasEffectType(int effectId)
{
    const CEffectMgr* manager = CEffectMgr::GetInstance();
    return manager && manager->HasEffectType(effectId);
}

void ClientSessionSkillEffects::SpawnEffect(int ownerId, int effectId, float x, float y, float z, int extra)
{
    if (CEffectMgr* manager = CEffectMgr::GetInstance()) manager->SpawnEffect(ownerId, effectId, x, y, z, extra);
}

int ClientSessionSkillEffects::EffectLifetime(int effectId)
{
    return shell::Need<IActorEffects>().EffectLifetime(effectId);
}

// Gives out the slots in a ring: calls one to four use slots 0, 1, 2 and 3, and the fifth takes
// slot 0 again, rebinding the object the first caller received. A null actor returns before the
// ring moves, so a failed search uses up no slot. Callers must not keep or delete the pointer.
ISkillEffectActor* ClientSessionSkillEffects::Hand(CAbleToMakeEffect* actor)
{
    if (!actor) return nullptr;
    ClientSkillEffectActor& slot = m_actors[m_next];
    m_next = (m_next + 1) % m_actors.size();
    slot.Bind(actor);
    return &slot;
}

ISkillEffectActor* ClientSessionSkillEffects::FindActor(int32_t actorId)
{
    CGameMode* game = RunningGameMode();
    return Hand(game && game->World() ? game->World()->GetActorOrPlayerById(actorId) : nullptr);
}

ISkillEffectActor* ClientSessionSkillEffects::Player()
{
    CGameMode* game = RunningGameMode();
    return Hand(game && game->World() ? game->World()->m_player : nullptr);
}

void ClientSessionSkillEffects::LaunchEffectAtPos(int effectId, const float position[3], int lifetime)
{
    if (CGameMode* game = RunningGameMode()) game->LaunchEffectAtPos(position, effectId, lifetime, 0);
}

void ClientSessionSkillEffects::LaunchArrowToPos(const float from[3], const float to[3], float speed)
{
    if (CGameMode* game = RunningGameMode()) game->LaunchArrowToPos(from, to, speed);
}

bool ClientSessionSkillEffects::CellCentreNear(const float position[3], int dx, int dy, float out[3])
{
    CGameMode* game = RunningGameMode();
    if (!game || !game->World()) return false;
    int32_t cellX = 0, cellY = 0;
    // The ground plane is x and z, so the height at index 1 takes no part in finding the cell.
    // From cell (50, 80) with dx -1 and dy 2, the result is cell (49, 82).
    game->WorldToCell(position[0], position[2], cellX, cellY);
    // The height is taken over from the starting position, not measured at the new cell. On a
    // false return out stays unwritten.
    out[1] = position[1];
    game->CellToWorld(cellX + dx, cellY + dy, out[0], out[2]);
    return true;
}

bool ClientSessionSkillEffects::LaunchEffectToTarget(int effectId, ISkillEffectActor& user, ISkillEffectActor& target)
{
    // The leading colons select the free function; without them the name would find this method
    // instead.
    return ::LaunchEffectToTarget(effectId, ActorOf(user), ActorOf(target), -1);
}

void ClientSessionSkillEffects::ShakeScreen()
{
    if (CGameMode* game = RunningGameMode()) game->SendMsg(mode_msg::kShake);
}

void ClientSessionSkillEffects::PlayWave(const std::string& name)
{
    // Need is asked only after Has confirms a registered player, so a client without sound skips
    // the wave.
    if (shell::Has<IWavePlayer>()) shell::Need<IWavePlayer>().PlayWave(name, 0, 0, 0, 250, 40, 1.0f);
}
