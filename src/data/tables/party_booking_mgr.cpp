/*
 * Turns party booking records into display rows and keeps them by advertisement index in two maps,
 * the list shown and a pending list. LoadMapList has to fill the region and map names first, since
 * a record whose place cannot be named enters neither map. While m_morePages is not 0, new
 * advertisements that match the open window's search wait in the pending list; once it is 0,
 * adding rows pulls the waiting ones in by batches. With the window closed a new advertisement is
 * not stored and can only raise the alarm.
 */
#include "data/tables/party_booking_mgr.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>

#include "data/lua/lua_bridge.h"
#include "data/lua/lua_function_check.h"
#include "data/tables/packet_bytes.h"
#include "data/tables/table_neighbours.h"

namespace {

constexpr int kFirstRegionKey = 2;
constexpr int kMaxListed = 256;
constexpr int kTopLevel = 175;
constexpr int kAlarmText = 1753;
constexpr uint32_t kAlarmColour = 0xFFFF00;
constexpr int kAlarmChatType = 14;

std::string TimeText(int32_t seconds)
{
    // The hour and minute are those of the machine's own time zone; a time that cannot be
    // converted gives an empty text.
    const std::time_t t = seconds;
    std::tm local{};
    if (!localtime_r(&t, &local))
        return {};
    char text[16];
    std::snprintf(text, sizeof text, " %02d : %02d ", local.tm_hour, local.tm_min);
    return text;
}

std::string LevelText(int level)
{
    char text[32];
    // The upper end stops at kTopLevel: level 100 reads "100~115", level 170 reads "170~175".
    std::snprintf(text, sizeof text, "%02d~%02d", level, std::min(level + 15, kTopLevel));
    return text;
}

ISeekPartyListWindow* OpenListWindow()
{
    ISeekPartyListWindow& window = shell::Need<ISeekPartyListWindow>();
    return window.IsOpen() ? &window : nullptr;
}

}  // namespace

PARTY_BOOKING_ENTRY PARTY_BOOKING_ENTRY::Read(const uint8_t* data)
{
    // The length is taken as kSize without a check, so the caller must have made sure that 48
    // bytes are there.
    const PacketBytes p(data, kSize);
    PARTY_BOOKING_ENTRY entry;
    entry.m_index = p.I32(0);
    entry.m_charName = p.Text(4, 24);
    entry.m_time = p.I32(28);
    entry.m_level = p.I16(32);
    entry.m_mapId = p.I16(34);
    for (int i = 0; i < 6; ++i)
        entry.m_jobs[i] = p.I16(36 + 2 * i);
    return entry;
}

std::string PartyBookingJobsText(const int16_t jobs[6])
{
    std::string text;
    for (int i = 0; i < 6; ++i) {
        if (jobs[i] < 0)
            continue;
        // Message ids come in two runs: jobs 0 to 4 start at 1711, so job 4 is message 1715, and
        // higher jobs count from 1624, so job 5 is message 1629.
        text += DataMsgStr(jobs[i] <= 4 ? 1711 + jobs[i] : 1624 + jobs[i]);
        text += ',';
    }
    if (text.size() > 2)
        text.pop_back();
    return text;
}

void CPartyBookingMgr::LoadMapList(CLuaBridge& lua)
{
    // A map code keeps the region in its high byte and the map in its low
    // one: no more of either is read, and a script without the functions
    // reads nothing rather than failing once per id.
    if (!lua.IsOpen() || !HasLuaFunction(lua, "queryRegionInfo"))
        return;
    const bool hasMaps = HasLuaFunction(lua, "queryMapInfo");
    int regionEnd = kFirstRegionKey;
    // The first key without a name ends the list, so regions after a gap are not read. regionEnd
    // is left one past the last named key, which bounds the map loop below.
    for (; regionEnd < kFirstRegionKey + kMaxListed; ++regionEnd) {
        int32_t number = 0;
        std::optional<std::string> name;
        if (!lua.CallByName("queryRegionInfo", "d>ds", regionEnd, &number, &name) || !name)
            break;
        m_regionNames.push_back(*name);
    }
    for (int region = kFirstRegionKey; region < regionEnd; ++region) {
        // Creates the region's entry even when the script lists no maps; MakeBookingInfo then
        // refuses every map of that region.
        std::vector<std::string>& maps = m_mapsByRegion[region];
        for (int j = 1; hasMaps && j <= kMaxListed; ++j) {
            int32_t a = 0, b = 0, c = 0, d = 0, e = 0;
            std::optional<std::string> name;
            if (!lua.CallByName("queryMapInfo", "dd>ddsddd", region, j, &a, &b, &name, &c, &d, &e) ||
                !name)
                break;
            maps.push_back(*name);
        }
    }
}

bool CPartyBookingMgr::MakeBookingInfo(const PARTY_BOOKING_ENTRY& entry,
                                       PARTY_BOOKING_INFO* info) const
{
    *info = PARTY_BOOKING_INFO();
    // Map id 0x0103 is region 1, map 3: the region name is element 0, the maps are under key 2,
    // and the map is element 3, which the script listed as number 4. The high byte is read as
    // signed, so values from 0x80 up turn negative and are refused.
    const auto mapId = static_cast<uint16_t>(entry.m_mapId);
    const int region = static_cast<int8_t>(mapId >> 8);
    const size_t map = mapId & 0xFF;
    if (region < 1 || static_cast<size_t>(region) > m_regionNames.size())
        return false;
    const auto maps = m_mapsByRegion.find(region + 1);
    if (maps == m_mapsByRegion.end() || map >= maps->second.size())
        return false;
    info->m_time = TimeText(entry.m_time);
    info->m_charName = entry.m_charName;
    info->m_level = LevelText(entry.m_level);
    info->m_place = m_regionNames[region - 1] + " " + maps->second[map];
    info->m_jobs = PartyBookingJobsText(entry.m_jobs);
    info->m_charName2 = entry.m_charName;
    return true;
}

void CPartyBookingMgr::AddSearchResults(const PARTY_BOOKING_ENTRY* entries, size_t count,
                                        uint8_t morePages)
{
    // The member keeps the server's answer, while the parameter goes on to say whether a "more"
    // row is needed.
    m_morePages = morePages;
    for (size_t i = 0; i < count; ++i) {
        PARTY_BOOKING_INFO info;
        if (!MakeBookingInfo(entries[i], &info))
            continue;
        m_bookingList.emplace(entries[i].m_index, std::move(info));
        m_lastIndex = entries[i].m_index;
        // Each stored row may pull in a batch until one leaves something pending. With 12 waiting,
        // the first row moves 11 and sets morePages to 1, so later rows move none and a "more" row
        // is added.
        if (morePages == 0)
            morePages = MovePendingToList() ? 1 : 0;
    }
    if (morePages == 1) {
        PARTY_BOOKING_INFO more;
        more.m_isMoreRow = 1;
        // The index after the last wraps like the 32-bit value it is.
        m_bookingList.emplace(static_cast<int32_t>(static_cast<uint32_t>(m_lastIndex) + 1u), more);
    }
}

bool CPartyBookingMgr::MovePendingToList()
{
    int moved = 0;
    while (!m_pendingList.empty()) {
        auto first = m_pendingList.begin();
        // emplace leaves a row already listed under the same index as it is; the pending copy is
        // dropped either way.
        m_bookingList.emplace(first->first, first->second);
        m_pendingList.erase(first);
        // Tested before the batch limit, so exactly 11 waiting rows all move and the answer is
        // false.
        if (m_pendingList.empty())
            return false;
        if (++moved == kPendingPerPage)
            return true;
    }
    return false;
}

void CPartyBookingMgr::OnNewBooking(const PARTY_BOOKING_ENTRY& entry)
{
    if (ISeekPartyListWindow* window = OpenListWindow()) {
        if (!window->MatchesSearch(entry))
            return;
        // With no further pages on the server the row can be shown at once; otherwise it waits, so
        // that it does not get ahead of results not yet fetched.
        if (m_morePages == 0) {
            AddSearchResults(&entry, 1, 0);
        } else {
            PARTY_BOOKING_INFO info;
            if (MakeBookingInfo(entry, &info))
                m_pendingList.emplace(entry.m_index, std::move(info));
        }
        window->PlayAlarm();
        return;
    }
    // Reached only with the window closed. The alarm switch and filter apply here alone; the open
    // window goes by its own search conditions.
    if (m_isAlarmFilterOn && !MatchesAlarmFilter(entry))
        return;
    if (!m_isAlarmOn)
        return;
    shell::Need<IWavePlayer>().PlayWave("party_alarm.wav", 0, 0, 0, 250, 40, 1.0f);
    shell::Need<ITableWindows>().AddChatLine(DataMsgStr(kAlarmText), kAlarmColour, kAlarmChatType);
}

void CPartyBookingMgr::UpdateBookingJobs(int32_t index, const int16_t jobs[6])
{
    // An advertisement may be in either map, so the pending one is searched when the list has no
    // such index. Only the jobs text changes, and an unknown index is ignored.
    auto it = m_bookingList.find(index);
    if (it == m_bookingList.end()) {
        it = m_pendingList.find(index);
        if (it == m_pendingList.end())
            return;
    }
    it->second.m_jobs = PartyBookingJobsText(jobs);
}

void CPartyBookingMgr::RemoveBooking(int32_t index)
{
    // Erasing an absent index does nothing, so there is no need to know which map holds it.
    m_bookingList.erase(index);
    m_pendingList.erase(index);
}

void CPartyBookingMgr::ClearLists()
{
    m_bookingList.clear();
    m_pendingList.clear();
}

void CPartyBookingMgr::Reset()
{
    // Back to 1, so new advertisements go to the pending list until a search result says
    // otherwise. The alarm settings, the filter and the region names survive a reset.
    m_morePages = 1;
    m_lastIndex = -1;
    m_isWindowOpen = 0;
    ClearLists();
}

void CPartyBookingMgr::SetAlarmFilter(int32_t level, int32_t mapId, int32_t job)
{
    m_filterLevel = level;
    m_filterMapId = mapId;
    m_filterJob = job;
}

bool CPartyBookingMgr::MatchesAlarmFilter(const PARTY_BOOKING_ENTRY& entry) const
{
    // A condition of zero or less accepts everything. Filter level 50 accepts levels 50 to 65, and
    // the map must match in both region and map byte.
    const bool level = m_filterLevel <= 0 ||
                       (m_filterLevel <= entry.m_level && entry.m_level <= m_filterLevel + 15);
    const bool map = m_filterMapId <= 0 || entry.m_mapId == m_filterMapId;
    const bool job = m_filterJob <= 0 ||
                     std::find(std::begin(entry.m_jobs), std::end(entry.m_jobs), m_filterJob) !=
                         std::end(entry.m_jobs);
    return level && map && job;
}
