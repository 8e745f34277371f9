/*
 * Applies the zone server's clan packets to the clan record. ApplyClanPacket reads the 16-bit id
 * and passes the whole packet on, so offsets in the other functions count from that id. Each
 * function tests the length before its first change, which leaves the record as it was when a
 * packet is short.
 */
#include "data/tables/clan_info_mgr.h"

#include "data/tables/packet_bytes.h"
#include "data/tables/table_neighbours.h"

namespace {

constexpr size_t kClanInfoFixed = 74;
constexpr size_t kNameField = 24;

void RefreshClanWindow()
{
    shell::Need<ITableWindows>().RefreshClanWindow();
}

}  // namespace

void CClanInfoMgr::Clear()
{
    m_clanName.clear();
    m_masterName.clear();
    m_territoryMap.clear();
    m_clanLevel = 0;
    m_onlineCount = 0;
    m_memberCount = 0;
    m_clanId = 0;
    m_hasClan = false;
    m_relations.clear();
}

bool ApplyClanInfo(CClanInfoMgr& clan, const uint8_t* data, size_t length)
{
    const PacketBytes p(data, length);
    if (!p.Holds(0, kClanInfoFixed))
        return false;
    const size_t allies = p.U8(72);
    const size_t hostiles = p.U8(73);
    // The names follow the fixed part, 24 bytes apiece: 2 allies and 1 hostile clan need 74 + 3 *
    // 24 = 146 bytes.
    if (!p.Holds(kClanInfoFixed, (allies + hostiles) * kNameField))
        return false;
    // Clear also zeroes the on-line and member counts, which stay 0 until the next 0x0988.
    clan.Clear();
    clan.m_hasClan = true;
    clan.m_clanId = p.I32(4);
    clan.m_clanName = p.Text(8, kNameField - 1);
    clan.m_masterName = p.Text(32, kNameField - 1);
    clan.m_territoryMap = p.Text(56, 15);
    // Allied names come first, so with 2 allies entries 0 and 1 get kind 0 and later ones kind 1.
    for (size_t i = 0; i < allies + hostiles; ++i)
        clan.m_relations.push_back(
            {i < allies ? 0 : 1, p.Text(kClanInfoFixed + i * kNameField, kNameField - 1)});
    RefreshClanWindow();
    return true;
}

bool ApplyClanOnlineCount(CClanInfoMgr& clan, const uint8_t* data, size_t length)
{
    const PacketBytes p(data, length);
    if (!p.Holds(0, 6))
        return false;
    clan.m_onlineCount = p.U16(2);
    clan.m_memberCount = p.U16(4);
    return true;
}

bool ApplyClanLeft(CClanInfoMgr& clan, const uint8_t* data, size_t length)
{
    if (!PacketBytes(data, length).Holds(0, 2))
        return false;
    clan.Clear();
    RefreshClanWindow();
    return true;
}

int ApplyClanOnRestart(CClanInfoMgr& clan, const uint8_t* data, size_t length)
{
    const PacketBytes p(data, length);
    if (!p.Holds(0, 3))
        return -1;
    clan.Clear();
    return p.U8(2);
}

bool ApplyClanPacket(CClanInfoMgr& clan, const uint8_t* data, size_t length)
{
    const PacketBytes p(data, length);
    if (!p.Holds(0, 2))
        return false;
    switch (p.U16(0)) {
    case 0x098A: return ApplyClanInfo(clan, data, length);
    case 0x0988: return ApplyClanOnlineCount(clan, data, length);
    case 0x0989: return ApplyClanLeft(clan, data, length);
    // Kind 0 is a valid answer too; only the -1 of a short packet counts as failure.
    case 0x00B3: return ApplyClanOnRestart(clan, data, length) >= 0;
    default: return false;
    }
}
