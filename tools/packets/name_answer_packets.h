#pragma once
// The zone server's answers to name requests and the guild lists the guild
// windows ask for: related guilds, expelled members, position names and
// rights, and a new member.
#include <cstdint>
#include <string>
#include <vector>

#include "packets/guild_notice_packets.h"
#include "packets/packet_writer.h"

namespace packets {

Bytes ActorName(uint32_t id, const std::string& name);  // 0x0095
Bytes CharName(uint32_t charId, const std::string& name);  // 0x0194
// 0x0195: the name with the party name, guild name and position title.
Bytes ActorTitles(uint32_t id, const std::string& name, const std::string& party, const std::string& guild,
                  const std::string& position);

struct GuildRelationFields {
    uint32_t relation = 0;  // 0 allied, 1 hostile
    uint32_t guildId = 0;
    std::string name;  // 24-byte field
};
struct GuildBanFields {
    std::string name;    // 24-byte field
    std::string reason;  // 40-byte field
};
struct GuildPositionFields {
    uint32_t positionId = 0;
    uint32_t rights = 0;  // bits 0x1 invite, 0x10 expel, 0x100 storage
    uint32_t order = 0;
    uint32_t rate = 0;
    std::string name;  // 24-byte field (0x0166 and 0x0174 only)
};

Bytes GuildRelations(const std::vector<GuildRelationFields>& relations);  // 0x014C
Bytes GuildRelationAdded(const GuildRelationFields& relation);          // 0x0185
Bytes GuildBanList(const std::vector<GuildBanFields>& entries);          // 0x0163
Bytes GuildPositionNames(const std::vector<GuildPositionFields>& positions);    // 0x0166: id and name
Bytes GuildPositionsChanged(const std::vector<GuildPositionFields>& positions);  // 0x0174: all fields
Bytes GuildPositions(const std::vector<GuildPositionFields>& positions);       // 0x0160: without names
Bytes GuildMemberAdded(const GuildMemberFields& member);                   // 0x0182

}  // namespace packets
