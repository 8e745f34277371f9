#pragma once
// Opens the real device over an SDL window with an OpenGL 3.3 core context
// (offscreen EGL, or X11 under the private Xvfb) for pixel tests.
#include "platform/window/window.h"
#include "render/device.h"
#include "render/reader_textures.h"
#include "render/render_system.h"
#include "render/renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// True when a read-back pixel (0xAARRGGBB) is within `tolerance` of the
// colour on each channel.
inline bool Near(uint32_t pixel, int r, int g, int b, int tolerance = 10) {
    return std::abs(static_cast<int>(pixel >> 16 & 255) - r) <= tolerance &&
           std::abs(static_cast<int>(pixel >> 8 & 255) - g) <= tolerance &&
           std::abs(static_cast<int>(pixel & 255) - b) <= tolerance;
}

// Near, with the colour written 0xRRGGBB.
inline bool NearRgb(uint32_t pixel, uint32_t rgb, int tolerance = 12) {
    return Near(pixel, static_cast<int>(rgb >> 16 & 255), static_cast<int>(rgb >> 8 & 255), static_cast<int>(rgb & 255),
                tolerance);
}

// The device is opened once per suite: opening runs the texel calibration.
class GlDeviceTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 128;
    static constexpr int kHeight = 128;

    static void SetUpTestSuite() {
        std::string error;
        s_backend = platform::CreateSdlBackend(&error);
        if (!s_backend) {
            s_error = error;
            return;
        }
        platform::WindowConfig cfg;
        cfg.width = kWidth;
        cfg.height = kHeight;
        cfg.openGL = true;
        s_window = s_backend->CreateWindow(cfg, &error);
        if (!s_window) {
            s_error = error;
            return;
        }
        s_render = std::make_unique<RenderSystem>();
        shell::Install<IReaderTextures>(&TexMgrReaderTextures());  // the readers' textures go to its cache
        const int32_t hr = g_3dDevice->Create(s_window.get(), nullptr, "opengl", nullptr, kDeviceBackBuffer | kDeviceStartup);
        if (hr != kDevOk) {
            s_error = "device creation failed";
            return;
        }
        s_renderer = s_render->CreateRenderer();
    }

    static void TearDownTestSuite() {
        shell::Install<IReaderTextures>(nullptr);
        s_render.reset();  // texture cache, renderer, device
        s_renderer = nullptr;
        // The window and backend stay open until the process ends: closing
        // them unloads the GL driver, and the leak report could then no
        // longer name the driver libraries its suppressions match.
        s_keptWindow = s_window.release();
        s_keptBackend = s_backend.release();
    }

    void SetUp() override {
        ASSERT_NE(s_renderer, nullptr) << s_error;
        m_renderer = s_renderer;
    }

    void TearDown() override {
        // Leave the shared device as the next test expects to find it.
        m_renderer->ClearRenderList();
        m_renderer->SetFog(0);
        m_renderer->FlushRenderList();
    }

    static std::vector<uint32_t> ReadBack() {
        std::vector<uint32_t> px(static_cast<size_t>(kWidth) * kHeight);
        EXPECT_TRUE(g_3dDevice->Gpu()->ReadPixels(0, 0, kWidth, kHeight, px.data(), kWidth));
        return px;
    }
    static uint32_t At(const std::vector<uint32_t>& px, int x, int y) { return px[static_cast<size_t>(y) * kWidth + x] & 0xFFFFFF; }

    static inline std::unique_ptr<platform::Backend> s_backend;
    static inline std::unique_ptr<platform::Window> s_window;
    static inline std::unique_ptr<RenderSystem> s_render;
    static inline CRenderer* s_renderer = nullptr;
    static inline std::string s_error;
    static inline platform::Window* s_keptWindow = nullptr;
    static inline platform::Backend* s_keptBackend = nullptr;
    CRenderer* m_renderer = nullptr;
};

// The fixture's device for test classes with another base (a game-mode
// fixture): opened on the first Open() of a file's suite, closed by Close().
struct GlDevice : GlDeviceTest {
    static constexpr int kWidth = GlDeviceTest::kWidth, kHeight = GlDeviceTest::kHeight;
    static void Open() {
        if (!s_renderer) SetUpTestSuite();
    }
    static void Close() { TearDownTestSuite(); }
    static CRenderer* Renderer() { return s_renderer; }
    static const std::string& Error() { return s_error; }
    using GlDeviceTest::At;
    using GlDeviceTest::ReadBack;
};
