// The sample world is written by the tool and read back by the client's own
// file layer: the archive opens and its tables are found by their data paths.
#include "files/file.h"
#include "files/file_mgr.h"
#include "platform/core/fs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(SampleWorld, WritesAnArchiveTheClientReads) {
    const char* tool = std::getenv("QV_SAMPLE_WORLD");
    ASSERT_TRUE(tool);
    std::string dir = "/tmp/qv-sample-XXXXXX";
    ASSERT_TRUE(mkdtemp(dir.data()));
    const std::string command = std::string("'") + tool + "' '" + dir + "/world' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);

    EXPECT_TRUE(platform::FileExists(dir + "/world/clientinfo.xml"));
    EXPECT_TRUE(platform::FileExists(dir + "/world/System/iteminfo.lub"));

    CFileMgr mgr;
    mgr.SetBaseFolder(dir + "/world");
    ASSERT_TRUE(mgr.AddPak("data.lmf"));
    uint32_t size = 0;
    auto block = mgr.GetData("data\\itemSlotTable.txt", &size, false);
    ASSERT_TRUE(block);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.get()), size), "7101#2#\r\n");
    platform::RemoveTree(dir);
}
