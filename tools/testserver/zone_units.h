#pragma once
// Skill units lying on a map of the zone script: `unit <id> <type> <x> <y>
// ["text"]` sends 0x011F once the client's map is loaded, or with a text a
// graffiti unit (0x01C9, graffiti flag 1, at most 80 bytes of text). Like the
// appear lines, a unit belongs to the map of the grid line above it.
#include <cstdint>
#include <string>
#include <vector>

#include "packets/packet_writer.h"

namespace testserver {

struct ZoneUnit {
    packets::Bytes packet;
    std::string map;  // the map it lies on (empty: every map; zone_warp.h)
};

// Takes one unit line (its words, "unit" first); the fault, or an empty
// text when the line was taken.
std::string ReadUnitLine(const std::vector<std::string>& words, std::vector<ZoneUnit>& units);

// The timed drop helper: `drop <object id> <item id> <x> <y>` takes the
// object off the ground (0x00A1) and drops it anew (0x009E), so the ground
// never holds more than one of it.
std::string ReadDropLine(const std::vector<std::string>& words, size_t from, packets::Bytes& out);

} // namespace testserver
