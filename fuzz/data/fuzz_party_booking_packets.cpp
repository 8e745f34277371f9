// The party booking packet decoders over any bytes, with a small map list:
// no read outside the packet, and the display texts stay bounded.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "data/tables/party_booking_mgr.h"
#include "fuzz_table_neighbours.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzTableNeighbours neighbours;
    static const uint16_t kIds[] = {0x0805, 0x0809, 0x080A, 0x080B};
    if (size < 2)
        return 0;
    CPartyBookingMgr mgr;
    mgr.m_regionNames = {"R1", "R2"};
    mgr.m_mapsByRegion[2] = {"m0", "m1"};
    mgr.m_mapsByRegion[3] = {"m0"};
    mgr.m_isAlarmOn = data[1] & 1;
    mgr.m_isAlarmFilterOn = data[1] & 2;
    neighbours.listOpen = data[1] & 4;
    const std::vector<uint8_t> packet = FuzzPacket(kIds, data, size, 2);
    ApplyPartyBookingPacket(mgr, packet.data(), packet.size());
    for (const auto& [index, info] : mgr.m_bookingList)
        if (info.m_charName.size() > 24)
            std::abort();
    return 0;
}
