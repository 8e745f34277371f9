#pragma once
// The zone server's guild record packets (information, members, a member
// leaving or expelled, the notice), the friend list and a friend request's
// answer, a deleted mail, the memorial dungeon's queue and a minimap marker.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "packets/packet_writer.h"

namespace packets {

struct GuildInfoFields {
    uint32_t guildId = 0;
    std::array<uint32_t, 9> numbers{};  // level, members, maximum, average, exp, exp max, points, tendency x, y
    uint32_t emblemVersion = 0;
    std::string name, masterName;  // 24-byte fields
    std::string manageText;        // 16-byte field
};
struct GuildMemberFields {
    uint32_t accountId = 0, charId = 0;
    std::array<int16_t, 5> shorts{};   // head style, head colour, sex, job, level
    std::array<uint32_t, 3> longs{};   // tribute exp, on line, position
    std::string memo;  // 50-byte field
    std::string name;  // 24-byte field
};
struct FriendFields {
    uint32_t accountId = 0, charId = 0;
    std::string name;  // 24-byte field
};

Bytes GuildInfo(const GuildInfoFields& guild);                                    // 0x0150
Bytes GuildInfoWithMoney(const GuildInfoFields& guild, uint32_t money);           // 0x01B6
Bytes GuildMembers(const std::vector<GuildMemberFields>& members);                // 0x0154
// 0x015A (left) or 0x0839 (expelled).
Bytes GuildMemberGone(uint16_t id, const std::string& name, const std::string& reason);
Bytes GuildNotice(const std::string& subject, const std::string& text);          // 0x016F
Bytes FriendAnswer(uint16_t result, const FriendFields& other);                   // 0x0209
Bytes MailDeleted(uint32_t mailId, uint16_t result);                              // 0x0257
Bytes MemorialWaiting(const std::string& dungeon, int16_t priority);              // 0x02CB
Bytes MemorialReady(const std::string& dungeon, uint32_t destroyTime, uint32_t enterLimit);  // 0x02CD
Bytes MinimapMarker(uint32_t id, int16_t x, int16_t y);                           // 0x09C1

}  // namespace packets
