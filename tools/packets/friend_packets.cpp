/*
 * Encodes friend, family, party, booking, chat room and whisper-block packets. Lists and free text
 * carry a length after the id; the rest rely on a layout fixed by their id. Where several packets
 * share one body, the caller passes the id. Booking records arrive already encoded and are copied
 * in as raw bytes.
 */
#include "packets/friend_packets.h"

namespace packets {

Bytes FriendList(const std::vector<FriendEntry>& friends) {
    PacketWriter w(0x0201);
    w.Length();
    // One friend takes 4 + 4 + 24 = 32 bytes, so two make 64 after the length; an empty list sends
    // no entries.
    for (const FriendEntry& f : friends) w.I32(f.accountId).I32(f.charId).Fixed(f.name, 24);
    return w.Finish();
}

Bytes FriendRequest(int32_t accountId, int32_t charId, const std::string& name) {
    return PacketWriter(0x0207).I32(accountId).I32(charId).Fixed(name, 24).Finish();
}

Bytes FriendRemoved(int32_t accountId, int32_t charId) {
    return PacketWriter(0x020A).I32(accountId).I32(charId).Finish();
}

Bytes FriendOnline(int32_t accountId, int32_t charId, uint8_t state) {
    return PacketWriter(0x0206).I32(accountId).I32(charId).U8(state).Finish();
}

Bytes PartnerNotice(const std::string& name) { return PacketWriter(0x0205).Fixed(name, 24).Finish(); }

// The body matches FriendRequest, but the id is the caller's choice.
Bytes FamilyRequest(uint16_t id, int32_t accountId, int32_t charId, const std::string& name) {
    return PacketWriter(id).I32(accountId).I32(charId).Fixed(name, 24).Finish();
}

Bytes SocialByte(uint16_t id, uint8_t value) { return PacketWriter(id).U8(value).Finish(); }

Bytes PartyExpShare(int32_t value) { return PacketWriter(0x0101).I32(value).Finish(); }

Bytes PartyOptions(int32_t exp, uint8_t pickUp, uint8_t share) {
    return PacketWriter(0x07D8).I32(exp).U8(pickUp).U8(share).Finish();
}

Bytes BookingResult(uint16_t id, int16_t result) { return PacketWriter(id).I16(result).Finish(); }

// The records must already be laid end to end, as no count is written; the more byte stands
// between the length and the first record.
Bytes BookingResults(uint8_t more, const Bytes& records) {
    return PacketWriter(0x0805).Length().U8(more).Raw(records).Finish();
}

// No length is written, so the record must have exactly the size that the layout expects.
Bytes BookingNew(const Bytes& record) { return PacketWriter(0x0809).Raw(record).Finish(); }

Bytes BookingRemoved(int32_t index) { return PacketWriter(0x080B).I32(index).Finish(); }

// Taking the array by reference makes the compiler refuse any size but six, which keeps the body
// at 4 + 12 = 16 bytes.
Bytes BookingJobs(int32_t index, const int16_t (&jobs)[6]) {
    PacketWriter w(0x080A);
    w.I32(index);
    for (const int16_t job : jobs) w.I16(job);
    return w.Finish();
}

Bytes ChatRoomRole(int32_t role, const std::string& name) {
    return PacketWriter(0x00E1).I32(role).Fixed(name, 24).Finish();
}

Bytes WhisperBlockResult(uint8_t kind, uint8_t result) { return PacketWriter(0x00D2).U8(kind).U8(result).Finish(); }

// Each name fills 24 bytes whatever its own length, so three names take 72.
Bytes WhisperBlockList(const std::vector<std::string>& names) {
    PacketWriter w(0x00D4);
    w.Length();
    for (const std::string& name : names) w.Fixed(name, 24);
    return w.Finish();
}

Bytes ColouredTalk(int32_t actorId, uint32_t colour, const std::string& text, bool terminate) {
    PacketWriter w(0x02C1);
    w.Length().I32(actorId).U32(colour).Raw(text);
    // The closing zero has to be added before Finish; without it, the length alone marks the end
    // of the text.
    if (terminate) w.U8(0);
    return w.Finish();
}

}  // namespace packets
