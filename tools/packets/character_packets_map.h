#pragma once
// The zone server's map change and clock: the user moved to a map and cell,
// and the answer to the client's tick request.
#include <string>

#include "packets/packet_writer.h"

namespace packets {

// 0x0091: the map's file name with its extension in 16 bytes (cut to them,
// no zero when it fills them), then the cell.
Bytes MapChange(const std::string& mapFile, int x, int y);
// 0x007F: the server's clock (ms).
Bytes ServerTick(uint32_t tick);

} // namespace packets
