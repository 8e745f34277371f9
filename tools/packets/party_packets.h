#pragma once
// The zone server's party packets: the whole member list, one member's
// update (with or without the party's settings), a member leaving and an
// invitation.
#include <cstdint>
#include <string>
#include <vector>

#include "packets/packet_writer.h"

namespace packets {

struct PartyMember {
    uint32_t accountId = 0;
    std::string name;     // 24-byte field
    std::string mapName;  // 16-byte field
    uint8_t role = 1;     // 0 leader
    uint8_t state = 0;    // 1 off line
};

Bytes PartyList(const std::string& partyName, const std::vector<PartyMember>& members);  // 0x00FB
Bytes PartyMemberUpdate(const std::string& partyName, const PartyMember& member);       // 0x0104
// 0x01E9: the update with the party's two settings.
Bytes PartyMemberSettings(const std::string& partyName, const PartyMember& member, uint8_t optionA,
                          uint8_t optionB);
Bytes PartyMemberLeft(uint32_t accountId, const std::string& name, uint8_t result);     // 0x0105
// 0x02C6, or the old form of the same layout, 0x00FE.
Bytes PartyInvitation(uint32_t partyId, const std::string& partyName, uint16_t id = 0x02C6);
Bytes PartyMemberMark(uint32_t accountId, int16_t x, int16_t y);                        // 0x0107

}  // namespace packets
