#pragma once
// The guild packets of the zone server: emblems, member positions,
// disbanding, the leave text, creation and invitation results,
// invitations, alliance and hostility results, relations removed and the
// guild money result.
#include <cstdint>
#include <string>
#include <vector>

#include "packets/packet_writer.h"

namespace packets {

// 0x0152: the guild's emblem file as it is stored (a compressed picture).
Bytes GuildEmblem(int32_t guildId, int32_t version, const Bytes& emblem);
// 0x0156: (account id, character id, position) per member.
struct GuildMemberPosition {
    int32_t accountId, charId, position;
};
Bytes GuildMemberPositions(const std::vector<GuildMemberPosition>& members);
Bytes GuildDisbanded(int32_t result);                                  // 0x015E
Bytes GuildLeaveText(const std::string& text);                         // 0x015F, 40 bytes
// A one-byte result: 0x0167 created, 0x0169 invitation, 0x0173 alliance,
// 0x0181 hostility, 0x01B8 guild money.
Bytes GuildResult(uint16_t id, uint8_t result);
Bytes GuildInvitation(int32_t guildId, const std::string& guildName);  // 0x016A
Bytes AllianceRequest(int32_t accountId, const std::string& name);     // 0x0171
Bytes GuildRelationRemoved(int32_t guildId, int32_t relation);         // 0x0184
// 0x016C: the user's guild, its emblem version, the user's rights (0x1
// invite, 0x10 expel), whether the user is its master, and its name.
Bytes GuildMembership(int32_t guildId, int32_t emblemVersion, uint32_t rights, bool master,
                      const std::string& guildName);
Bytes GuildTabMask(uint32_t mask);  // 0x014E: the guild window's tabs the user may open

}  // namespace packets
