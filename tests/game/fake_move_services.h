#pragma once
// The movement packets' services under test: a pet, a monster line, the
// talk switch, the ignored ids and the rank switch the test sets; the waves
// played are recorded.
#include <array>
#include <set>
#include <string>
#include <vector>

#include "game/game_move_services.h"

namespace gametest {

class FakeMoveServices final : public game::IGameMoveServices {
public:
    FakeMoveServices() { shell::Install<game::IGameMoveServices>(this); }
    ~FakeMoveServices() override { shell::Install<game::IGameMoveServices>(nullptr); }
    bool GetPetInWorld(int& job) override {
        job = 1002;
        return petOut;
    }
    int GetPetHungerLevel() override { return 2; }
    int GetPetIntimacyLevel() override { return 3; }
    int GetPetEmotion(int, int, int) override { return 15; }
    int GetPetTalkId(int, int, int) override { return 4401; }
    std::string GetMonsterTalk(int, int, int, const std::string&, int32_t) override { return monsterLine; }
    bool IsMonsterTalkMuted() override { return muted; }
    bool IsActorChatIgnored(int32_t id) override { return ignored.count(id) != 0; }
    bool IsRankMap() override { return rankMap; }
    void PlayWave(const std::string& name, float x, float y, float z, float, float, float) override {
        waves.push_back(name);
        waveOffsets.push_back({x, y, z});
    }
    // The skill-effect scripts' launches: skill, level, user and target.
    struct ScriptedLaunch {
        int skillId, level;
        CAbleToMakeEffect *source, *target;
    };
    void LaunchSkillUseEffects(int skillId, int level, CAbleToMakeEffect* source, CAbleToMakeEffect* target) override {
        scriptedLaunches.push_back({skillId, level, source, target});
    }
    bool petOut = false, muted = false, rankMap = true;
    std::string monsterLine;
    std::set<int32_t> ignored;
    std::vector<std::string> waves;
    std::vector<std::array<float, 3>> waveOffsets;  // where each wave plays, from the listener
    std::vector<ScriptedLaunch> scriptedLaunches;
};

} // namespace gametest
