/*
 * Encodes short notices, mostly as single chains on a temporary PacketWriter, which is fine
 * because Finish() returns the bytes by value. Packets whose size depends on the input call
 * Length() first so that Finish() can store the total. Texts are either padded to a fixed field or
 * appended raw, and in the raw case the length word marks where they end.
 */
#include "packets/notice_packets.h"

namespace packets {

Bytes MsgById(uint16_t msgId) { return PacketWriter(0x0291).U16(msgId).Finish(); }
Bytes MsgByIdColour(uint16_t msgId, uint32_t colour) { return PacketWriter(0x09CD).U16(msgId).U32(colour).Finish(); }
Bytes MsgByIdNumber(uint16_t msgId, int32_t number) { return PacketWriter(0x07E2).U16(msgId).I32(number).Finish(); }

Bytes MsgByIdTexts(uint16_t msgId, const std::vector<std::string>& args, bool terminateLast) {
    PacketWriter w(0x02C2);
    w.Length().U16(msgId);
    for (size_t i = 0; i < args.size(); ++i) {
        w.Raw(args[i]);
        // Arguments before the last need their zero as separators; only the last one's is
        // optional. With "a" and "b" the bytes are 61 00 62 00, or 61 00 62 when terminateLast is
        // false.
        if (terminateLast || i + 1 < args.size()) w.U8(0);
    }
    return w.Finish();
}

Bytes SkillMsg(uint16_t skillId, int32_t msgId) { return PacketWriter(0x07E6).U16(skillId).I32(msgId).Finish(); }

Bytes KindNotice(uint16_t id, int32_t kind) {
    PacketWriter w(id);
    // The id alone decides the field width, and an id not listed falls to 32 bits. A new notice
    // with a narrower field needs its own case, or the packet comes out too long.
    switch (id) {
    case 0x0189: case 0x018B: w.I16(kind); break;
    case 0x011E: case 0x00CD: case 0x00B3: w.U8(uint32_t(kind)); break;
    case 0x010D: break;  // no field
    default: w.I32(kind); break;
    }
    return w.Finish();
}

Bytes NamedResult(uint8_t kind, const std::string& name) { return PacketWriter(0x014B).U8(kind).Fixed(name, 24).Finish(); }

Bytes ItemNameList(const std::vector<uint16_t>& itemIds) {
    PacketWriter w(0x08B1);
    w.Length();
    for (uint16_t id : itemIds) w.U16(id);
    return w.Finish();
}

Bytes HuntingList(const std::string& text) { return PacketWriter(0x027A).Length().Raw(text).Finish(); }

Bytes BossNotice(uint8_t kind, int32_t x, int32_t y, uint16_t hours, uint16_t minutes, const std::string& name) {
    // The zero word holds four bytes between the minutes and the name; dropping it would move the
    // name and shorten the 70-byte packet.
    return PacketWriter(0x0293).U8(kind).I32(x).I32(y).U16(hours).U16(minutes).U32(0).Fixed(name, 51).Finish();
}

Bytes JobNotice(const std::string& name, uint32_t job, uint32_t number) {
    return PacketWriter(0x07DD).Fixed(name, 24).U32(job).U32(number).Raw(Bytes(20, 0)).Finish();
}

Bytes DigitTimer(uint8_t kind, uint32_t value) { return PacketWriter(0x01B1).U8(kind).U32(value).Finish(); }
Bytes BillingInfo(int32_t kind, int32_t endTime, int32_t seconds) {
    return PacketWriter(0x01C1).I32(kind).I32(endTime).I32(seconds).Finish();
}
Bytes PlayTimeLeft(int32_t kind, int32_t seconds) { return PacketWriter(0x01C2).I32(kind).I32(seconds).Finish(); }
Bytes BalloonNotice(int32_t a, int32_t b, int32_t c) { return PacketWriter(0x027B).I32(a).I32(b).I32(c).Finish(); }

}  // namespace packets
