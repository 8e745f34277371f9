#pragma once
// One skill use being acted out: the actors it names, its levels and the
// effect launched last, with the steps of the skill-use table performed on
// them (skill_use_packets.cpp) and the rows of their own
// (skill_use_specials.cpp).
#include <cstdint>
#include <string>

#include "game/packets/skill_use_table.h"

class CAbleToMakeEffect;
class CLaunchedEffect;
class CRenderObject;

namespace game {
class IPacketMode;
}

namespace game::skill_use {

struct SkillUse {
    explicit SkillUse(IPacketMode& game) : mode(game) {}

    IPacketMode& mode;
    int skillId = 0;
    int32_t level = 0;     // L: at least 1, at most 10 but for skill 9
    int32_t rawLevel = 0;  // as received
    uint32_t sourceId = 0, targetId = 0;
    CAbleToMakeEffect* source = nullptr;
    CAbleToMakeEffect* target = nullptr;
    CAbleToMakeEffect* player = nullptr;
    CRenderObject* object = nullptr;  // the skill object the target id names
    int serviceType = 0;
    std::string chatText;  // skill 211's line (message 1617), for the user's own use
    CLaunchedEffect* inHand = nullptr;

    CAbleToMakeEffect* Actor(Who who) const;
    CRenderObject* Object(Who who) const;
    bool SourceIsPlayer() const;
    // Classic effect n on an actor: it becomes the effect in hand (null when
    // none was made or the actor is absent).
    CLaunchedEffect* Launch(Who who, int effectId);
    // Effect message 14 with three values to the effect in hand.
    void Aim(float a, float b, float c);
    // Removes effect n from an actor as many times as it carried one when
    // asked, and no more: an effect the actor cannot take back never loops.
    void RemoveAll(Who who, int effectId);
    // A sound at an offset from the listener.
    void Wave(const char* name, float x = 0, float y = 0, float z = 0);
};

// Performs a row's steps; the requirement has been checked.
void PlaySteps(SkillUse& use, const Row& row);
// The rows that need more than the vocabulary.
void PlaySpecial(SkillUse& use, Special special);

} // namespace game::skill_use
