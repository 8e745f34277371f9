// The client's texture cache reads pictures through the resource manager's
// bitmap types: a BMP and a TGA from the data folder become textures, and
// their resources are not kept afterwards.
#include "bitmaps/bitmap_writer.h"
#include "files/file_mgr.h"
#include "files/res_mgr.h"
#include "files/temp_dir.h"
#include "platform/gl/recording_gpu.h"
#include "render/device.h"
#include "render/tex_mgr.h"
#include "app/adapters/shell/client_file_layer.h"
#include "app/adapters/shell/client_render.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(ClientTextures, PicturesComeThroughTheResourceManager) {
    ASSERT_TRUE(ClientResourceTypesRegistered());
    TempDir dir;
    GetFileMgr().Clear();
    GetFileMgr().SetBaseFolder(dir.Path());
    const std::vector<uint8_t> bmp = bitmaps::WriteBmp24({3, 2, std::vector<uint32_t>(6, 0x208040)});
    ASSERT_TRUE(dir.Write("data/texture/wall.bmp", std::string(bmp.begin(), bmp.end())));
    const std::vector<uint8_t> tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 32, 0, 1, 2, 3, 4};
    ASSERT_TRUE(dir.Write("data/texture/glow.tga", std::string(tga.begin(), tga.end())));
    {
        ClientRender render;
        ASSERT_EQ(g_3dDevice->CreateWithGpu(std::make_unique<platform::RecordingGpu>(64, 64), kDeviceBackBuffer),
                  kDevOk);
        CTexture* wall = g_texMgr->GetTexture("wall.bmp", false);
        ASSERT_NE(wall, &g_defaultTexture);
        EXPECT_EQ(wall->m_imageWidth, 3);
        EXPECT_EQ(wall->m_imageHeight, 2);
        EXPECT_EQ(wall->m_pixelKind, kPixelArgb1555);
        CTexture* glow = g_texMgr->GetTexture("glow.tga", false);
        EXPECT_EQ(glow->m_imageWidth, 1);
        EXPECT_EQ(glow->m_pixelKind, kPixelArgb4444);  // TGA pictures have alpha
        EXPECT_EQ(g_texMgr->GetTexture("missing.bmp", false)->m_imageWidth, 1);  // the blank texture
        EXPECT_EQ(GetResMgr()->GetCachedCount(GetResMgr()->GetTypeIndex("bmp")), 0u);
        render.DestroyRendererAndDevice();
    }
    GetFileMgr().SetBaseFolder("");
}

} // namespace
