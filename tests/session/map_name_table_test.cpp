// The map-name table: the sample world's table read back through the data
// archive, the order the lookup relies on, and a missing file.
#include <gtest/gtest.h>

#include <string>

#include "archive/pak_writer.h"
#include "files/file_mgr.h"
#include "files/temp_dir.h"
#include "sample_map_names.h"
#include "session/session.h"
#include "table_writer.h"
#include "text/msg_str.h"

namespace {

// A temporary working folder the file layer reads "data/" and archives from.
class MapNameTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.Path().empty());
        GetFileMgr().Clear();
        GetFileMgr().SetBaseFolder(dir.Path());
    }
    void TearDown() override {
        GetFileMgr().Clear();
        GetFileMgr().SetBaseFolder("");
    }

    TempDir dir;
};

TEST_F(MapNameTableTest, TheSampleWorldsNamesComeBackFromItsArchive) {
    archive::PakWriter pak(0x200);
    for (const sampleworld::SampleFile& file : sampleworld::SampleMapNameTables()) {
        ASSERT_EQ(file.path, "data/mapNameTable.txt");
        pak.Add("data\\mapNameTable.txt", file.bytes, 1);
    }
    ASSERT_TRUE(pak.WriteFile(dir / "data.lmf"));
    ASSERT_TRUE(GetFileMgr().AddPak("data.lmf"));

    CSession session;
    ASSERT_TRUE(session.LoadMapNameTable());
    ASSERT_FALSE(sampleworld::SampleMapNames().empty());
    for (const auto& [world, name] : sampleworld::SampleMapNames()) EXPECT_EQ(session.GetMapDisplayName(world), name);
    EXPECT_EQ(session.GetMapDisplayName("tarnwick01.rsw"), "Tarnwick Meadow");
}

TEST_F(MapNameTableTest, PairsAreSortedByFileNameWhateverTheFileOrder) {
    // Written out of order, with a comment line and a trailing odd token;
    // the writer turns the UTF-8 name into the code page's bytes.
    ASSERT_TRUE(dir.Write("data/mapNameTable.txt",
                          "//map names\r\n" + tables::WriteFieldTable({{"zelmoor01.rsw", "Zelmoor Heath"},
                                                                        {"brackenfold.rsw", "Brackenfold"},
                                                                        {"유저.rsw", "High-byte name"},  // CP949 C0AF C0FA
                                                                        {"mistral_in.rsw", "Mistral Inn"},
                                                                        {"stray.rsw"}})));
    CSession session;
    ASSERT_TRUE(session.LoadMapNameTable());
    ASSERT_EQ(session.m_mapNameTable.size(), 4u);
    // Bytes compare unsigned: the high-byte name sorts last.
    EXPECT_EQ(session.m_mapNameTable.front().m_key, "brackenfold.rsw");
    EXPECT_EQ(session.m_mapNameTable.back().m_key, "\xC0\xAF\xC0\xFA.rsw");
    EXPECT_EQ(session.GetMapDisplayName("zelmoor01.rsw"), "Zelmoor Heath");
    EXPECT_EQ(session.GetMapDisplayName("mistral_in.rsw"), "Mistral Inn");
    EXPECT_EQ(session.GetMapDisplayName("\xC0\xAF\xC0\xFA.rsw"), "High-byte name");
    EXPECT_EQ(session.GetMapDisplayName("stray.rsw"), MsgStr(187));
}

TEST_F(MapNameTableTest, AMissingFileEmptiesTheTable) {
    CSession session;
    TEXT_TABLE_ROW old;
    old.m_key = "tarnwick01.rsw";
    old.m_words[0] = "Left over";
    session.m_mapNameTable = {old};
    EXPECT_FALSE(session.LoadMapNameTable());
    EXPECT_TRUE(session.m_mapNameTable.empty());
    EXPECT_EQ(session.GetMapDisplayName("tarnwick01.rsw"), MsgStr(187));
}

} // namespace
