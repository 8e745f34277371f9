/*
 * Encodes party state, with the fixed 24-byte and 16-byte text fields keeping member records at a
 * constant size. The list packet carries the party name once and then 46 bytes per member, while
 * the single-member packets share WriteMember and repeat the party name inside it.
 */
#include "packets/party_packets.h"

namespace packets {

namespace {

void WriteMember(PacketWriter& w, const std::string& partyName, const PartyMember& member) {
    // The role takes 32 bits here but 8 in PartyList, and the order of fields differs as well, so
    // the two layouts cannot share code.
    w.U32(member.accountId).U32(member.role).U32(0).U8(member.state);
    w.Fixed(partyName, 24).Fixed(member.name, 24).Fixed(member.mapName, 16);
}

}  // namespace

Bytes PartyList(const std::string& partyName, const std::vector<PartyMember>& members) {
    PacketWriter w(0x00FB);
    w.Length().Fixed(partyName, 24);
    for (const PartyMember& m : members)
        w.U32(m.accountId).Fixed(m.name, 24).Fixed(m.mapName, 16).U8(m.role).U8(m.state);
    return w.Finish();
}

Bytes PartyMemberUpdate(const std::string& partyName, const PartyMember& member) {
    PacketWriter w(0x0104);
    WriteMember(w, partyName, member);
    return w.Finish();
}

Bytes PartyMemberSettings(const std::string& partyName, const PartyMember& member, uint8_t optionA,
                          uint8_t optionB) {
    PacketWriter w(0x01E9);
    WriteMember(w, partyName, member);
    // The two options follow the complete member block, making 81 bytes against 79 for
    // PartyMemberUpdate.
    w.U8(optionA).U8(optionB);
    return w.Finish();
}

Bytes PartyMemberLeft(uint32_t accountId, const std::string& name, uint8_t result) {
    PacketWriter w(0x0105);
    w.U32(accountId).Fixed(name, 24).U8(result);
    return w.Finish();
}

Bytes PartyInvitation(uint32_t partyId, const std::string& partyName, uint16_t id) {
    PacketWriter w(id);
    w.U32(partyId).Fixed(partyName, 24);
    return w.Finish();
}

Bytes PartyMemberMark(uint32_t accountId, int16_t x, int16_t y) {
    PacketWriter w(0x0107);
    w.U32(accountId).I16(x).I16(y);
    return w.Finish();
}

}  // namespace packets
