#pragma once
// The zone server's quest packets: the held list, time limits and hunting
// entries, a quest added, removed or switched, and hunting counts.
#include <cstdint>
#include <string>
#include <vector>

#include "packets/packet_writer.h"

namespace packets {

struct QuestHunt {
    uint32_t mobId = 0;
    int16_t killed = 0;
    std::string name;  // 24-byte field
};
struct QuestHeld {
    uint32_t questId = 0;
    uint8_t active = 0;
};
struct QuestLimit {
    uint32_t questId = 0;
    uint32_t start = 0, end = 0;
    int16_t huntCount = 0;  // as sent; entries beyond `hunts` are zero
    std::vector<QuestHunt> hunts;  // at most three are written
};
struct HuntCount {
    uint32_t questId = 0, mobId = 0;
    int16_t needed = 0, killed = 0;
};

Bytes QuestList(const std::vector<QuestHeld>& quests);                   // 0x02B1
Bytes QuestLimits(const std::vector<QuestLimit>& quests);                // 0x02B2
Bytes QuestAdded(const QuestLimit& quest, uint8_t active);               // 0x02B3
Bytes QuestRemoved(uint32_t questId);                                    // 0x02B4
// 0x02B5 (with two unread bytes after the length) or 0x08FE.
Bytes HuntCounts(uint16_t id, const std::vector<HuntCount>& counts);
Bytes QuestActive(uint32_t questId, uint8_t active);                     // 0x02B7

}  // namespace packets
