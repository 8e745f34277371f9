// The party booking packets' effect on the manager.
#include <vector>

#include "data/tables/packet_bytes.h"
#include "data/tables/party_booking_mgr.h"
#include "data/tables/table_neighbours.h"

namespace {
constexpr size_t kResultsFixed = 5;  // id, length, more-pages byte
}

// The alarm filter flag is set once the fixed part is present, even when no entry follows or the
// list window is closed.
bool ApplyPartyBookingResults(CPartyBookingMgr& mgr, const uint8_t* data, size_t length)
{
    const PacketBytes p(data, length);
    if (!p.Holds(0, kResultsFixed))
        return false;
    mgr.m_isAlarmFilterOn = 1;
    // Whole entries only: the division drops a trailing partial entry, so the loop below stays
    // inside the packet.
    const size_t count = (length - kResultsFixed) / PARTY_BOOKING_ENTRY::kSize;
    // With the window closed the results are dropped, yet the packet still counts as handled.
    if (count == 0 || !shell::Need<ISeekPartyListWindow>().IsOpen())
        return true;
    std::vector<PARTY_BOOKING_ENTRY> entries;
    for (size_t i = 0; i < count; ++i)
        entries.push_back(PARTY_BOOKING_ENTRY::Read(data + kResultsFixed + i * PARTY_BOOKING_ENTRY::kSize));
    mgr.AddSearchResults(entries.data(), entries.size(), p.U8(4));
    return true;
}

bool ApplyPartyBookingNew(CPartyBookingMgr& mgr, const uint8_t* data, size_t length)
{
    // The single entry follows the two-byte id directly, with no length field between.
    if (!PacketBytes(data, length).Holds(0, 2 + PARTY_BOOKING_ENTRY::kSize))
        return false;
    mgr.OnNewBooking(PARTY_BOOKING_ENTRY::Read(data + 2));
    return true;
}

bool ApplyPartyBookingJobs(CPartyBookingMgr& mgr, const uint8_t* data, size_t length)
{
    const PacketBytes p(data, length);
    // 18 is the id (2), the booking number (4) and six 16-bit jobs (12); the last job is read at
    // offset 16.
    if (!p.Holds(0, 18))
        return false;
    int16_t jobs[6];
    for (int i = 0; i < 6; ++i)
        jobs[i] = p.I16(6 + 2 * i);
    mgr.UpdateBookingJobs(p.I32(2), jobs);
    return true;
}

bool ApplyPartyBookingRemoved(CPartyBookingMgr& mgr, const uint8_t* data, size_t length)
{
    const PacketBytes p(data, length);
    if (!p.Holds(0, 6))
        return false;
    mgr.RemoveBooking(p.I32(2));
    return true;
}

// Handlers receive the whole packet, so their offsets count from the id. An unknown id or a packet
// too short gives false.
bool ApplyPartyBookingPacket(CPartyBookingMgr& mgr, const uint8_t* data, size_t length)
{
    const PacketBytes p(data, length);
    if (!p.Holds(0, 2))
        return false;
    switch (p.U16(0)) {
    case 0x0805: return ApplyPartyBookingResults(mgr, data, length);
    case 0x0809: return ApplyPartyBookingNew(mgr, data, length);
    case 0x080A: return ApplyPartyBookingJobs(mgr, data, length);
    case 0x080B: return ApplyPartyBookingRemoved(mgr, data, length);
    default: return false;
    }
}
