// The emblem cache: one file per server and guild, the newest version,
// always inside "_tmpEmblem".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/data_test_env.h"
#include "data/tables/guild_info.h"
#include "platform/core/fs.h"
#include "session/session.h"

using datatest::TempWorkDir;
using Names = std::vector<std::string>;

namespace {

class EmblemCacheTest : public ::testing::Test {
protected:
    EmblemCacheTest() { session.m_serverName = "Brine"; }
    // The guild information is global, and one test sets its guild id.
    ~EmblemCacheTest() override { g_guildInfo.Clear(); }

    void Save(int32_t guild, int32_t version) {
        // The content names its version, so reading the file back tells which save wrote it.
        const std::string data = "emblem " + std::to_string(version);
        session.SaveEmblemFileIn(dir.path(), data.data(), data.size(), guild, version);
    }
    void Plant(const std::string& name) { dir.Write("_tmpEmblem/" + name, "old"); }
    Names Folder(const std::string& rel) {
        Names names = platform::ListDirectory(dir.path() + "/" + rel);
        // The order of a directory listing is not fixed, so names are sorted before whole lists
        // are compared.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempWorkDir dir;
    CSession session;
};

TEST_F(EmblemCacheTest, TheNewestVersionIsTheOnlyOneOfItsGuildAndServer) {
    // File names have the form server_guild_version.ebm. The planted names each miss that pattern
    // for Brine and guild 12 in one place, so removing old versions must leave them alone.
    Plant("Moss_12_5.ebm");     // another server
    Plant("Brine_120_3.ebm");   // another guild sharing the digits
    Plant("xBrine_12_4.ebm");   // a name that only ends like it
    Plant("Brine_12_4.ebm.bak");
    Save(12, 5);
    Save(12, 6);
    Save(12, 7);
    // Versions 5 and 6 are gone because each save removes the older files of the same server and
    // guild.
    EXPECT_EQ(Folder("_tmpEmblem"), (Names{"Brine_120_3.ebm", "Brine_12_4.ebm.bak", "Brine_12_7.ebm", "Moss_12_5.ebm",
                                           "xBrine_12_4.ebm"}));
    EXPECT_EQ(platform::ReadTextFile(dir.path() + "/_tmpEmblem/Brine_12_7.ebm"), "emblem 7");
}

TEST_F(EmblemCacheTest, TheOwnGuildTakesTheVersion) {
    g_guildInfo.m_guildId = 12;
    Save(12, 9);
    EXPECT_EQ(g_guildInfo.m_emblemVersion, 9);
    // Guild 30 is not the own guild 12, so the version stays 9.
    Save(30, 2);
    EXPECT_EQ(g_guildInfo.m_emblemVersion, 9);
}

TEST_F(EmblemCacheTest, AServerNameCannotLeaveTheFolder) {
    // Slashes and backslashes become underscores: "../.." turns into ".._..". An empty name
    // becomes a single underscore, which gives "__3_1.ebm".
    for (const char* server : {"..\\*", "../..", "a/b", ""}) {
        session.m_serverName = server;
        Save(3, 1);
    }
    // The work folder holds nothing but the cache folder, so none of the four names wrote beside
    // or above it.
    EXPECT_EQ(Folder(""), Names{"_tmpEmblem"});
    for (const std::string& name : Folder("_tmpEmblem"))
        EXPECT_EQ(name.find_first_of("/\\"), std::string::npos) << name;
    // Each name made one plain file name of its own.
    EXPECT_EQ(Folder("_tmpEmblem"), (Names{".._*_3_1.ebm", ".._.._3_1.ebm", "__3_1.ebm", "a_b_3_1.ebm"}));
}

TEST_F(EmblemCacheTest, VersionZeroIsNotCached) {
    Save(12, 0);
    EXPECT_TRUE(Folder("_tmpEmblem").empty());
}

}  // namespace
