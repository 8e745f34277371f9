/*
 * Builds the four timed status reports and the on/off notice. The timed ones end with the same
 * three values, which Values appends after the caller's own fields.
 */
#include "packets/status_packets.h"

namespace packets {
namespace {

PacketWriter& Values(PacketWriter& w, const StatusReport& s) {
    for (int32_t v : s.values) w.I32(v);
    return w;
}

} // namespace

Bytes StatusChange(const StatusReport& s) {
    PacketWriter w(0x043F);
    w.I16(s.type).U32(s.id).U8(s.on).U32(s.remaining);
    return Values(w, s).Finish();
}

Bytes StatusChangeTotal(const StatusReport& s) {
    PacketWriter w(0x0983);
    w.I16(s.type).U32(s.id).U8(s.on).U32(s.total).U32(s.remaining);
    return Values(w, s).Finish();
}

Bytes StatusStart(const StatusReport& s) {
    PacketWriter w(0x08FF);
    // The id precedes the type here, the reverse of StatusChange, and the on byte is absent.
    w.U32(s.id).I16(s.type).U32(s.remaining);
    return Values(w, s).Finish();
}

Bytes StatusStartTotal(const StatusReport& s) {
    PacketWriter w(0x0984);
    w.U32(s.id).I16(s.type).U32(s.total).U32(s.remaining);
    return Values(w, s).Finish();
}

Bytes StatusOnOff(int16_t type, uint32_t id, uint8_t on) { return PacketWriter(0x0196).I16(type).U32(id).U8(on).Finish(); }

} // namespace packets
