#pragma once
// The user's own numbers and items as the zone server has told them to the
// client, kept so that fights, kills, pick-ups and heals answer from them:
// hit points (0x00B0 types 5 and 6), experience and the experience a level
// needs (0x00B1 types 1, 2, 22, 23), the levels (0x00B0 types 11 and 55),
// the free status and skill points (0x00B0 types 9 and 12, 0x00BD) and the
// bag (the 0x0991 list with the 0x0992 list right after it, items gained
// 0x0990, removed 0x00AF and used 0x01C8).
//
// Experience gained goes out as the new experience (0x00B1 types 1 and 2).
// Past the need of its level the level rises, the experience over the need
// carries on and the next level needs two fifths more: a base level-up
// sends the level (0x00B0 type 11: the client plays the level-up sound and
// effect), the next need (0x00B1 type 22), the status points, raised by
// level / 5 + 3 (0x00B0 type 9), and one more skill point (0x00B0 type 12);
// a job level-up the job level (0x00B0 type 55: its effect) and the next
// job need (0x00B1 type 23). Without a need told (0 or none) the level
// stays.
#include <cstdint>
#include <vector>

#include "packets/packet_writer.h"

namespace testserver {

struct ZoneBagItem {
    uint16_t index = 0, itemId = 0;
    int32_t count = 0;
};

struct ZoneUser {
    static constexpr int32_t kStartHp = 120;
    int32_t hp = kStartHp, maxHp = kStartHp;
    int32_t baseExp = 0, jobExp = 0;
    int32_t baseNeed = 0, jobNeed = 0;
    int32_t baseLevel = 1, jobLevel = 1;
    int32_t statusPoints = 0, skillPoints = 0;
    std::vector<ZoneBagItem> bag;
    std::vector<uint16_t> worn;  // the equipment's inventory indices

    // Notes what one packet the server sends tells the client of the user
    // (its first packet only; other packets change nothing).
    void Observe(const std::vector<uint8_t>& packet);
    // The bag's entry at that inventory index, or null.
    ZoneBagItem* AtIndex(uint16_t index);
    // The index an item gained goes to: its own stack, else the first
    // index after every one held or worn (2 for an empty bag).
    uint16_t IndexFor(uint16_t itemId) const;
    // The packets of experience gained, with the level-ups it brings.
    std::vector<packets::Bytes> GainExperience(int32_t base, int32_t job);
};

} // namespace testserver
