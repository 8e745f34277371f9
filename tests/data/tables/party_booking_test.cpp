/*
 * Feeds the party booking manager entries, packets and Lua answers and reads back its lists,
 * display texts and alarms. Advertisements enter through ApplyPartyBookingPacket or OnNewBooking
 * and land in the shown list, or wait in the pending one until MovePendingToList takes them over.
 * The fixture declares its fakes and the UTC zone before the manager, so they exist when it is
 * built and outlive it. The last case fills the region and map names from Lua with a manager of
 * its own.
 */
#include "data/tables/party_booking_mgr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "data/data_test_env.h"
#include "data/tables/table_test_env.h"

using tabletest::FakeWindows;
using tabletest::PacketBuilder;
using tabletest::ScopedTableNeighbour;
using tabletest::SessionBridge;

namespace {

class FakeListWindow final : public ISeekPartyListWindow {
public:
    FakeListWindow() : m_installed(*this) {}
    bool IsOpen() override { return open; }
    bool MatchesSearch(const PARTY_BOOKING_ENTRY&) override { return matches; }
    void PlayAlarm() override { ++alarms; }
    bool open = false;
    bool matches = true;
    int alarms = 0;

private:
    // Declared last, so it is built after the fields above have their values and destroyed before
    // they go.
    ScopedTableNeighbour<ISeekPartyListWindow> m_installed;
};

class FakeWaves final : public IWavePlayer {
public:
    FakeWaves() : m_installed(*this) {}
    // Keeps the name and the two distances cut to whole numbers, the larger one first, so a test
    // can compare a single string such as "party_alarm.wav 250 40".
    void PlayWave(const std::string& name, float, float, float, float maxD, float minD, float) override
    {
        played.push_back(name + " " + std::to_string(static_cast<int>(maxD)) + " " +
                         std::to_string(static_cast<int>(minD)));
    }
    std::vector<std::string> played;

private:
    ScopedTableNeighbour<IWavePlayer> m_installed;
};

// Local time is UTC for the time texts.
class UtcZone {
public:
    UtcZone()
    {
        // The text is copied at once, because the pointer from getenv may no longer hold after
        // setenv.
        const char* tz = std::getenv("TZ");
        m_old = tz ? tz : "";
        m_had = tz != nullptr;
        setenv("TZ", "UTC", 1);
        // Makes the C library read TZ again; local time conversions could otherwise keep the
        // former zone.
        tzset();
    }
    ~UtcZone()
    {
        // An unset TZ is different from an empty one, so m_had decides between restoring the value
        // and removing the variable.
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string m_old;
    bool m_had;
};

// Builds an entry whose time is 18420 seconds after the epoch, 05:07 in UTC. Callers pass six
// jobs, with -1 for an unused slot, as the loop stores what it is given without checking the
// count.
PARTY_BOOKING_ENTRY Entry(int32_t index, int16_t level, int16_t mapId = 0x0201,
                          std::initializer_list<int16_t> jobs = {-1, -1, -1, -1, -1, -1})
{
    PARTY_BOOKING_ENTRY e;
    e.m_index = index;
    e.m_charName = "Hollis";
    e.m_time = 3600 * 5 + 60 * 7;
    e.m_level = level;
    e.m_mapId = mapId;
    int i = 0;
    for (int16_t job : jobs)
        e.m_jobs[i++] = job;
    return e;
}

class PartyBookingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The high byte of a map id picks the region and the low byte the map, counted from 0. The
        // names start at index 0 but the map lists at key 2, so 0x0203 means m_regionNames[1] and
        // m_mapsByRegion[3][3], "Stonevale Spire".
        mgr.m_regionNames = {"Reedmarch", "Stonevale"};
        mgr.m_mapsByRegion[2] = {"Marsh", "Ford"};
        mgr.m_mapsByRegion[3] = {"Quarry", "Ridge", "Hollow", "Spire"};
    }
    datatest::FakeText text;
    datatest::BoxRecorder shown;
    FakeWindows windows;
    FakeListWindow listWindow;
    FakeWaves waves;
    UtcZone utc;
    CPartyBookingMgr mgr;
};

TEST_F(PartyBookingTest, DisplayRecordTexts)
{
    PARTY_BOOKING_INFO info;
    ASSERT_TRUE(mgr.MakeBookingInfo(Entry(1, 30, 0x0203, {0, 7, -1, -1, -1, -1}), &info));
    EXPECT_EQ(info.m_place, "Stonevale Spire");
    EXPECT_EQ(info.m_level, "30~45");
    // The four slots holding -1 add nothing, not even a comma.
    EXPECT_EQ(info.m_jobs, "msg1711,msg1631");
    EXPECT_EQ(info.m_time, " 05 : 07 ");
    EXPECT_EQ(info.m_charName2, "Hollis");

    struct Case {
        int16_t level;
        const char* text;
    };
    // The upper level is the lower one plus 15 but stops at 175: 170 gives 175, not 185. Levels
    // below 10 are padded to two digits.
    for (const Case& c : {Case{170, "170~175"}, Case{5, "05~20"}}) {
        ASSERT_TRUE(mgr.MakeBookingInfo(Entry(1, c.level), &info));
        EXPECT_EQ(info.m_level, c.text);
    }
    PARTY_BOOKING_ENTRY epoch = Entry(1, 1);
    epoch.m_time = 0;
    ASSERT_TRUE(mgr.MakeBookingInfo(epoch, &info));
    EXPECT_EQ(info.m_time, " 00 : 00 ");

    // Each id misses in its own way: a fifth map in a region of four, region bytes 4 and 0 without
    // a region, and a region byte with its top bit set.
    for (int mapId : {0x0204, 0x0400, 0x0001, 0xFF01})
        EXPECT_FALSE(mgr.MakeBookingInfo(Entry(1, 1, static_cast<int16_t>(mapId)), &info)) << mapId;
}

TEST_F(PartyBookingTest, PendingAdvertisementsMoveElevenAtATime)
{
    for (int i = 0; i < 15; ++i)
        mgr.m_pendingList[i] = PARTY_BOOKING_INFO();
    // The answer tells whether entries are still waiting: after 11 of 15 it is true, after the
    // last 4 false, and an empty pending list gives false too.
    EXPECT_TRUE(mgr.MovePendingToList());
    EXPECT_EQ(mgr.m_bookingList.size(), 11u);
    EXPECT_FALSE(mgr.MovePendingToList());
    EXPECT_EQ(mgr.m_bookingList.size(), 15u);
    EXPECT_TRUE(mgr.m_pendingList.empty());
    EXPECT_FALSE(mgr.MovePendingToList());
}

TEST_F(PartyBookingTest, SearchResultsWithMorePages)
{
    listWindow.open = true;
    PacketBuilder b;
    b.U16(0x0805).U16(0).U8(1);
    // A record takes 4 + 24 + 4 + 2 + 2 + 12 = 48 bytes, so the 20 bytes added below cannot make a
    // fourth.
    for (int32_t index : {4, 9, 12}) {
        b.I32(index).Text("Hollis", 24).I32(0).U16(50).U16(0x0201);
        for (int j = 0; j < 6; ++j)
            b.U16(0xFFFF);
    }
    std::vector<uint8_t> packet = b.WithLength();
    packet.resize(packet.size() + 20);  // a partial record is not read
    ASSERT_TRUE(ApplyPartyBookingPacket(mgr, packet.data(), packet.size()));
    // Three records and one extra row that stands for more pages. That row is stored under the
    // last index plus one, 13, which sorts it to the end of the map.
    ASSERT_EQ(mgr.m_bookingList.size(), 4u);
    EXPECT_EQ(mgr.m_lastIndex, 12);
    EXPECT_EQ(mgr.m_bookingList.rbegin()->first, 13);
    EXPECT_EQ(mgr.m_bookingList.rbegin()->second.m_isMoreRow, 1);
    EXPECT_EQ(mgr.m_isAlarmFilterOn, 1);

    // Packet 0x080A replaces the jobs of entry 9: two bytes of packet number, four of index and
    // six 16-bit jobs, 18 in total, which is why 17 are refused below.
    const uint8_t jobs[] = {0x0A, 0x08, 9, 0, 0, 0, 2, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    ASSERT_TRUE(ApplyPartyBookingPacket(mgr, jobs, sizeof jobs));
    EXPECT_EQ(mgr.m_bookingList[9].m_jobs, "msg1713");
    const uint8_t removed[] = {0x0B, 0x08, 9, 0, 0, 0};
    ASSERT_TRUE(ApplyPartyBookingPacket(mgr, removed, sizeof removed));
    EXPECT_FALSE(mgr.m_bookingList.count(9));
    EXPECT_FALSE(ApplyPartyBookingPacket(mgr, removed, 5));
    EXPECT_FALSE(ApplyPartyBookingPacket(mgr, jobs, 17));
}

TEST_F(PartyBookingTest, AlarmWithoutTheListWindow)
{
    mgr.m_isAlarmOn = 1;
    mgr.m_isAlarmFilterOn = 1;
    // A zero map and a zero job set no limit, so the level alone decides here: with 50 in the
    // filter, an advertisement for level 70 stays silent and one for 60 rings.
    mgr.SetAlarmFilter(50, 0, 0);
    mgr.OnNewBooking(Entry(1, 70));
    EXPECT_TRUE(waves.played.empty());
    mgr.OnNewBooking(Entry(2, 60));
    ASSERT_EQ(waves.played, std::vector<std::string>{"party_alarm.wav 250 40"});
    ASSERT_EQ(windows.chat.size(), 1u);
    EXPECT_EQ(windows.chat[0].text, "msg1753");
    EXPECT_EQ(windows.chat[0].colour, 0xFFFF00u);
    EXPECT_EQ(windows.chat[0].type, 14);

    // Now level 0 sets no limit, while map and job must both match. Job 7 counts in whichever slot
    // it stands, here the fourth, and does not help when the map is 0x0202.
    mgr.SetAlarmFilter(0, 0x0201, 7);
    EXPECT_FALSE(mgr.MatchesAlarmFilter(Entry(3, 1, 0x0201, {1, 2, 3, 4, 5, 6})));
    EXPECT_TRUE(mgr.MatchesAlarmFilter(Entry(3, 1, 0x0201, {1, 2, 3, 7, -1, -1})));
    EXPECT_FALSE(mgr.MatchesAlarmFilter(Entry(3, 1, 0x0202, {7, -1, -1, -1, -1, -1})));
}

TEST_F(PartyBookingTest, NewAdvertisementWithTheListWindowOpen)
{
    listWindow.open = true;
    // While more pages are to come, a new advertisement waits in the pending list. Once the flag
    // is 0, the next one goes to the shown list and takes the waiting one with it.
    mgr.m_morePages = 1;
    mgr.OnNewBooking(Entry(5, 20));
    EXPECT_TRUE(mgr.m_pendingList.count(5));
    mgr.m_morePages = 0;
    mgr.OnNewBooking(Entry(6, 20));
    EXPECT_TRUE(mgr.m_bookingList.count(6));
    EXPECT_TRUE(mgr.m_bookingList.count(5));  // the pending one came along
    // With the list window open, the alarm goes through the window for both advertisements, and
    // the wave player stays silent.
    EXPECT_EQ(listWindow.alarms, 2);
    EXPECT_TRUE(waves.played.empty());
}

TEST(PartyBookingMapList, RegionsAndMapsFromLua)
{
    datatest::BoxRecorder shown;
    SessionBridge lua;
    // Regions are asked from number 2 on, and a nil name ends each run: region 4 ends the regions,
    // map 3 ends the maps of region 2.
    ASSERT_TRUE(lua.Run(R"(
        mapCalls = {}
        function queryRegionInfo(i)
          if i == 2 then return i, 'Reedmarch' elseif i == 3 then return i, 'Stonevale' end
          return i, nil
        end
        function queryMapInfo(a, j)
          mapCalls[#mapCalls + 1] = a
          if a == 2 and j <= 2 then return a, j, 'map' .. j, 0, 0, 0 end
          return a, j, nil, 0, 0, 0
        end)"));
    CPartyBookingMgr mgr;
    mgr.LoadMapList(lua.bridge);
    EXPECT_EQ(mgr.m_regionNames, (std::vector<std::string>{"Reedmarch", "Stonevale"}));
    EXPECT_EQ(mgr.m_mapsByRegion[2], (std::vector<std::string>{"map1", "map2"}));
    // count has to come first, since operator[] would itself create the missing entry and hide its
    // absence.
    EXPECT_TRUE(mgr.m_mapsByRegion.count(3) && mgr.m_mapsByRegion[3].empty());
    EXPECT_EQ(mgr.m_mapsByRegion.size(), 2u);
    EXPECT_TRUE(shown.boxes.empty());
}

}  // namespace
