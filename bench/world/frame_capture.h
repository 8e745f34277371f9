#pragma once
// A GPU that passes every call on to the real one and, while capturing,
// keeps a copy of each draw (as a triangle list with both texture
// coordinate sets) and of every texture's level-0 texels, widened to
// 8-bit channels. The world-frame benchmark captures one frame with it and
// draws the copy by hand.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/gpu.h"

namespace platform {
class Window;
}

namespace worldbench {

struct CapturedTexture {
    int width = 0, height = 0;
    bool keyed = false;
    bool mipmaps = false;
    std::vector<uint8_t> rgba;  // R, G, B, A bytes, rows top first
};

// Consecutive draws with the same state, as one run of triangles.
struct CapturedRun {
    platform::DrawState state;
    int firstVertex = 0;
    int vertexCount = 0;
};

struct CapturedFrame {
    std::map<platform::TextureHandle, CapturedTexture> textures;
    std::vector<platform::ScreenVertex2> vertices;
    std::vector<CapturedRun> runs;
    int draws = 0;
};

class CapturingGpu final : public platform::Gpu {
public:
    explicit CapturingGpu(std::unique_ptr<platform::Gpu> real) : m_real(std::move(real)) {}

    void StartCapture() { m_capturing = true; }
    void StopCapture() { m_capturing = false; }
    const CapturedFrame& Frame() const { return m_frame; }

    const char* Name() const override { return m_real->Name(); }
    platform::GpuCaps Caps() const override { return m_real->Caps(); }
    int Width() const override { return m_real->Width(); }
    int Height() const override { return m_real->Height(); }
    platform::TextureHandle CreateTexture(int width, int height, platform::TexFormat format, int levels) override;
    void UploadTexture(platform::TextureHandle texture, const platform::TexRect& rect, const void* texels,
                       int pitchBytes) override;
    void DeleteTexture(platform::TextureHandle texture) override;
    bool BeginScene() override { return m_real->BeginScene(); }
    void EndScene() override { m_real->EndScene(); }
    void Clear(bool color, uint32_t argb, bool depth, float z) override { m_real->Clear(color, argb, depth, z); }
    void Draw(const platform::DrawState& state, platform::PrimitiveType type, const platform::ScreenVertex* vertices,
              int vertexCount, const uint16_t* indices, int indexCount) override;
    void Draw2(const platform::DrawState& state, platform::PrimitiveType type,
               const platform::ScreenVertex2* vertices, int vertexCount, const uint16_t* indices,
               int indexCount) override;
    bool ReadPixels(int x, int y, int w, int h, uint32_t* out, int pitch) override
    {
        return m_real->ReadPixels(x, y, w, h, out, pitch);
    }
    void WritePixels(int x, int y, int w, int h, const uint32_t* pixels, int pitch, bool skipMagenta) override
    {
        m_real->WritePixels(x, y, w, h, pixels, pitch, skipMagenta);
    }
    bool Present() override { return m_real->Present(); }
    void Finish() override { m_real->Finish(); }

private:
    struct Storage {
        platform::TexFormat format;
        CapturedTexture texture;
    };
    void Capture(const platform::DrawState& state, platform::PrimitiveType type,
                 const std::vector<platform::ScreenVertex2>& vertices, const uint16_t* indices, int indexCount);

    std::unique_ptr<platform::Gpu> m_real;
    bool m_capturing = false;
    std::map<platform::TextureHandle, Storage> m_textures;
    CapturedFrame m_frame;
};

// The client's device opened over the window's GPU behind a capturing one;
// null with `error` set when either fails.
CapturingGpu* CreateCapturingDevice(platform::Window& window, std::string* error);

} // namespace worldbench
