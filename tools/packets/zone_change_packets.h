#pragma once
// A zone server's move of the user to another zone server (0x0092) and its
// refusal of the user (0x0081).
#include <cstdint>
#include <string>

#include "packets/packet_writer.h"

namespace packets {

// The map's file name (a 16-byte field), the cell on it, and the new zone
// server's IPv4 address (a.b.c.d as 0xaabbccdd) and port.
Bytes ZoneServerChange(const std::string& mapFile, int x, int y, uint32_t ip, uint16_t port);
Bytes Refusal(uint8_t code);

} // namespace packets
