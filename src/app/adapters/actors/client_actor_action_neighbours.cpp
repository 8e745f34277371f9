/*
 * Answers the actors' questions about skills and effects by handing each one to its owner: the
 * session for skill effects, delays and options, the effect service for lifetimes, the effect
 * manager or the running game mode for effects at a bare position. It holds no state, and it looks
 * up the game mode and the effect manager at each call, so a request made while they are absent is
 * dropped without a report.
 */
#include "app/adapters/actors/client_actor_action_neighbours.h"
#include "game/running_game_mode.h"

#include <cstdlib>

#include "app/adapters/session/client_session_skill_effects.h"
#include "data/lua/skill_info.h"
#include "effects/actor_effects.h"
#include "effects/effect_mgr.h"
#include "game/game_mode.h"
#include "session/session.h"
#include "shell/mode_mgr.h"

void ClientActorActionNeighbours::GetSkillBeginEffect(int skillId, int& effect, int& state)
{
    g_session.GetSkillBeginEffect(skillId, effect, state);
}

// The names cross here: the first hit effect comes from the session's follow-up lookup and the
// second, below, from its hit lookup. Pairing them by name would swap the two.
int ClientActorActionNeighbours::GetSkillHitEffect(int skillId) { return g_session.GetSkillFollowUpEffect(skillId); }
int ClientActorActionNeighbours::GetSkillHitEffect2(int skillId) { return g_session.GetSkillHitEffect(skillId); }
bool ClientActorActionNeighbours::IsSkillWithUseEffect(int skillId) { return IsUseEffectSkill(skillId); }

void ClientActorActionNeighbours::PlaySkillEffect(int skillId, int level, CAbleToMakeEffect* user,
                                                  CAbleToMakeEffect* target)
{
    // The launch sits inside the callback because the two sides are handed over as its parameters;
    // the actors themselves come in as CAbleToMakeEffect.
    WithSkillEffectSides(user, target, [&](ISkillEffectActor* userSide, ISkillEffectActor* targetSide) {
        g_session.LaunchSkillUseEffect(skillId, level, userSide, targetSide);
    });
}

bool ClientActorActionNeighbours::PlayGroundSkillEffect(int skillId, const float point[3])
{
    return g_session.LaunchLuaGroundSkillEffects(skillId, point[0], point[1], point[2]);
}

// The combo delay the server last gave the actor; -1 without one.
int ClientActorActionNeighbours::GetActorTiming(int32_t actorId) { return g_session.GetMotionByKey(actorId); }

bool ClientActorActionNeighbours::IsReducedEffectsOn() { return g_session.m_isMinEffectOption != 0; }

int ClientActorActionNeighbours::EffectLifetime(int effectId)
{
    return shell::Need<IActorEffects>().EffectLifetime(effectId);
}

void ClientActorActionNeighbours::LaunchEffectAtPos(int effectId, const float position[3], int lifetime)
{
    // The mode takes the position before the effect id, the reverse of this method's order; the
    // last argument, an angle, is fixed at 0.
    if (CGameMode* game = RunningGameMode()) game->LaunchEffectAtPos(position, effectId, lifetime, 0);
}

void ClientActorActionNeighbours::SpawnEffect(int effectId, const float position[3])
{
    if (CEffectMgr* manager = CEffectMgr::GetInstance())
        manager->SpawnEffect(0, effectId, position[0], position[1], position[2], 0);
}

int ClientActorActionNeighbours::Rand() { return std::rand(); }
