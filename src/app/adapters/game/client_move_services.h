#pragma once
// The movement packets' services in the client: the session's pet and
// monster tables, talk switches and ignored-chat list, the map's rank switch
// and the sound manager.
#include "game/game_move_services.h"

class ClientMoveServices final : public game::IGameMoveServices {
public:
    bool GetPetInWorld(int& petJob) override;
    int GetPetHungerLevel() override;
    int GetPetIntimacyLevel() override;
    int GetPetEmotion(int hungerLevel, int intimacyLevel, int event) override;
    int GetPetTalkId(int petJob, int event, int hungerLevel) override;
    std::string GetMonsterTalk(int job, int event, int skillId, const std::string& speakerName,
                               int32_t speakerId) override;
    bool IsMonsterTalkMuted() override;
    bool IsActorChatIgnored(int32_t id) override;
    bool IsRankMap() override;
    void PlayWave(const std::string& name, float x, float y, float z, float maxDistance, float minDistance,
                  float volume) override;
    void LaunchSkillUseEffects(int skillId, int level, CAbleToMakeEffect* source,
                               CAbleToMakeEffect* target) override;
};
