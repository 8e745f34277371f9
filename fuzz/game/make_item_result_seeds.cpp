// Writes the item result packets with the project's own encoders as seeds
// of the packet pump's fuzzer: every layout, results at and past their
// tables' ends, counts at their edges and choice lists one byte short of
// an index.
//   fuzz_make_item_result_seeds PUMP-FOLDER
#include <filesystem>
#include <string>
#include <vector>

#include "packets/item_result_packets.h"
#include "pump_seed_files.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path pump = argv[1];
    using namespace packets;
    GainedItem tart;
    tart.index = 5;
    tart.itemId = 7001;
    tart.count = 30;
    tart.type = 10;
    GainedItem sword;
    sword.index = 6;
    sword.itemId = 7101;
    sword.count = 1;
    sword.type = 5;
    sword.location = 0xFFFFFFFF;
    sword.cards = {7401, 0, 65535, 0};
    sword.bind = 1;
    GainedItem refused = tart;
    refused.result = 7;
    GainedItem total = tart;
    total.result = 3;
    total.count = 65535;
    // A list whose length leaves one byte past its last index.
    const Bytes shortList = PacketWriter(0x0177).Length().U16(5).U8(6).Finish();
    const std::vector<Bytes> streams = {
        Join({ItemGained(0x029A, tart), ItemGained(0x02D4, sword), ItemGained(0x0990, sword),
              ItemGained(0x0990, total), ItemGained(0x029A, refused), ItemGained(0x02D4, refused)}),
        Join({ItemGained(0x029A, tart), ItemUseResult(5, 29, 1), ItemUseResult(5, -1, 1), ItemUseResult(5, 32767, 1),
              ActorItemUse(5, 7001, 0, -32768, 1), ActorItemUse(5, 501, 2000001, 0, 1), ItemsRemoved(5, -1),
              ItemsRemoved(5, 32767)}),
        Join({ItemGained(0x0990, sword), WearResult(0x00AA, 6, 2, 12, 1), WearResult(0x08D0, 6, 2, 12, 0),
              WearResult(0x0999, 6, 0xFFFFFFFF, 65535, 0), WearResult(0x0999, 6, 2, 0, 9), InventoryItemNotice(6),
              FourthTabMove(6, 0), FourthTabMove(65535, 1)}),
        Join({ItemGained(0x029A, tart), ItemGained(0x0990, sword), ItemChoiceList(0x0177, {5, 6, 0, 65535}),
              ItemChoiceList(0x017B, {}), ItemChoiceList(0x01A6, {6}), shortList, IdentifyResult(6, 0),
              IdentifyResult(6, 1), CardInsertResult(6, 5, 0), CardInsertResult(-1, -1, 0), CardInsertResult(6, 5, 1)}),
        Join({ItemGained(0x0990, sword), RefineResult(0, 6, 10), RefineResult(2, 6, -1), RefineResult(-1, 6, 32767),
              ItemUpgradeNotice(0, 7101), ItemUpgradeNotice(3, 65535), ItemUpgradeNotice(0xFFFFFFFF, 1),
              HomunFeedResult(0, 7001), HomunFeedResult(1, 0)}),
    };
    WritePumpSeeds(pump, "item_results", streams);
    return 0;
}
