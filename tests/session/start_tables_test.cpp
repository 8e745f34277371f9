// The start-up tables: the order LoadTables and ReloadLanguageTables read
// their files in (the file opens recorded as the system reports them, the
// data scripts recording their own run), and the map tables read from the
// files the writers make.
#include <gtest/gtest.h>
#include <lua.hpp>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "data/data_test_env.h"
#include "data/items/item_tables.h"
#include "map_table_writer.h"
#include "render/text/language_values.h"
#include "sample_map_tables.h"
#include "session/map_record_tables.h"
#include "session/session.h"
#include "table_writer.h"
#include "text/word_filter.h"

using datatest::BoxRecorder;
using datatest::TempWorkDir;
using Names = std::vector<std::string>;

namespace {

// The files opened below the watched folders, in the order they were
// opened, as the kernel's file-event queue reports them.
class OpenRecorder {
public:
    // Non-blocking, so that read fails at once on an empty queue instead of waiting; that failure
    // ends the loop in Opened.
    OpenRecorder() : m_fd(inotify_init1(IN_NONBLOCK)) {}
    ~OpenRecorder() {
        if (m_fd >= 0) close(m_fd);
    }
    // An inotify watch covers the direct entries of one folder and not its subfolders, so each
    // folder needs its own call, and it has to exist by then.
    void Watch(const std::string& folder) { EXPECT_GE(inotify_add_watch(m_fd, folder.c_str(), IN_OPEN), 0) << folder; }
    // The names among `known`, in order.
    Names Opened(const std::set<std::string>& known) {
        // Reading takes the events out of the queue, so each call returns only the opens since the
        // call before. The kernel merges identical unread events that follow each other, so a file
        // opened twice in a row may be listed once.
        Names names;
        // The events are read in place through a cast pointer, so the buffer needs the alignment
        // of inotify_event.
        alignas(inotify_event) char buffer[16384];
        for (ssize_t n; (n = read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (char* p = buffer; p < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                // An event with no name concerns the watched folder itself. Folders and names
                // outside the known set are skipped too, so unrelated opens cannot disturb the
                // order.
                if (event->len > 0 && !(event->mask & IN_ISDIR) && known.count(event->name)) names.emplace_back(event->name);
                // Events vary in size: the header is followed by len bytes of name, which include
                // the padding up to the next event.
                p += sizeof(inotify_event) + event->len;
            }
        }
        return names;
    }

private:
    int m_fd;
};

const std::string kLuaFolder = "data/LuaFiles514/Lua Files/DataInfo";

// Each test gets its own work folder with one small sample of every table, and a fresh session.
// The member order matters for the teardown: dir is declared first and so is destroyed last, after
// the session and the recorder.
class StartTablesTest : public ::testing::Test {
protected:
    StartTablesTest() {
        const auto field = [](std::vector<std::vector<std::string>> rows) { return tables::WriteFieldTable(rows); };
        dir.Write("data/mp3NameTable.txt", field({{"tarnwick01.rsw", "bgm\\07.mp3"}}));
        dir.Write("data/indoorRswTable.txt", field({{"inn_02.rsw", "1@tarn.rsw"}}));
        dir.Write("data/ViewPointTable.txt", tables::WriteMapValueTable({sampleworld::SampleViewPoint()}));
        dir.Write("data/msgStringTable.txt", field({{"Welcome"}}));
        dir.Write("data/manner.txt", "grobnak\r\n");
        dir.Write("data/mapNameTable.txt", field({{"tarnwick01.rsw", "Tarnwick Meadow"}, {"1@tarn.rsw", "Tarn Cellar"}}));
        dir.Write("data/item.txt", tables::WriteItemText({{1201, "Knife", {"A small blade."}, "Dagger", {"?"}, false}}));
        dir.Write("data/fogParameterTable.txt", tables::WriteMapValueTable({sampleworld::SampleFog()}));
        dir.Write("data/BuyingStoreItemList.txt", field({{"1201"}}));
        dir.Write("data/mapPosTable.txt", tables::WriteMapPosTable(1, sampleworld::SampleMapPositions()));
        // The shadow script: the one data script of the run.
        dir.Write(kLuaFolder + "/ShadowTable.lua",
                  "function ReqshadowFactor(job) if job == 1002 then return 2 end return -1 end\n");
        // A service that reads its messages from the table file.
        g_serviceType = 1;
        // The watches start only after the files are written, so the fixture's own opens are not
        // recorded. The script folder is added separately because it lies below data.
        recorder.Watch(dir.path() + "/data");
        recorder.Watch(dir.path() + "/" + kLuaFolder);
    }
    // The word filter and the service type are global and would otherwise carry over into the next
    // test.
    ~StartTablesTest() override {
        g_badWordFilter.Clear();
        g_serviceType = 0;
    }

    TempWorkDir dir;
    BoxRecorder shown;
    datatest::FakeText text;
    OpenRecorder recorder;
    CSession session;
};

// Only says which names are recorded; the order comes from the events. A table left out of this
// set would be opened without the order check noticing.
const std::set<std::string> kTableFiles = {
    "mp3NameTable.txt", "indoorRswTable.txt", "ViewPointTable.txt", "msgStringTable.txt",
    "manner.txt",       "mapNameTable.txt",   "item.txt",           "fogParameterTable.txt",
    "ShadowTable.lua",  "BuyingStoreItemList.txt", "mapPosTable.txt"};

TEST_F(StartTablesTest, LoadTablesReadsEveryTableInItsOrder) {
    // The counter is global and other tests raise it as well, so only the difference is compared.
    const int loadsBefore = g_tableLoadCount;
    EXPECT_TRUE(session.LoadTables(1));
    EXPECT_EQ(recorder.Opened(kTableFiles),
              (Names{"mp3NameTable.txt", "indoorRswTable.txt", "ViewPointTable.txt", "msgStringTable.txt", "manner.txt",
                     "mapNameTable.txt", "item.txt", "fogParameterTable.txt", "ShadowTable.lua",
                     "BuyingStoreItemList.txt", "mapPosTable.txt"}));
    EXPECT_EQ(g_tableLoadCount, loadsBefore + 1);

    // What each table gave.
    EXPECT_EQ(session.GetMapBgmName("tarnwick01.rsw"), "bgm\\07.mp3");
    EXPECT_TRUE(session.IsIndoorMap("inn_02.rsw"));
    ASSERT_EQ(session.m_viewPointTable.size(), 1u);
    EXPECT_EQ(session.m_viewPointTable[0].m_words[8], sampleworld::SampleViewPoint().values[8]);
    ASSERT_EQ(session.m_fogTable.size(), 1u);
    EXPECT_EQ(session.m_fogTable[0].m_words[2], "0xFFC8D8E8");
    EXPECT_EQ(session.GetMapDisplayName("tarnwick01.rsw"), "Tarnwick Meadow");
    // An instance copy of a map ("abc" cut before "1@") has the map's name.
    EXPECT_EQ(session.GetMapDisplayName("xyz1@tarn.rsw"), "Tarn Cellar");
    // The script answers 2 for job 1002 and -1 for any other, and the jobs answered with -1 get no
    // entry.
    EXPECT_EQ(session.m_npcRadiusMap, (std::map<int32_t, float>{{1002, 2.0f}}));
    EXPECT_EQ(session.m_buyingStoreItemIds, std::vector<int32_t>{1201});
    EXPECT_EQ(session.m_worldMapPageCount, 1);
    ASSERT_TRUE(session.m_worldMapPosAll.count("tarnwick01"));
    EXPECT_EQ(session.m_worldMapPages.at(0).at("tarnwick01").m_right, 200);
    EXPECT_STREQ(GetItemTableEntry(1201).m_identifiedName, "Knife");
}

TEST_F(StartTablesTest, ALanguageChangeReadsItsTablesAgainAndKeepsItemNamesValid) {
    EXPECT_TRUE(session.LoadTables(1));
    // Writing the file opens it too, so the recorder is emptied after this and not before;
    // otherwise item.txt would show up ahead of the reload's own opens.
    dir.Write("data/item.txt", tables::WriteItemText({{1201, "Carving Knife", {"Sharper."}, "Dagger", {"?"}, false}}));
    recorder.Opened(kTableFiles);  // what came before
    const int loads = g_tableLoadCount;
    session.ReloadLanguageTables();
    EXPECT_EQ(recorder.Opened(kTableFiles), (Names{"msgStringTable.txt", "manner.txt", "mapNameTable.txt", "item.txt"}));
    // A language reload does not count as a table load.
    EXPECT_EQ(g_tableLoadCount, loads);
    // The records of the new load point into the new load's buffers.
    EXPECT_STREQ(GetItemTableEntry(1201).m_identifiedName, "Carving Knife");
    EXPECT_STREQ(GetItemTableEntry(1201).m_identifiedDesc.at(0), "Sharper.");
    // The forbidden words are those of the new load only.
    EXPECT_EQ(g_badWordFilter.GetWords().size(), 1u);
}

TEST_F(StartTablesTest, WithoutThePositionTableTheLoadFailsAndTheRestStays) {
    // The position table is the last one LoadTables reads, so the others are already in place when
    // it fails.
    platform::RemoveFile("data/mapPosTable.txt");
    EXPECT_FALSE(session.LoadTables(1));
    // -1 stands for a table that was not read, while a table that was read but gives no pages
    // leaves 0.
    EXPECT_EQ(session.m_worldMapPageCount, -1);
    EXPECT_EQ(session.GetMapDisplayName("tarnwick01.rsw"), "Tarnwick Meadow");
}

// --- The record tables --------------------------------------------------

std::vector<TEXT_TABLE_ROW> Read(const std::string& text, size_t values) {
    return ReadMapRecordTable(text.data(), text.size(), values);
}

TEST(MapRecordTableTest, RecordsAreCountedByFieldsNotLines) {
    // A record is a name and nine values. The first line ends after eight, so "9" from the second
    // line completes zel.rsw, and abel.rsw starts the next record.
    const auto rows = Read("zel.rsw#1#2#3#4#5#6#7#8#\r\n9#\r\nabel.rsw#a#b#c#d#e#f#g#h#i#\r\n", kViewPointValues);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].m_key, "abel.rsw");  // sorted by name
    EXPECT_EQ(rows[1].m_key, "zel.rsw");
    EXPECT_EQ(rows[1].m_words[7], "8");
    EXPECT_EQ(rows[1].m_words[8], "9");  // the next line goes on with the record
}

TEST(MapRecordTableTest, UnendedTextAndShortRecordsAreDropped) {
    // A fog record needs a name and four values, five fields in all. The second text ends after
    // four and gives no row, and "####" holds just four empty fields.
    struct Case {
        const char* text;
        size_t rows;
    } cases[] = {
        {"fog.rsw#0.1#0.9#0xFF#0.5#", 1},
        {"fog.rsw#0.1#0.9#0xFF#", 0},          // cut short at the end
        {"fog.rsw#0.1#0.9\r\n#0xFF#0.5#", 1},  // "0.9" has no '#': dropped, the record takes the next
        {"", 0},
        {"####", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(c.text, kFogValues).size(), c.rows) << c.text;
    // The unended "0.9" is lost, and the empty field before the '#' that opens the next line takes
    // its place. The values are thus 0.1, an empty text, 0xFF and 0.5, and the record is complete.
    const auto rows = Read("fog.rsw#0.1#0.9\r\n#0xFF#0.5#", kFogValues);
    EXPECT_EQ(rows.at(0).m_words[1], "");
}

// --- The world-map positions --------------------------------------------

class MapPosTableTest : public ::testing::Test {
protected:
    // The count is set to -1 first, so a count checked afterwards comes from this text and not
    // from an earlier read on the same session.
    void Read(const std::string& text) {
        session.m_worldMapPageCount = -1;
        session.ReadMapPosTable(text.data(), text.size());
    }
    CSession session;
};

TEST_F(MapPosTableTest, TheFirstRecordCountsToPageZeroAndLaterNumbersSwitch) {
    Read(tables::WriteMapPosTable(4, {{3, "aa", 0, 0, 10, 10},
                                      {0, "bb", 20, 5, 30, 40},
                                      {1, "cc", 1, 2, 3, 4},
                                      {1, "dd", -5, 0, 2, 9},
                                      {2, "ee", 7, 7, 8, 8}}));
    ASSERT_EQ(session.m_worldMapPageCount, 4);
    EXPECT_EQ(session.m_worldMapPages[0].size(), 2u);  // aa though it says page 3, and bb
    EXPECT_TRUE(session.m_worldMapPages[1].count("cc") && session.m_worldMapPages[1].count("dd"));
    EXPECT_TRUE(session.m_worldMapPages[2].count("ee"));
    EXPECT_TRUE(session.m_worldMapPages[3].empty());
    EXPECT_EQ(session.m_worldMapPosAll.size(), 5u);
    // The bounds enclose all the rectangles of a page: aa (0, 0, 10, 10) and bb (20, 5, 30, 40)
    // give (0, 0, 30, 40). On page 1 the left, top and bottom edges come from dd and the right
    // edge 3 from cc.
    const WORLDMAP_RECT& first = session.m_worldMapPageBounds.at(0);
    EXPECT_EQ((std::vector<int>{first.m_left, first.m_top, first.m_right, first.m_bottom}),
              (std::vector<int>{0, 0, 30, 40}));
    const WORLDMAP_RECT& second = session.m_worldMapPageBounds.at(1);
    EXPECT_EQ((std::vector<int>{second.m_left, second.m_top, second.m_right, second.m_bottom}),
              (std::vector<int>{-5, 0, 3, 9}));
    EXPECT_EQ(session.m_worldMapPageBounds.at(2).m_valid, 1);
}

TEST_F(MapPosTableTest, ASecondAtSignIsIgnored) {
    // The first count, 2, stays in force after "5@", and the records behind that line are still
    // read.
    Read("2@\r\n0#aa#1#2#3#4#\r\n5@\r\n1#bb#5#6#7#8#\r\n");
    EXPECT_EQ(session.m_worldMapPageCount, 2);
    EXPECT_EQ(session.m_worldMapPages.size(), 2u);
    EXPECT_TRUE(session.m_worldMapPages[1].count("bb"));
}

// The limit is the number of records and not of pages in use: 1000000 with two records becomes 2,
// while the four pages with five records in the test above stay 4, one of them empty. A negative
// count, or a count without records, gives 0.
TEST_F(MapPosTableTest, ThePageCountIsHeldToTheRecordsPresent) {
    struct Case {
        std::string text;
        int pages;
    } cases[] = {
        {"1000000@\r\n0#aa#1#2#3#4#\r\n1#bb#1#2#3#4#\r\n", 2},
        {"-3@\r\n0#aa#1#2#3#4#\r\n", 0},
        {"99999999999999999999@\r\n", 0},
        {"3@\r\n", 0},
    };
    for (const Case& c : cases) {
        Read(c.text);
        EXPECT_EQ(session.m_worldMapPageCount, c.pages) << c.text;
        // The session is shared by the cases, so this also shows that the pages of the previous
        // text are gone.
        EXPECT_EQ(session.m_worldMapPages.size(), size_t(c.pages));
    }
    // Records on pages past the count are kept in the whole-map list only.
    Read("1@\r\n0#aa#1#2#3#4#\r\n7#bb#1#2#3#4#\r\n");
    // Two records would allow two pages, but the stated count of 1 is lower and holds.
    EXPECT_EQ(session.m_worldMapPages[0].size(), 1u);
    EXPECT_TRUE(session.m_worldMapPosAll.count("bb"));
}

}  // namespace
