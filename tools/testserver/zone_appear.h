#pragma once
// The zone script's appear lines: actors the zone server shows the client
// once its map is loaded (after 0x7d), in the order of the lines.
//   appear <kind> <id> <job> <x> <y> [dir <n>] [to <x> <y>] [head <n>] [level <n>]
//          [speed <n>] [sex <n>] [type <n>] [guild <n>] [emblem <n>] [weapon <n>]
//          [gauge <hp> <max hp>] [flags <n>] [char <n>] [name "<text>"]
// kind: stand (0x78), spawn (0x79), walk (0x7b), npc (0x7c) or any appear
// packet id (0x1d8, 0x22a, 0x9dd, ...); `to` is a walking actor's goal;
// `gauge` gives the newer layouts' hit-point gauge, `flags` the
// effect-flag word (its lasting effects), `char` and `name` their character
// id and trailing name.
#include <cstdint>
#include <string>
#include <vector>

#include "packets/appear_packets.h"

namespace testserver {

struct ZoneAppear {
    uint16_t packet = 0x0078;
    packets::AppearArgs args;
    std::string map;  // the map it stands on (empty: every map; zone_warp.h)
};

// Takes one appear line (its words, "appear" first); the fault, or an
// empty text when the line was taken.
std::string ReadAppearLine(const std::vector<std::string>& words, std::vector<ZoneAppear>& appears);
// The appear packets of the lines, back to back.
packets::Bytes AppearStream(const std::vector<ZoneAppear>& appears);

} // namespace testserver
