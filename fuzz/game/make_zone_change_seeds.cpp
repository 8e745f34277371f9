// Writes zone server changes and refusals with the project's own packet
// encoders as seeds of the packet pump's fuzzer: a change to a plain map,
// hostile and short map names, a field without its zero, and refusals of
// known and unknown reasons.
//   fuzz_make_zone_change_seeds PUMP-FOLDER
#include <filesystem>
#include <string>
#include <vector>

#include "packets/character_packets_map.h"
#include "packets/zone_change_packets.h"
#include "pump_seed_files.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path pump = argv[1];
    using namespace packets;
    constexpr uint32_t kLoopback = 0x7F000001;
    const std::vector<Bytes> streams = {
        Join({ServerTick(100000), ZoneServerChange("tarnwick02.gat", 2, 6, kLoopback, 5122), ServerTick(101000)}),
        Join({ZoneServerChange("../x.gat", 1, 1, kLoopback, 5122), ZoneServerChange("ab", 1, 1, kLoopback, 5122)}),
        Join({ZoneServerChange("abcdefghijkl.gat", -1, -1, 0xFFFFFFFF, 0xFFFF), ZoneServerChange("abcdefghijkl", 0, 0, 0, 0)}),
        Join({Refusal(6), Refusal(115)}),
        Join({MapChange("tarnwick01.gat", 5, 6), Refusal(255), ServerTick(0)}),
    };
    WritePumpSeeds(pump, "zone-change", streams);
    return 0;
}
