/*
 * Builds whispers, broadcasts, their results and the obtained-item news. Whisper and broadcast
 * text goes in raw after the other fields, and its closing zero is written only when terminate is
 * set.
 */
#include "packets/whisper_packets.h"

namespace packets {

Bytes Whisper(const std::string& sender, const std::string& text, uint32_t priority, bool terminate) {
    PacketWriter w(0x0097);
    w.Length().Fixed(sender, 24).U32(priority).Raw(text);
    if (terminate) w.U8(0);
    return w.Finish();
}

Bytes WhisperWithId(uint32_t senderId, const std::string& sender, const std::string& text, uint8_t priority,
                    bool terminate) {
    PacketWriter w(0x09DE);
    w.Length().U32(senderId).Fixed(sender, 24).U8(priority).Raw(text);
    if (terminate) w.U8(0);
    return w.Finish();
}

Bytes WhisperResult(uint8_t result, uint32_t partnerId) { return PacketWriter(0x09DF).U8(result).U32(partnerId).Finish(); }

Bytes IgnoreResult(uint8_t kind, uint8_t result) { return PacketWriter(0x00D1).U8(kind).U8(result).Finish(); }

Bytes Broadcast(const std::string& text, bool terminate) {
    PacketWriter w(0x009A);
    w.Length().Raw(text);
    if (terminate) w.U8(0);
    return w.Finish();
}

Bytes SpecialItem(uint8_t kind, uint16_t itemId, const std::string& name, uint16_t sourceItemId,
                  const std::string& source, int nameLength, int sourceLength) {
    PacketWriter w(0x07FD);
    w.Length().U8(kind).U16(itemId);
    // Only a negative length asks for the real size: "Bob" with -1 writes 3, while 0 or 10 is
    // written as given before the same three bytes.
    w.U8(uint32_t(nameLength < 0 ? int(name.size()) : nameLength)).Raw(name);
    // A kind other than 0 and 1 ends the packet after the name.
    if (kind == 0) w.U8(0).U16(sourceItemId);
    if (kind == 1) w.U8(uint32_t(sourceLength < 0 ? int(source.size()) : sourceLength)).Raw(source);
    return w.Finish();
}

} // namespace packets
