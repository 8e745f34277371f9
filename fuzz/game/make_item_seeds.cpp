// Writes the item-list packets with the project's own encoders as seeds of
// the packet pump's fuzzer: every list id with a few records, each list once
// more one byte short of its last record, the single storage and cart
// packets, pick-up results and the cash shop's packets.
//   fuzz_make_item_seeds PUMP-FOLDER
#include <filesystem>
#include <string>
#include <vector>

#include "packets/item_packets.h"
#include "pump_seed_files.h"

using namespace packets;

// Returns 2 before anything is written unless exactly one argument is given. The sample items are
// set up first, the three loops then encode them under each list id, and every finished stream is
// gathered in `streams`. WritePumpSeeds gets them all in one call at the end: 28 lists, 4 viewed
// equipment lists, 6 named storage lists and 3 mixed streams, 41 in total.
int main(int argc, char** argv) {
    if (argc != 2) return 2;
    WireItem tart;
    tart.index = 2;
    tart.id = 7001;
    tart.count = 30000;
    WireItem sword;
    sword.index = 3;
    sword.id = 7101;
    sword.type = 5;
    sword.location = sword.wornAt = 0x0002;
    sword.refine = 10;
    sword.slots = {7401, 255, 0, 0};
    sword.separateTab = true;
    // The egg starts as a copy of the sword, so it keeps type 5, refine 10, the slots and location
    // 0x0002. The lines below give it a negative index and a wornAt that differs from its
    // location.
    WireItem egg = sword;
    egg.index = -1;
    egg.id = 9005;
    egg.wornAt = 0x0400;
    egg.damaged = true;
    const std::vector<WireItem> normal = {tart, sword}, equipment = {sword, egg};
    const struct {
        uint16_t id;
        ItemFormat format;
    } lists[] = {
        {0x00A3, ItemFormat::N10}, {0x01EE, ItemFormat::N18}, {0x02E8, ItemFormat::N22}, {0x0900, ItemFormat::F22},
        {0x0991, ItemFormat::F24}, {0x00A4, ItemFormat::E20}, {0x0295, ItemFormat::E24}, {0x02D0, ItemFormat::E28},
        {0x0901, ItemFormat::E27}, {0x0992, ItemFormat::E31}, {0x00A5, ItemFormat::N10}, {0x01F0, ItemFormat::N18},
        {0x02EA, ItemFormat::N22}, {0x0904, ItemFormat::F22}, {0x00A6, ItemFormat::E20}, {0x0296, ItemFormat::E24},
        {0x02D1, ItemFormat::E28}, {0x0905, ItemFormat::E27}, {0x0123, ItemFormat::N10}, {0x01EF, ItemFormat::N18},
        {0x02E9, ItemFormat::N22}, {0x0902, ItemFormat::F22}, {0x0993, ItemFormat::F24}, {0x0122, ItemFormat::E20},
        {0x0297, ItemFormat::E24}, {0x02D2, ItemFormat::E28}, {0x0903, ItemFormat::E27}, {0x0994, ItemFormat::E31},
    };
    std::vector<Bytes> streams;
    for (const auto& list : lists) {
        // This relies on the order of the ItemFormat enumerators: a format at or after E20 gets
        // the sword and egg, one before it the tart and sword. A new format has to be declared on
        // the matching side of E20.
        const bool isEquipment = list.format >= ItemFormat::E20;
        const Bytes whole = ItemList(list.id, list.format, isEquipment ? equipment : normal);
        streams.push_back(Join({whole, OneByteShort(whole), ItemList(list.id, list.format, {})}));
    }
    const ViewedCharacter who{"Brisk Wren", 4, 12, 3, 2, 1};
    for (const auto& [id, format] : {std::pair{0x0997, ItemFormat::E31}, std::pair{0x0906, ItemFormat::E27},
                                     std::pair{0x02D7, ItemFormat::E28}, std::pair{0x0859, ItemFormat::E28}}) {
        // The pairs deduce their first member as int from the plain literal, hence the cast back
        // to a 16-bit id.
        const Bytes whole = ViewedEquipment(uint16_t(id), format, who, equipment);
        streams.push_back(Join({whole, OneByteShort(whole), ViewedEquipment(uint16_t(id), format, who, {})}));
    }
    for (const auto& [id, format] : {std::pair{0x0995, ItemFormat::F24}, std::pair{0x09D2, ItemFormat::F24},
                                     std::pair{0x0975, ItemFormat::F22}, std::pair{0x0996, ItemFormat::E31},
                                     std::pair{0x09D3, ItemFormat::E31}, std::pair{0x0976, ItemFormat::E27}}) {
        const bool isEquipment = format >= ItemFormat::E20;
        // Unlike the two loops above, this one adds no empty list.
        const Bytes whole = NamedStorageList(uint16_t(id), format, std::string(24, 'v'), isEquipment ? equipment : normal);
        streams.push_back(Join({whole, OneByteShort(whole)}));
    }
    streams.push_back(Join({StorageItemAdded(sword, 2), CartItemAdded(tart, -1), CartItemAddedOld(egg, 1),
                            StorageItemRemoved(3, 2147483647), CartItemRemoved(-1, -5)}));
    streams.push_back(Join({PickupResult(tart, 65535, 0), PickupResult(sword, 1, 3), PickupResult(tart, 1, 5),
                            PickupResult(tart, 1, 255)}));
    // The lowest 32-bit value is spelled as a subtraction because 2147483648 does not fit an int,
    // so negating that literal would give a wider type.
    streams.push_back(Join({CashSaleStarts(7001, 2147483647), CashSaleStarts(7001, -2147483647 - 1), CashSaleEnds(7001),
                            CashPurchaseResult(0xFFFFFFFF, 1, 0), CashPurchaseResult(1, 1, 65535),
                            CashPurchaseResult2(8, 5, 6), CashPurchaseResult2(-1, 0, 0)}));
    WritePumpSeeds(argv[1], "item", streams);
    return 0;
}
