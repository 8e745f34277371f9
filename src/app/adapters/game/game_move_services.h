#pragma once
// The movement packets' services in the client: the session's talk
// switches, the map's rank switch and the sound manager. The pet's talk
// table, the monster talk table and the ignored-chat list are placeholders
// until their owners are built: no pet talks, no monster line is found and
// nobody is ignored.
#include "game/game_move_services.h"

class ClientMoveServices final : public game::IGameMoveServices {
public:
    bool GetPetInWorld(int& petJob) override;
    // PLACEHOLDER: the pet's hunger, intimacy, emotion and talk tables.
    int GetPetHungerLevel() override { return 0; }
    int GetPetIntimacyLevel() override { return 0; }
    int GetPetEmotion(int, int, int) override { return -1; }
    int GetPetTalkId(int, int, int) override { return 0; }
    // PLACEHOLDER: the monster talk table.
    std::string GetMonsterTalk(int, int) override { return {}; }
    bool IsMonsterTalkMuted() override;
    // PLACEHOLDER: the ignored-chat list.
    bool IsActorChatIgnored(int32_t) override { return false; }
    bool IsRankMap() override;
    void PlayWave(const std::string& name, float x, float y, float z, float maxDistance, float minDistance,
                  float volume) override;
};
