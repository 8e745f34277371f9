#pragma once
// Encoders of the skill-use notices the zone server sends: 0x011A (16-bit
// level) and its wider twin 0x09CB (32-bit level).
#include <cstdint>

#include "packets/packet_writer.h"

namespace packets {

struct SkillUseArgs {
    uint16_t skillId = 0;
    int32_t level = 1;  // 0x011A keeps its low 16 bits
    uint32_t targetId = 0;  // an actor, a skill object, or a cell as x << 16 | y
    uint32_t sourceId = 0;
    uint8_t result = 1;  // 0: the use failed
};
Bytes SkillUse(const SkillUseArgs& use);      // 0x011A
Bytes SkillUseWide(const SkillUseArgs& use);  // 0x09CB

} // namespace packets
