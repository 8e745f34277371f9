/*
 * Answers the movement packets' questions about pets, monster talk and chat switches from the
 * global session, and passes sounds and skill effects on. Nothing is kept here, so each answer
 * reflects the session at the moment of the call. The rank switch comes from the running game mode
 * and is false when there is none.
 */
#include "app/adapters/game/client_move_services.h"
#include "game/running_game_mode.h"

#include "app/adapters/session/client_session_skill_effects.h"
#include "game/game_mode.h"
#include "session/session.h"
#include "shell/mode_mgr.h"
#include "shell/sound/sound_mgr.h"

bool ClientMoveServices::GetPetInWorld(int& petJob)
{
    // The job is written even when the answer is false, so callers must go by the return value. A
    // pet counts only with a positive id and an actor found for it.
    petJob = g_session.m_petJob;
    return g_session.m_petId > 0 && g_session.GetGameActorById(g_session.m_petId) != nullptr;
}

int ClientMoveServices::GetPetHungerLevel() { return CSession::GetPetHungerLevel(g_session.m_petFullness); }
int ClientMoveServices::GetPetIntimacyLevel() { return CSession::GetPetIntimacyLevel(g_session.m_petIntimacy); }
int ClientMoveServices::GetPetEmotion(int hungerLevel, int intimacyLevel, int event)
{
    return g_session.GetPetEmotion(hungerLevel, intimacyLevel, event);
}
int ClientMoveServices::GetPetTalkId(int petJob, int event, int hungerLevel)
{
    return g_session.GetPetTalkId(petJob, event, hungerLevel);
}

std::string ClientMoveServices::GetMonsterTalk(int job, int event, int skillId, const std::string& speakerName,
                                               int32_t speakerId)
{
    return g_session.GetMonsterTalkText(job, event, skillId, speakerName, speakerId);
}

bool ClientMoveServices::IsActorChatIgnored(int32_t id) { return g_session.IsActorChatIgnored(id); }

// Either switch alone mutes the talk, and only the exact value 1 counts.
bool ClientMoveServices::IsMonsterTalkMuted() { return g_session.m_isNoTalkMsg == 1 || g_session.m_isNoTalkMsg2 == 1; }

// The running game mode's answer: map property 17 (its copy comes with the
// map-property packets) or a player-kill map.
bool ClientMoveServices::IsRankMap()
{
    const auto* game = RunningGameMode();
    return game && game->IsRankDisplayOn();
}

void ClientMoveServices::PlayWave(const std::string& name, float x, float y, float z, float maxDistance,
                                  float minDistance, float volume)
{
    // The distances lose their fraction here: 250.9 becomes 250.
    if (g_soundMgr) g_soundMgr->PlayWave(name.c_str(), x, y, z, int(maxDistance), int(minDistance), volume);
}

void ClientMoveServices::LaunchSkillUseEffects(int skillId, int level, CAbleToMakeEffect* source,
                                               CAbleToMakeEffect* target)
{
    // The two effect sources are first turned into the sides the session's skill script call
    // accepts, and the launch runs inside the callback with them.
    WithSkillEffectSides(source, target, [&](ISkillEffectActor* sourceSide, ISkillEffectActor* targetSide) {
        g_session.LaunchLuaSkillEffects(skillId, level, sourceSide, targetSide);
    });
}
