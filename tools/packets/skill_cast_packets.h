#pragma once
// Encoders of the cast notices the zone server sends: an object starts
// casting a skill (0x013E, or 0x07FB with the quiet flag), and an object
// used a skill on a ground cell (0x0117).
#include <cstdint>

#include "packets/packet_writer.h"

namespace packets {

struct SkillCastArgs {
    uint32_t casterId = 0;
    uint32_t targetId = 0;  // 0: a cast on the cell
    uint16_t cellX = 0, cellY = 0;
    uint16_t skillId = 0;
    uint32_t element = 0;
    uint32_t castMs = 0;
    uint8_t quiet = 0;  // 0x07FB only: no chat notice
};
Bytes SkillCast(const SkillCastArgs& cast);       // 0x013E
Bytes SkillCastQuiet(const SkillCastArgs& cast);  // 0x07FB

struct GroundSkillArgs {
    uint16_t skillId = 0;
    uint32_t sourceId = 0;
    int16_t level = 1;
    int16_t cellX = 0, cellY = 0;
    uint32_t serverTime = 0;
};
Bytes GroundSkill(const GroundSkillArgs& use);  // 0x0117

} // namespace packets
