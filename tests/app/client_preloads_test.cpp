// Start-up's preloads: the guild flag's animation reaches the cache's slot
// (row 5, column 0), the skin folder's folders become skins, and the model
// types are registered.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "files/file_mgr.h"
#include "files/formats/gr2_anim_cache.h"
#include "files/res_mgr.h"
#include "models/glb_writer.h"
#include "platform/core/fs.h"
#include "app/client_neighbours.h"
#include "ui/skin/skin_mgr.h"

namespace {

// Runs the start-up preloads against a throwaway folder and checks what they leave in the
// process-wide file, animation, skin and resource managers. The fixture points the file manager at
// that folder, the test fills it before calling Preload, and teardown empties the shared managers
// so nothing carries over to later tests.
class ClientPreloadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = "/tmp/qv-preloads-XXXXXX";
        // mkdtemp overwrites the X's in place, so it needs the string's own writable buffer;
        // pattern then holds the real folder name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        GetFileMgr().SetBaseFolder(m_dir);
        ASSERT_TRUE(ClientResourceTypesRegistered());  // what the start-up object does
    }
    void TearDown() override {
        GetGrannyAnimCache().Free();
        GetSkinMgr().Clear();
        GetFileMgr().Clear();
        GetFileMgr().SetBaseFolder("");
        platform::RemoveTree(m_dir);
    }
    std::string m_dir;
};

TEST_F(ClientPreloadsTest, GuildFlagSkinsAndModelTypes) {
    const std::vector<uint8_t> flag = models::WriteGlb(models::GuildFlagModel());
    ASSERT_TRUE(platform::CreateDirectories(m_dir + "/data/model/3dmob"));
    ASSERT_TRUE(platform::WriteFile(m_dir + "/data/model/3dmob/guildflag90_1.gr2", flag.data(), flag.size()));
    for (const char* skin : {"Moss", "Autumn"}) ASSERT_TRUE(platform::CreateDirectories(m_dir + "/skin/" + skin));
    // A plain file beside the skin folders must not count as a skin, hence exactly two below.
    ASSERT_TRUE(platform::WriteFile(m_dir + "/skin/readme.txt", "x", 1));

    ClientPreloads preloads;
    preloads.Preload();

    CGrannyAnimCache& cache = GetGrannyAnimCache();
    const int reads = cache.FilesRead();
    EXPECT_EQ(reads, 2);  // the model, and its one animation
    const skinned::Animation* swing = cache.GetAnimation(5, 0);
    ASSERT_NE(swing, nullptr);
    EXPECT_EQ(swing->name, "swing");
    // An unchanged count shows that GetAnimation was served from the cache, without reading a file
    // on demand.
    EXPECT_EQ(cache.FilesRead(), reads);

    const auto& skins = GetSkinMgr().GetSkins();
    ASSERT_EQ(skins.size(), 2u);
    // Moss was created first, yet Autumn is expected first: the order is by name.
    EXPECT_EQ(skins[0].name, "Autumn");
    EXPECT_EQ(skins[1].folder, "..\\..\\skin\\Moss\\");

    for (const char* ext : {"rsm", "rsx", "gr2"}) EXPECT_GE(GetResMgr()->GetTypeIndex(ext), 0) << ext;
    EXPECT_EQ(GetResMgr()->GetFolder(GetResMgr()->GetTypeIndex("gr2")), "model\\3dmob\\");
}

} // namespace
