// The render system owns the device, the renderer and the texture cache and
// tears them down in that reverse order, explicitly, leaving the global
// names null.
#include "platform/gl/recording_gpu.h"
#include "render/device.h"
#include "render/render_system.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Forwards to a recording GPU and notes, in a log that outlives it, when
// textures are deleted and what was still alive when the GPU itself went.
class WatchedGpu final : public platform::Gpu {
public:
    explicit WatchedGpu(std::vector<std::string>& log) : m_log(log) {}
    ~WatchedGpu() override {
        m_log.push_back(std::string("gpu gone; renderer ") + (g_renderer ? "alive" : "gone") + ", texture cache " +
                        (g_texMgr ? "alive" : "gone"));
    }
    const char* Name() const override { return m_inner.Name(); }
    platform::GpuCaps Caps() const override { return m_inner.Caps(); }
    int Width() const override { return m_inner.Width(); }
    int Height() const override { return m_inner.Height(); }
    platform::TextureHandle CreateTexture(int w, int h, platform::TexFormat f, int levels) override {
        return m_inner.CreateTexture(w, h, f, levels);
    }
    void UploadTexture(platform::TextureHandle t, const platform::TexRect& rect, const void* texels,
                       int pitch) override {
        m_inner.UploadTexture(t, rect, texels, pitch);
    }
    void DeleteTexture(platform::TextureHandle t) override {
        m_log.push_back("texture deleted");
        m_inner.DeleteTexture(t);
    }
    bool BeginScene() override { return m_inner.BeginScene(); }
    void EndScene() override { m_inner.EndScene(); }
    void Clear(bool c, uint32_t argb, bool d, float z) override { m_inner.Clear(c, argb, d, z); }
    void Draw(const platform::DrawState& s, platform::PrimitiveType t, const platform::ScreenVertex* v, int n,
              const uint16_t* i, int ni) override {
        m_inner.Draw(s, t, v, n, i, ni);
    }
    void Draw2(const platform::DrawState& s, platform::PrimitiveType t, const platform::ScreenVertex2* v, int n,
               const uint16_t* i, int ni) override {
        m_inner.Draw2(s, t, v, n, i, ni);
    }
    bool ReadPixels(int x, int y, int w, int h, uint32_t* out, int pitch) override {
        return m_inner.ReadPixels(x, y, w, h, out, pitch);
    }
    void WritePixels(int x, int y, int w, int h, const uint32_t* px, int pitch, bool skip) override {
        m_inner.WritePixels(x, y, w, h, px, pitch, skip);
    }
    bool Present() override { return m_inner.Present(); }
    void Finish() override { m_inner.Finish(); }

private:
    std::vector<std::string>& m_log;
    platform::RecordingGpu m_inner{64, 64};
};

TEST(RenderSystem, GlobalsPointIntoItAndShutDownGoesTexturesRendererDevice) {
    std::vector<std::string> log;
    {
        RenderSystem render;
        EXPECT_EQ(g_3dDevice, &render.Device());
        EXPECT_EQ(g_texMgr, &render.Textures());
        ASSERT_EQ(g_3dDevice->CreateWithGpu(std::make_unique<WatchedGpu>(log), kDeviceBackBuffer), kDevOk);
        CRenderer* renderer = render.CreateRenderer();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(g_renderer, renderer);
        log.clear();  // the calibration's own texture

        // A cached texture with a GPU copy.
        CTexture* texture = g_texMgr->GetTexture("missing.bmp", false);
        g_3dDevice->BindTexture(0, texture);
        ASSERT_NE(texture->m_gpuTexture, 0u);

        render.Shutdown();
        EXPECT_EQ(log, (std::vector<std::string>{"texture deleted", "gpu gone; renderer gone, texture cache gone"}));
        EXPECT_EQ(g_3dDevice, nullptr);
        EXPECT_EQ(g_renderer, nullptr);
        EXPECT_EQ(g_texMgr, nullptr);
        render.Shutdown();  // again: nothing left to do
    }
    EXPECT_EQ(log.size(), 2u);  // the destructor tears nothing down twice

    // A render system left to its destructor still goes in that order.
    log.clear();
    {
        RenderSystem render;
        ASSERT_EQ(g_3dDevice->CreateWithGpu(std::make_unique<WatchedGpu>(log), kDeviceBackBuffer), kDevOk);
        render.CreateRenderer();
        log.clear();
    }
    EXPECT_EQ(log, std::vector<std::string>{"gpu gone; renderer gone, texture cache gone"});
    EXPECT_EQ(g_3dDevice, nullptr);
}

TEST(RenderSystem, TexturesOutlivingItForgetTheirGpuCopies) {
    std::vector<std::string> log;
    auto loose = std::make_unique<CTexture>(4, 4, kPixelArgb8888);
    {
        RenderSystem render;
        ASSERT_EQ(g_3dDevice->CreateWithGpu(std::make_unique<WatchedGpu>(log), kDeviceBackBuffer), kDevOk);
        g_3dDevice->BindTexture(0, loose.get());
        ASSERT_NE(loose->m_gpuTexture, 0u);
    }
    loose.reset();  // no device any more: nothing to give back, no crash
    EXPECT_EQ(log, std::vector<std::string>{"gpu gone; renderer gone, texture cache gone"});
}

} // namespace
