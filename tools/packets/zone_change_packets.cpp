#include "packets/zone_change_packets.h"

namespace packets {

Bytes ZoneServerChange(const std::string& mapFile, int x, int y, uint32_t ip, uint16_t port) {
    PacketWriter p(0x0092);
    p.Fixed(mapFile, 16).I16(x).I16(y);
    // The address goes out in network order: its first number first.
    p.U8(ip >> 24).U8(ip >> 16).U8(ip >> 8).U8(ip);
    return p.U16(port).Finish();
}

Bytes Refusal(uint8_t code) { return PacketWriter(0x0081).U8(code).Finish(); }

} // namespace packets
