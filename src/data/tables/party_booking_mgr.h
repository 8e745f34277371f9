#pragma once
// What the client knows of the party booking advertisements between the
// packets and the party booking windows: the list shown, the advertisements
// waiting while more pages of a search are on the server, the last search's
// conditions, and the regions and maps a party can be sought in.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CLuaBridge;

// One advertisement on the wire (48 bytes).
struct PARTY_BOOKING_ENTRY {
    static constexpr size_t kSize = 48;
    int32_t m_index = 0;
    std::string m_charName;
    int32_t m_time = 0;  // seconds since 1970-01-01 UTC
    int16_t m_level = 0;
    int16_t m_mapId = 0;  // high byte region (from 1), low byte map (from 0)
    int16_t m_jobs[6] = {};  // negative: an empty slot

    // Reads the record at the start of the bytes (at least kSize of them).
    static PARTY_BOOKING_ENTRY Read(const uint8_t* data);
};

struct PARTY_BOOKING_INFO {
    std::string m_time;
    std::string m_charName;
    std::string m_level;
    std::string m_place;
    std::string m_jobs;
    std::string m_charName2;
    uint8_t m_isMoreRow = 0;
};

class CPartyBookingMgr {
public:
    // Moved into the list at most per call of MovePendingToList.
    static constexpr int kPendingPerPage = 11;

    // Reads the region and map names through the bridge's queryRegionInfo
    // and queryMapInfo.
    void LoadMapList(CLuaBridge& lua);
    bool MakeBookingInfo(const PARTY_BOOKING_ENTRY& entry, PARTY_BOOKING_INFO* info) const;
    void AddSearchResults(const PARTY_BOOKING_ENTRY* entries, size_t count, uint8_t morePages);
    void OnNewBooking(const PARTY_BOOKING_ENTRY& entry);
    void UpdateBookingJobs(int32_t index, const int16_t jobs[6]);
    void RemoveBooking(int32_t index);
    // Moves up to 11 pending advertisements into the list; true while some
    // stay pending.
    bool MovePendingToList();
    void EraseBooking(int32_t index) { m_bookingList.erase(index); }
    void ClearLists();
    void Reset();
    void SetAlarmFilter(int32_t level, int32_t mapId, int32_t job);
    bool MatchesAlarmFilter(const PARTY_BOOKING_ENTRY& entry) const;

    int32_t m_isWindowOpen = 0;
    uint8_t m_isAlarmOn = 0;
    uint8_t m_isAlarmFilterOn = 0;
    std::vector<std::string> m_regionNames;
    std::map<int32_t, std::vector<std::string>> m_mapsByRegion;  // key: region number + 1
    std::map<int32_t, PARTY_BOOKING_INFO> m_bookingList;
    std::map<int32_t, PARTY_BOOKING_INFO> m_pendingList;
    uint8_t m_morePages = 1;
    int32_t m_lastIndex = -1;
    uint32_t m_registerTime = 0;
    // The player's own advertisement as the registration window sent it:
    // the level typed (kept even when refused) and the six job codes (-1 for
    // an empty place), which a successful registration hands to the job list.
    int32_t m_bookingLevel = 0;
    int16_t m_requestJobs[6] = {-1, -1, -1, -1, -1, -1};
    int32_t m_filterLevel = -1;
    int32_t m_filterMapId = -1;
    int32_t m_filterJob = -1;
};

// The wanted-jobs text of six job ids: the message text of each job that is
// not negative, joined by commas.
std::string PartyBookingJobsText(const int16_t jobs[6]);

// The party booking packets, one function per packet (bytes from the
// 16-bit id on, and the length). Each changes nothing when the packet is
// shorter than its fixed part; 0x0805 takes whole records only.
bool ApplyPartyBookingResults(CPartyBookingMgr& mgr, const uint8_t* data, size_t length);   // 0x0805
bool ApplyPartyBookingNew(CPartyBookingMgr& mgr, const uint8_t* data, size_t length);       // 0x0809
bool ApplyPartyBookingJobs(CPartyBookingMgr& mgr, const uint8_t* data, size_t length);      // 0x080A
bool ApplyPartyBookingRemoved(CPartyBookingMgr& mgr, const uint8_t* data, size_t length);   // 0x080B
bool ApplyPartyBookingPacket(CPartyBookingMgr& mgr, const uint8_t* data, size_t length);
