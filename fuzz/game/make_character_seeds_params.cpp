// Writes the packets of the player's own numbers with the project's own
// encoders as seeds of the packet pump's fuzzer: every layout, with values
// at their edges and a short shortcut list.
//   fuzz_make_character_seeds_params PUMP-FOLDER
#include <filesystem>
#include <string>
#include <vector>

#include "packets/character_packets_params.h"
#include "pump_seed_files.h"

// Takes one folder, builds each stream in memory by joining encoded packets in the order listed,
// and hands the whole set to the seed writer in a single call.
int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path pump = argv[1];
    using namespace packets;
    // Fields not set below keep the defaults of AllStats. The six stats end in 255, the most a
    // byte holds, and one combat value is -32768, the lowest of a signed 16-bit number.
    AllStats stats;
    stats.statusPoints = -1;
    stats.stats = {1, 2, 3, 4, 5, 255};
    stats.combat[12] = -32768;
    // Order within a Join matters: parameter 24 goes 89000, 90000, 89000, so one stream holds both
    // a rise and a fall. The lowest int is written -2147483647 - 1 because 2147483648 does not fit
    // an int.
    const std::vector<Bytes> streams = {
        Join({ParamChange(25, 100000), ParamChange(24, 89000), ParamChange(24, 90000), ParamChange(24, 89000),
              ParamChange(6, 2147483647), ParamChange(5, 2147483647), ParamChange(5, -2147483647 - 1)}),
        Join({ParamChange(11, 8), ParamChange(55, 51), ParamChange(4, -5), ParamChange(4, 0), ParamChange(60, -61),
              ParamChange(0, 150), ParamChange(65535, 1)}),
        Join({Param32Change(1, 40), Param32Change(20, 1500), Param32Change(22, 100), Param32Change(9, 1),
              StatRaiseResult(13, true, 9), StatRaiseResult(55, true, 10), StatRaiseResult(14, false, 1)}),
        Join({AllStatsPacket(stats), StatCost(32, 3), StatCost(40, 3), StatBaseBonus(12, 1, 1),
              StatBaseBonus(18, -1, 2147483647), StatsText({}, {})}),
        Join({TakeOffResult(2, 0x8000, 1), TakeOffResult2(3, 2, 1), TakeOffResult3(4, 0xFFFFFFFF, 0),
              AmmoEquipped(-1), AmmoFailure(3), InventoryRemoved(0, 65535, -1)}),
        Join({RentalTimeLeft(501, 59), RentalTimeLeft(501, 119), RentalTimeLeft(65535, 0xFFFFFFFF),
              RentalExpired(-1, 501), EquipShown(1), EquipShownByte(0)}),
        Join({ShortcutSlots({{0, 501, 3}, {1, 0xFFFFFFFF, 65535}}, false), ShortcutSlots({{2, 7, 10}}, true)}),
    };
    WritePumpSeeds(pump, "params", streams);
    return 0;
}
