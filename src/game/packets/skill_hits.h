#pragma once
// What the skill-hit packets of two groups share: the hit's record handed
// to its source, and the source's act.
#include <cstdint>

class CGameActor;
struct SKILL_ACTION_INFO;

namespace game {

struct PacketContext;

// Actor message 37 with the record to the source (the user's character, a
// world actor or a skill object); the actor among them, or null.
CGameActor* HandSkillHit(PacketContext& context, const SKILL_ACTION_INFO& info, uint32_t sourceId);
// A monster's scripted action (only when `mayAct`), else the shout.
void ActOutSkillHit(PacketContext& context, int32_t skillId, int32_t level, CGameActor* source, bool mayAct);

} // namespace game
