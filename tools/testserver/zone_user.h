#pragma once
// The user's own numbers and items as the zone server has told them to the
// client, kept so that fights, kills, pick-ups and heals answer from them:
// hit points (0x00B0 types 5 and 6), experience and the experience a level
// needs (0x00B1 types 1, 2, 22, 23), the levels (0x00B0 types 11 and 55),
// the free status and skill points (0x00B0 types 9 and 12, 0x00BD), and the
// bag the shops, the trader and npcs buying share (zone_held_items.h).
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
#include "testserver/zone_held_items.h"

namespace testserver {

struct ZoneUser {
    static constexpr int32_t kStartHp = 120;
    int32_t hp = kStartHp, maxHp = kStartHp;
    int32_t baseExp = 0, jobExp = 0;
    int32_t baseNeed = 0, jobNeed = 0;
    int32_t baseLevel = 1, jobLevel = 1;
    int32_t statusPoints = 0, skillPoints = 0;
    ZoneBag bag;

    // Notes what one packet the server sends tells the client of the
    // user's numbers (its first packet only; other packets change nothing).
    void ObserveNumbers(const std::vector<uint8_t>& packet);
    // The same, and what it tells of the bag.
    void Observe(const std::vector<uint8_t>& packet) {
        ObserveNumbers(packet);
        bag.Observe(packet);
    }
    // The packets of experience gained, with the level-ups it brings.
    std::vector<packets::Bytes> GainExperience(int32_t base, int32_t job);
};

} // namespace testserver
