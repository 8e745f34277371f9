/*
 * Encodes chat lines, nearly all of variable length. Those start a writer, call Length straight
 * after the id, add their own leading fields and hand the writer to Text, which appends the
 * message and finishes the packet. ExpNotice has no text and so no length.
 */
#include "packets/chat_packets.h"

namespace packets {

namespace {
// Takes over a writer whose leading fields are already in place. Nothing can be added after it,
// since it calls Finish.
Bytes Text(PacketWriter& w, const std::string& text, bool terminated) {
    w.Raw(text);
    if (terminated) w.U8(0);
    return w.Finish();
}
} // namespace

Bytes ActorSpeech(uint32_t speakerId, const std::string& text, bool terminated) {
    PacketWriter w(0x008D);
    w.Length().U32(speakerId);
    return Text(w, text, terminated);
}

Bytes OwnSpeech(const std::string& text, bool terminated) {
    PacketWriter w(0x008E);
    w.Length();
    return Text(w, text, terminated);
}

Bytes PartyLine(uint32_t accountId, const std::string& text) {
    PacketWriter w(0x0109);
    w.Length().U32(accountId);
    return Text(w, text, true);
}

Bytes GuildLine(const std::string& text) {
    PacketWriter w(0x017F);
    w.Length();
    return Text(w, text, true);
}

Bytes NamedSpeech(uint32_t speakerId, const std::string& name, const std::string& text) {
    PacketWriter w(0x02DC);
    w.Length().U32(speakerId).Fixed(name, 24);
    return Text(w, text, true);
}

Bytes Announcement(uint32_t rgb, int fontHeight, const std::string& text, bool terminated) {
    PacketWriter w(0x01C3);
    // Only colour and font height vary; the zero words hold the places around them, giving 12
    // bytes between the length and the text.
    w.Length().U32(rgb).U16(0).I16(int16_t(fontHeight)).U16(0).U16(0);
    return Text(w, text, terminated);
}

Bytes ExpNotice(uint32_t accountId, int32_t amount, int kind, int highlight) {
    return PacketWriter(0x07F6).U32(accountId).I32(amount).U16(uint32_t(kind)).U16(uint32_t(highlight)).Finish();
}

Bytes ColouredLine(int displayType, uint32_t colour, const std::string& text) {
    PacketWriter w(0x081F);
    w.Length().U8(uint32_t(displayType)).U32(colour);
    return Text(w, text, true);
}

} // namespace packets
