// The device opens in a real window (under the private X server), draws and
// presents frames; and refuses to open without what it needs.
#include "platform/window/window.h"
#include "render/device.h"
#include "render/render_system.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"

#include <gtest/gtest.h>

namespace {

TEST(DeviceWindow, RefusesMissingWindowDeviceOrMode) {
    C3dDevice device;
    // The third argument is filled in here, so the missing window alone is enough for a refusal.
    EXPECT_EQ(device.Create(nullptr, nullptr, "opengl", nullptr, kDeviceBackBuffer), kDevErrInvalidArg);
    EXPECT_FALSE(device.IsOpen());
    EXPECT_EQ(device.Present(false), kDevErrNoPrimary);
}

TEST(DeviceWindow, OpensInAWindowAndPresentsFrames) {
    std::string error;
    auto backend = platform::CreateSdlBackend(&error);
    ASSERT_TRUE(backend) << error;
    platform::WindowConfig cfg;
    cfg.width = 160;
    cfg.height = 120;
    auto window = backend->CreateWindow(cfg, &error);
    ASSERT_TRUE(window) << error;

    // Must come before any use of g_3dDevice: nothing else in this test sets the global up, and
    // Shutdown below nulls it again.
    RenderSystem render;
    EXPECT_EQ(g_3dDevice->Create(window.get(), nullptr, nullptr, nullptr, kDeviceBackBuffer), kDevErrInvalidArg);
    DisplayMode* noMode = nullptr;
    // Full screen needs a mode. The same null mode is accepted below, where kDeviceFullScreen is
    // left out, and the refused attempts do not stop that later Create.
    EXPECT_EQ(g_3dDevice->Create(window.get(), nullptr, "opengl", noMode, kDeviceFullScreen | kDeviceBackBuffer),
              kDevErrInvalidArg);

    ASSERT_EQ(g_3dDevice->Create(window.get(), nullptr, "opengl", nullptr, kDeviceBackBuffer | kDeviceStartup), kDevOk);
    EXPECT_EQ(g_3dDevice->m_width, 160);
    EXPECT_EQ(g_3dDevice->m_height, 120);
    CRenderer* renderer = render.CreateRenderer();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(g_renderer, renderer);
    EXPECT_EQ(renderer->m_width, 160);
    // The clip limit is 800 although the window is 160 wide, so it does not follow the window's
    // width.
    EXPECT_FLOAT_EQ(renderer->m_clipRight, 800.0f);

    for (int frame = 0; frame < 3; ++frame) {
        // The frame number goes into the blue byte, giving 0, 40 and 80, so the last background is
        // 0x000050 and cannot pass for the yellow quad read back below.
        renderer->m_backgroundColor = 0xFF000000u | static_cast<uint32_t>(frame * 40);
        renderer->ClearToBackground();
        CRenderQuad* q = renderer->AllocRenderQuad();
        q->SetScreenQuad(10, 10, 20, 20, 0xFFFFFF00, 0, 0, 1, 1);
        q->m_texture = nullptr;
        renderer->AddRenderPrim(q, kRenderLate | kRenderBlended);
        ASSERT_TRUE(renderer->DrawScene());
        renderer->Flip(false);
        platform::Event e;
        // Empties the event queue each frame; the events themselves do not matter here.
        while (window->PollEvent(e)) {
        }
    }
    EXPECT_EQ(renderer->m_frameCount, 3u);
    uint32_t px[2];
    // Pixels (15,15) and (16,15) lie well inside the quad that starts at (10,10), away from its
    // edges. The mask drops the alpha byte before comparing.
    ASSERT_TRUE(g_3dDevice->Gpu()->ReadPixels(15, 15, 2, 1, px, 2));
    EXPECT_EQ(px[0] & 0xFFFFFF, 0xFFFF00u);

    // Torn down explicitly while the window is still there.
    g_texMgr->GetTexture("white.bmp", false);
    render.Shutdown();
    EXPECT_EQ(g_renderer, nullptr);
    EXPECT_EQ(g_3dDevice, nullptr);
    EXPECT_EQ(g_texMgr, nullptr);
    // As in the pixel tests: the window outlives the leak check.
    static platform::Window* kept = window.release();
    // release() gives up ownership, and the static pointers keep both objects reachable until the
    // process ends.
    static platform::Backend* keptBackend = backend.release();
    (void)kept;
    (void)keptBackend;
}

} // namespace
