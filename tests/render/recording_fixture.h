#pragma once
// The device and renderer over the recording GPU: every draw is logged with
// the state it was made with.
#include "platform/gl/recording_gpu.h"
#include "render/device.h"
#include "render/reader_textures.h"
#include "render/render_system.h"
#include "render/renderer.h"

#include <gtest/gtest.h>

class RecordingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_render = std::make_unique<RenderSystem>();
        shell::Install<IReaderTextures>(&TexMgrReaderTextures());  // the readers' textures go to its cache
        auto gpu = std::make_unique<platform::RecordingGpu>(256, 256);
        s_gpu = gpu.get();
        ASSERT_EQ(g_3dDevice->CreateWithGpu(std::move(gpu), kDeviceBackBuffer), kDevOk);
        s_renderer = s_render->CreateRenderer();
    }
    static void TearDownTestSuite() {
        shell::Install<IReaderTextures>(nullptr);
        s_render.reset();  // texture cache, renderer, device
        s_renderer = nullptr;
        s_gpu = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(s_renderer, nullptr);
        r = s_renderer;
        gpu = s_gpu;
        r->ClearRenderList();
        r->m_lightmapOption = nullptr;
        r->m_boundTexture0 = r->m_boundTexture1 = nullptr;
        gpu->ClearLog();
        gpu->m_failBeginScene = false;
    }

    static inline std::unique_ptr<RenderSystem> s_render;
    static inline platform::RecordingGpu* s_gpu = nullptr;
    static inline CRenderer* s_renderer = nullptr;
    CRenderer* r = nullptr;
    platform::RecordingGpu* gpu = nullptr;
};
