// Pictures by name through the resource manager: the source for logos and
// window pictures keeps them cached; the texture cache's reader copies and
// unloads them unless someone holds them.
#include "bitmaps/bitmap_writer.h"
#include "bitmaps/emblem_writer.h"
#include "files/file_error.h"
#include "files/file_mgr.h"
#include "files/formats/bitmap_res.h"
#include "files/formats/bitmap_res_source.h"
#include "files/formats/emblem_res.h"
#include "files/res_mgr.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stands in as the error handler, so that the pictures missing on purpose raise no message.
void Quiet(const std::string&) {}

// Works on the process-wide file manager and error handler, so SetUp points both at this test and
// TearDown puts the handler back and empties the base folder.
class BitmapSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = SetFileErrorHandler(Quiet);
        GetFileMgr().Clear();
        GetFileMgr().SetBaseFolder(m_dir.Path());
        // The manager is given pointers to the prototypes, which must therefore outlive its use of
        // them. The index returned for bmp is kept to ask for that type's cached count.
        m_bmp = m_mgr.RegisterType("bmp", "texture\\", &m_bmpProto);
        m_mgr.RegisterType("tga", "texture\\", &m_tgaProto);
        m_mgr.RegisterType("ebm", "..\\_tmpEmblem\\", &m_ebmProto);
        const std::vector<uint8_t> logo = bitmaps::WriteBmp24({2, 1, {0x102030, 0xA0B0C0}});
        ASSERT_TRUE(m_dir.Write("data/texture/logo.bmp", std::string(logo.begin(), logo.end())));
    }
    void TearDown() override {
        // Members are destroyed in reverse order, so the prototypes go before m_mgr. Releasing
        // here happens while they still exist.
        m_mgr.ReleaseAll();
        GetFileMgr().SetBaseFolder("");
        SetFileErrorHandler(m_previous);
    }

    TempDir m_dir;
    CResMgr m_mgr;
    CBitmapRes m_bmpProto, m_tgaProto;
    CEmblemRes m_ebmProto;
    int m_bmp = -1;
    FileErrorHandler m_previous = nullptr;
};

TEST_F(BitmapSourceTest, PicturesStayCachedForTheSource) {
    CResBitmapSource source(m_mgr);
    TexBitmap out;
    ASSERT_TRUE(source.LoadBitmap("logo.bmp", out));
    EXPECT_EQ(out.width, 2);
    EXPECT_EQ(out.height, 1);
    EXPECT_FALSE(out.hasAlpha);
    // The file stores no alpha; the decoder fills it with 0xFF, so 0x102030 becomes 0xFF102030.
    EXPECT_EQ(out.pixels, (std::vector<uint32_t>{0xFF102030, 0xFFA0B0C0}));
    EXPECT_EQ(m_mgr.GetCachedCount(m_bmp), 1u);
    EXPECT_FALSE(source.LoadBitmap("missing.bmp", out));
    EXPECT_FALSE(source.LoadBitmap("nothing.tga", out));
    EXPECT_FALSE(source.LoadBitmap(nullptr, out));
}

TEST_F(BitmapSourceTest, TheTextureReaderUnloadsWhatNobodyHolds) {
    TexBitmap out;
    ASSERT_TRUE(LoadTextureBitmap(m_mgr, "texture\\logo.bmp", out));
    EXPECT_EQ(out.pixels.size(), 2u);
    EXPECT_EQ(m_mgr.GetCachedCount(m_bmp), 0u);

    CRes* held = m_mgr.Get("logo.bmp");
    ASSERT_NE(held, nullptr);
    // The lock marks the picture as held. Without it the next load would unload the picture, as
    // the count of 0 above shows.
    held->Lock();
    ASSERT_TRUE(LoadTextureBitmap(m_mgr, "logo.bmp", out));
    EXPECT_EQ(m_mgr.Get("logo.bmp"), held);  // still there for its holder
    held->Unlock();
    EXPECT_FALSE(LoadTextureBitmap(m_mgr, "missing.bmp", out));
}

TEST_F(BitmapSourceTest, OnlyPicturesAreTaken) {
    // An emblem is a resource of another kind: never read as a picture.
    const std::vector<uint8_t> emblem = bitmaps::WriteEbm(bitmaps::WriteBmp24({24, 24, std::vector<uint32_t>(576)}));
    ASSERT_TRUE(m_dir.Write("_tmpEmblem/guild.ebm", std::string(emblem.begin(), emblem.end())));
    // Proves that the emblem itself loads, so the refusal below is due to its kind and not to a
    // missing file. Its registered folder steps out of data, hence _tmpEmblem beside it.
    ASSERT_NE(dynamic_cast<CEmblemRes*>(m_mgr.Get("guild.ebm")), nullptr);
    TexBitmap out;
    EXPECT_FALSE(CResBitmapSource(m_mgr).LoadBitmap("guild.ebm", out));
}

} // namespace
