#pragma once
// Encoders of the skill-list changes, production results, equipment and
// special-item notices, skill-use failures and star-place notices.
#include <cstdint>
#include <string>
#include <vector>

#include "packets/packet_writer.h"

namespace packets {

struct SkillEntryArgs {
    uint16_t skillId = 0;
    uint32_t type = 0;  // the skill's target kind
    int16_t level = 1;
    int16_t spCost = 0;
    int16_t range = 1;
    uint8_t upgradable = 0;
};
Bytes SkillChanged(const SkillEntryArgs& skill);  // 0x07E1
Bytes SkillLearned(const SkillEntryArgs& skill);  // 0x0111
Bytes ItemSkill(const SkillEntryArgs& skill);     // 0x0147
// The whole lists: the player's (0x010F), the homunculus's (0x0235) and the
// mercenary's (0x029D); the guild's (0x0162) with its skill points first.
// `extra` bytes after the entries (a cut entry) test the readers.
Bytes SkillList(uint16_t id, const std::vector<SkillEntryArgs>& skills, int extra = 0);
Bytes GuildSkillList(uint16_t points, const std::vector<SkillEntryArgs>& skills, int extra = 0);

// Cool-downs: one skill's delay (0x043D), a list of delays (0x043E), and a
// list of totals and remaining times that replaces the cool-downs (0x0985).
struct SkillDelayArgs {
    uint16_t skillId = 0;
    uint32_t delay = 0;  // the total for 0x0985
    uint32_t remaining = 0;  // 0x0985 only
};
Bytes SkillDelay(uint16_t skillId, uint32_t delayMs);
Bytes SkillDelayList(const std::vector<SkillDelayArgs>& delays, int extra = 0);
Bytes SkillDelayListTotal(const std::vector<SkillDelayArgs>& delays, int extra = 0);

Bytes ProductionResult(uint16_t result, uint16_t itemId = 0);     // 0x018F
Bytes EquipmentDamaged(uint16_t location, uint32_t accountId);   // 0x02BB
Bytes SpecialItem(uint16_t itemId);                              // 0x010A

struct SkillFailArgs {
    uint16_t skillId = 0;
    uint32_t extra = 0;
    uint16_t itemId = 0;  // when set, the high half of the extra value
    uint8_t success = 0;
    uint8_t cause = 0;
};
Bytes SkillFailed(const SkillFailArgs& fail);  // 0x0110
// 0x020E: the name in its 24-byte field (cut there, without a zero when it
// fills the field), an id or number, the kind and the notice type.
Bytes StarPlace(const std::string& name, uint32_t number, uint8_t kind, uint8_t type);

} // namespace packets
