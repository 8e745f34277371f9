#pragma once
// The zone script's healing items:
//   heal <item id> <hp>
// Using that item (0x0439, naming the inventory index that holds it) heals
// the user by up to <hp> hit points, never past the maximum: the raise
// rising over the user (0x013D, kind 5), the hit points (0x00B0 type 5)
// and the use for the user (0x01C8 with the count left, result 1), by
// whose item id the client plays the item's clip (a potion's flash). An
// index that holds none of it left is answered as a failed use (0x01C8,
// result 0); another item's use gets nothing here.
#include <cstdint>
#include <string>
#include <vector>

#include "packets/packet_writer.h"
#include "testserver/zone_user.h"

namespace testserver {

struct ZoneHeal {
    uint16_t itemId = 0;
    int32_t hp = 0;
};

// Takes one heal line (its words, "heal" first); the fault, or an empty
// text when the line was taken.
std::string ReadHealLine(const std::vector<std::string>& words, std::vector<ZoneHeal>& heals);

// The answers to one client packet: nothing unless it uses an item of
// `heals` the user holds. `userId` is the user's account id.
std::vector<packets::Bytes> AnswerHeal(const std::vector<ZoneHeal>& heals, ZoneUser& user,
                                       const std::vector<uint8_t>& packet, uint32_t userId);

} // namespace testserver
