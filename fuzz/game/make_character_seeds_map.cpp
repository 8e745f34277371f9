// Writes map changes and server ticks with the project's own packet
// encoders as seeds of the packet pump's fuzzer: plain moves, hostile map
// names and a field without its zero.
//   fuzz_make_character_seeds_map PUMP-FOLDER
#include <filesystem>
#include <string>
#include <vector>

#include "packets/character_packets_map.h"
#include "pump_seed_files.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path pump = argv[1];
    using namespace packets;
    const std::vector<Bytes> streams = {
        Join({ServerTick(100000), ServerTick(99000), MapChange("tarnwick01.gat", 5, 6), ServerTick(101000)}),
        Join({MapChange("tarnwick02.gat", 2, 9), MapChange("tarnwick02.gat", 3, 9)}),
        Join({MapChange("../x.gat", 1, 1), MapChange("ab", 1, 1), MapChange("a\\b.gat", 1, 1)}),
        Join({MapChange("abcdefghijkl.gat", 0x2E2E, 0x2F2F), MapChange("tarnwick02.gat..", -1, -1)}),
        Join({ServerTick(0xFFFFFFFF), ServerTick(0)}),
    };
    WritePumpSeeds(pump, "map", streams);
    return 0;
}
