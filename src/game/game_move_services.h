#pragma once
// What the movement and action packets ask of the session and the client
// beyond the game mode's own neighbours: the pet's and monsters' talk, the
// ignored-chat list, the rank map's switches and world sounds. The client
// installs its implementation at start; tests install a fake.
#include "shell/neighbour_slot.h"
#include <cstdint>
#include <string>

class CAbleToMakeEffect;

namespace game {

class IGameMoveServices {
public:
    virtual ~IGameMoveServices() = default;

    // --- The pet's talk on the user's attacks ---
    // The pet in the world, and its job; false when the user has none out.
    virtual bool GetPetInWorld(int& petJob) = 0;
    // The hunger and intimacy bands of the pet's values.
    virtual int GetPetHungerLevel() = 0;
    virtual int GetPetIntimacyLevel() = 0;
    // The emotion (-1 none) and the talk id of an event.
    virtual int GetPetEmotion(int hungerLevel, int intimacyLevel, int event) = 0;
    virtual int GetPetTalkId(int petJob, int event, int hungerLevel) = 0;
    // --- end of the pet's talk ---

    // A line ("name : text") a monster of that job says on an event (the
    // skill events by skill id); empty when none or the speaker has no name.
    virtual std::string GetMonsterTalk(int job, int event, int skillId, const std::string& speakerName,
                                       int32_t speakerId) = 0;
    // The two switches that keep monster talk out of the chat.
    virtual bool IsMonsterTalkMuted() = 0;
    virtual bool IsActorChatIgnored(int32_t id) = 0;
    // The map ranks its players (map property 17 or a player-kill map).
    virtual bool IsRankMap() = 0;
    virtual void PlayWave(const std::string& name, float x, float y, float z, float maxDistance, float minDistance,
                          float volume) = 0;
    // The skill-effect scripts' effects and sounds of a used skill on its
    // user and target (either may be null).
    virtual void LaunchSkillUseEffects(int skillId, int level, CAbleToMakeEffect* source,
                                       CAbleToMakeEffect* target) = 0;
};

// Reached through shell::Need<IGameMoveServices>(); the client installs it at start-up.

} // namespace game
