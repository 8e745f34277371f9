#pragma once
// The mode messages of skills, as requests: skills chosen in a list (113),
// used on an actor (69), on a cell (70) or with a text (131), and the shout
// over the caster (86). Made over the packet handlers' context for each
// message, with when the last shout went out and the name put before the
// shout of the skill that calls a partner (the game mode keeps both).
#include <cstdint>
#include <string>

#include "game/character_requests.h"
#include "game/packet_context.h"

struct SKILL_INFO;

namespace game {

class SkillRequests {
public:
    SkillRequests(PacketContext& context, uint32_t& lastShoutTime, const std::string& shoutName)
        : m_context(context), m_lastShoutTime(lastShoutTime), m_shoutName(shoutName) {}

    // The message's request; false for any other id. A source window of 0
    // means the keyboard.
    bool OnMessage(int msg, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4);

private:
    void ChooseSkill(const SKILL_INFO& skill, int32_t level, intptr_t sourceWnd);
    void UseSkillOnActor(int32_t skillId, int32_t targetId, int32_t level, intptr_t sourceWnd);
    void UseSkillOnCell(const int32_t (&record)[4]);
    void UseSkillWithText(const GroundSkillText& record);
    void ShoutSkillCast(int32_t skillId, CGameObject* actor, int32_t targetId);
    // The user's character's skill lock refuses the skill: it is set and
    // the skill is neither a homunculus nor a mercenary skill.
    bool IsSkillLockedOut(int32_t skillId) const;

    PacketContext& m_context;
    uint32_t& m_lastShoutTime;
    const std::string& m_shoutName;
};

} // namespace game
