/*
 * Builds mail packets and small party, guild and ranking notices, each by writing its fields in
 * wire order. The mail content is the one packet here that varies in size and has a length word.
 */
#include "packets/mail_packets.h"

namespace packets {

Bytes NewMail(int32_t mailId, const std::string& title, const std::string& sender) {
    return PacketWriter(0x024A).I32(mailId).Fixed(title, 40).Fixed(sender, 24).Finish();
}

Bytes MailContentPacket(const MailContent& mail) {
    PacketWriter w(0x0242);
    w.Length().U32(mail.mailId).Fixed(mail.title, 40).Fixed(mail.sender, 24).U32(0).U32(mail.money);
    w.U32(mail.itemCount).U16(mail.itemId).U16(mail.itemType).U8(mail.identified).U8(mail.damaged).U8(mail.refine);
    for (const uint16_t card : mail.cards) w.U16(card);
    // The fixed fields end at offset 99 and the text fills the rest, so its end is known from the
    // length word alone: a 5-byte text makes 104 bytes.
    return w.Raw(mail.text).Finish();
}

Bytes AttachResult(uint16_t id, uint16_t inventoryIndex, uint8_t result) {
    return PacketWriter(id).U16(inventoryIndex).U8(result).Finish();
}

Bytes PartyItemFound(int32_t accountId, uint16_t itemId, uint8_t identified, uint8_t refine, uint16_t location,
                     uint8_t type) {
    PacketWriter w(0x02B8);
    w.I32(accountId).U16(itemId).U8(identified).U8(0).U8(refine);
    // The cards are not passed in; four zero words fill their 8 bytes and keep the location at
    // offset 19.
    for (int i = 0; i < 4; ++i) w.U16(0);
    return w.U16(location).U8(type).Finish();
}

Bytes PartyLeaderChanged(int32_t oldLeader, int32_t newLeader) {
    return PacketWriter(0x07FC).I32(oldLeader).I32(newLeader).Finish();
}

Bytes GuildMemberOnline(int32_t accountId, int32_t charId, int32_t online) {
    return PacketWriter(0x016D).I32(accountId).I32(charId).I32(online).Finish();
}

Bytes GuildMemberOnlineLook(int32_t accountId, int32_t charId, int32_t online, int16_t v14, int16_t v16,
                            uint16_t v18) {
    // The fields up to offset 14 match 0x016D, and the three extra values follow.
    return PacketWriter(0x01F2).I32(accountId).I32(charId).I32(online).I16(v14).I16(v16).U16(v18).Finish();
}

Bytes RankPoints(int16_t kind, uint32_t first, uint32_t second) {
    return PacketWriter(0x097E).I16(kind).U32(first).U32(second).Finish();
}

}  // namespace packets
