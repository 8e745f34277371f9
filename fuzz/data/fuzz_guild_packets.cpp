// The guild packet decoders over any bytes, each packet id in turn: no read
// outside the packet, and the record stays consistent.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "data/tables/guild_info.h"
#include "data/tables/guild_packets.h"
#include "fuzz_table_neighbours.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzTableNeighbours neighbours;
    static const uint16_t kIds[] = {0x014E, 0x0150, 0x01B6, 0x016C, 0x016F, 0x014C, 0x0185,
                                    0x0184, 0x0154, 0x0182, 0x016D, 0x01F2, 0x0156, 0x0166,
                                    0x0160, 0x0174, 0x0163, 0x015A, 0x0839, 0x015E, 0x01B8};
    CGuildInfo guild;
    for (int flag = 0; flag < 6; ++flag)
        guild.m_requested[flag] = 1;
    if (size < 1)
        return 0;
    // The first byte picks the packet id; the rest is the body after the id.
    const std::vector<uint8_t> packet = FuzzPacket(kIds, data, size, 1);
    ApplyGuildPacket(guild, packet.data(), packet.size());
    for (const GUILD_MEMBER_INFO& m : guild.m_memberList)
        if (m.m_charName.size() > 24 || m.m_memo.size() > 50)
            std::abort();
    return 0;
}
