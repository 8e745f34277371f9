// The clan packet decoders over any bytes: no read outside the packet, and
// the relations never outnumber the names the packet holds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "data/tables/clan_info_mgr.h"
#include "fuzz_table_neighbours.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzTableNeighbours neighbours;
    static const bool created = CClanInfoMgr::CreateInstance();
    (void)created;
    static const uint16_t kIds[] = {0x098A, 0x0988, 0x0989, 0x00B3};
    if (size < 1)
        return 0;
    const std::vector<uint8_t> packet = FuzzPacket(kIds, data, size, 1);
    CClanInfoMgr& clan = *CClanInfoMgr::GetInstance();
    if (ApplyClanPacket(clan, packet.data(), packet.size()) && packet[0] == 0x8A && packet[1] == 0x09) {
        const size_t names = (packet.size() - 74) / 24;
        if (clan.m_relations.size() > names || clan.m_clanName.size() > 23)
            std::abort();
    }
    return 0;
}
