/*
 * Builds each packet in one pass: a PacketWriter takes the id, the fields are appended in the
 * order they go out, and Finish() hands back the bytes. Reordering the calls in a chain therefore
 * changes the packet itself. Packets that carry a list or free text call Length() right after the
 * id, while those made only of numbers and fixed-width names leave it out. The functions share no
 * state and can be called in any order.
 */
#include "packets/zone_social_packets.h"

namespace packets {

Bytes ChatRoomSign(uint16_t id, int32_t ownerId, int32_t roomId, int16_t limit, int16_t members, uint8_t kind,
                   const std::string& title) {
    return PacketWriter(id).Length().I32(ownerId).I32(roomId).I16(limit).I16(members).U8(kind).Raw(title).Finish();
}

Bytes ChatRoomClosed(int32_t roomId) { return PacketWriter(0x00D8).I32(roomId).Finish(); }

Bytes ChatRoomMembers(int32_t roomId, const std::vector<std::pair<int32_t, std::string>>& members) {
    // No member count is written, so the reader has to work it out from the packet's length: each
    // member takes 28 bytes, 4 for the role and 24 for the name.
    PacketWriter w(0x00DB);
    w.Length().I32(roomId);
    for (const auto& [role, name] : members) w.I32(role).Fixed(name, 24);
    return w.Finish();
}

Bytes JoinAnswer(const std::string& name, uint8_t result) {
    return PacketWriter(0x00FD).Fixed(name, 24).U8(result).Finish();
}

Bytes JoinAnswerWide(const std::string& name, uint32_t result) {
    return PacketWriter(0x02C5).Fixed(name, 24).U32(result).Finish();
}

Bytes ClanInfo(int32_t clanId, const std::string& name, const std::string& master, const std::string& map,
               const std::vector<std::string>& allies, const std::vector<std::string>& hostiles) {
    PacketWriter w(0x098A);
    w.Length().I32(clanId).Fixed(name, 24).Fixed(master, 24).Fixed(map, 16);
    // Both counts go before both lists because nothing separates the names: with 2 allies, the
    // first hostile starts 48 bytes after the counts.
    w.U8(uint32_t(allies.size())).U8(uint32_t(hostiles.size()));
    for (const std::string& ally : allies) w.Fixed(ally, 24);
    for (const std::string& hostile : hostiles) w.Fixed(hostile, 24);
    return w.Finish();
}

Bytes ClanCounts(uint16_t online, uint16_t members) { return PacketWriter(0x0988).U16(online).U16(members).Finish(); }

Bytes ClanLeave() { return PacketWriter(0x0989).Finish(); }

Bytes ClanChat(const std::string& text) {
    // The speaker's 24 bytes go out as zeros. They cannot be dropped, since the text is found
    // right after them.
    return PacketWriter(0x098E).Length().Raw(Bytes(24, 0)).Raw(text).Finish();
}

Bytes Ranking(int16_t kind, const std::array<std::string, 10>& names, const std::array<int32_t, 10>& points,
              int32_t own) {
    PacketWriter w(0x097D);
    w.I16(kind);
    // All ten names come first and then all ten points, not pairs, so a rank's name and points are
    // matched only by their index in the two arrays.
    for (const std::string& name : names) w.Fixed(name, 24);
    for (const int32_t value : points) w.I32(value);
    return w.I32(own).Finish();
}

Bytes SoundEffect(const std::string& wave, uint8_t act, uint32_t intervalMs, int32_t objectId) {
    return PacketWriter(0x01D3).Fixed(wave, 24).U8(act).U32(intervalMs).I32(objectId).Finish();
}

Bytes EmptyNotice(uint16_t id) { return PacketWriter(id).Finish(); }

Bytes SkillCallText(const std::string& text) { return PacketWriter(0x01E6).Fixed(text, 24).Finish(); }

Bytes MergeResult(uint16_t first, uint16_t second, uint8_t result) {
    return PacketWriter(0x096F).U16(first).U16(second).U8(result).Finish();
}

Bytes MileageInfo(uint8_t flag, int8_t small, uint32_t first, uint32_t second) {
    // The cast keeps the bits of a negative value: -1 goes out as 0xFF.
    return PacketWriter(0x0A15).U8(flag).U8(uint8_t(small)).U32(first).U32(second).Finish();
}

Bytes DynamicNpcResult(uint32_t code) { return PacketWriter(0x0A17).U32(code).Finish(); }

Bytes RateInfo(uint16_t id, int32_t rate1, int32_t rate2, int32_t rate3, const std::vector<RateRecord>& records) {
    PacketWriter w(id);
    // Rate 3 goes out before rate 2, here and in each record, unlike the parameter order: rates
    // 100, 200 and 300 are written as 100, 300, 200.
    w.Length().I32(rate1).I32(rate3).I32(rate2);
    for (const RateRecord& r : records) w.U8(r.kind).I32(r.rate1).I32(r.rate3).I32(r.rate2);
    return w.Finish();
}

}  // namespace packets
