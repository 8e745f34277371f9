#pragma once
// The zone server's mail packets and the small notices that come with them:
// a new mail, a mail's content, mail and auction results, a party member's
// find, a new party leader, a guild member's on-line state and rank points.
#include <cstdint>
#include <string>

#include "packets/packet_writer.h"

namespace packets {

// 0x024A: a new mail has come.
Bytes NewMail(int32_t mailId, const std::string& title, const std::string& sender);
// 0x0242: a mail's content; the text follows as it stands (no zero).
struct MailContent {
    uint32_t mailId = 0;
    std::string title, sender, text;
    uint32_t money = 0, itemCount = 0;
    uint16_t itemId = 0, itemType = 0;
    uint8_t identified = 0, damaged = 0, refine = 0;
    uint16_t cards[4] = {};
};
Bytes MailContentPacket(const MailContent& mail);
// 0x0255 (mail attachment) and 0x0256 (auction registration) results.
Bytes AttachResult(uint16_t id, uint16_t inventoryIndex, uint8_t result);
// 0x02B8: a party member found an item.
Bytes PartyItemFound(int32_t accountId, uint16_t itemId, uint8_t identified, uint8_t refine, uint16_t location,
                     uint8_t type);
Bytes PartyLeaderChanged(int32_t oldLeader, int32_t newLeader);  // 0x07FC
// 0x016D, or 0x01F2 with the three look values at 14, 16 and 18.
Bytes GuildMemberOnline(int32_t accountId, int32_t charId, int32_t online);
Bytes GuildMemberOnlineLook(int32_t accountId, int32_t charId, int32_t online, int16_t v14, int16_t v16,
                            uint16_t v18);
Bytes RankPoints(int16_t kind, uint32_t first, uint32_t second);  // 0x097E

}  // namespace packets
