// Writes zone streams of objects on the ground, made with the packet
// encoders, as seeds of the packet pump's fuzzer: items lying and dropped
// (the same object twice), skill units in every layout at the type limits,
// repeated unit ids, graffiti with and without room for a text and with an
// 80-byte text without a zero, short variable packets, and their removal.
//   fuzz_make_ground_seeds FOLDER
#include <cstdint>
#include <string>
#include <vector>

#include "packets/ground_packets.h"
#include "packets/packet_writer.h"
#include "pump_seed_files.h"

using packets::Bytes;

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    packets::GroundItemArgs item;
    item.objectId = 700;
    item.itemId = 501;
    item.itemType = 4;
    item.x = 20;
    item.y = 22;
    item.count = 3;
    const auto unit = [](uint16_t id, uint32_t unitId, uint32_t type, const std::string& text = {}) {
        packets::SkillUnitArgs args;
        args.unitId = unitId;
        args.creatorId = 900;
        args.x = 21;
        args.y = 23;
        args.unitType = type;
        args.range = 3;
        args.visible = 0;
        args.variant = 2;
        args.graffitiFlag = text.empty() ? 0 : 1;
        args.text = text;
        return packets::SkillUnit(id, args);
    };
    const Bytes remove = packets::PacketWriter(0x0120).U32(800).Finish();
    // A variable packet whose length word names fewer bytes than its fields.
    Bytes shortUnit = unit(0x099F, 801, 143);
    shortUnit[2] = 6;
    shortUnit[3] = 0;
    const std::vector<Bytes> streams = {
        // Items in the three layouts, then the same object again.
        packets::Join({packets::GroundItem(0x009D, item), packets::GroundItem(0x009E, item),
                       packets::GroundItem(0x084B, item)}),
        // Units at the type limits in every layout, the same id repeated.
        packets::Join({unit(0x011F, 800, 44), unit(0x011F, 800, 45), unit(0x01C9, 800, 143),
                       unit(0x08C7, 800, 255), unit(0x099F, 800, 4001), unit(0x09CA, 800, 260),
                       unit(0x099F, 802, 4001), remove}),
        // Graffiti: an 80-byte text without a zero, a type-176 packet with no
        // room for one, a long text, the same id twice, then removed.
        packets::Join({unit(0x01C9, 800, 176, std::string(80, 'M')), unit(0x08C7, 803, 176),
                       unit(0x08C7, 800, 176, std::string(300, 'F')), unit(0x09CA, 800, 176, "Mind the frogs"),
                       remove, shortUnit}),
    };
    WritePumpSeeds(argv[1], "ground", streams);
    return 0;
}
