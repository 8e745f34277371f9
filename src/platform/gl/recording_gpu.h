#pragma once
// A GPU that draws nothing and records every call, for unit tests of the
// render lists: which draws happened, in which order, with which state.
// Its render target is a plain pixel array that Clear and WritePixels fill.
#include "platform/gl/gpu.h"

#include <map>
#include <vector>

namespace platform {

class RecordingGpu final : public Gpu {
public:
    enum class CallKind : uint8_t { Begin, End, Clear, Draw, Present, CreateTexture, Upload, DeleteTexture };

    struct Call {
        CallKind kind = CallKind::Begin;
        // Draw
        DrawState state;
        PrimitiveType type = PrimitiveType::TriangleList;
        bool twoTextureSets = false;
        const void* vertexSource = nullptr;  // the caller's pointer as passed
        std::vector<ScreenVertex> vertices;  // copies (stage-0 coordinates for Draw2)
        std::vector<uint16_t> indices;
        // Clear
        bool clearColor = false, clearDepth = false;
        uint32_t color = 0;
        float z = 0;
        // Textures
        TextureHandle texture = 0;
        TexRect rect;  // Upload: the texels sent
    };

    RecordingGpu(int width, int height);

    const char* Name() const override { return "recording"; }
    GpuCaps Caps() const override { return m_caps; }
    int Width() const override { return m_width; }
    int Height() const override { return m_height; }

    TextureHandle CreateTexture(int width, int height, TexFormat format, int levels) override;
    void UploadTexture(TextureHandle texture, const TexRect& rect, const void* texels, int pitchBytes) override;
    void DeleteTexture(TextureHandle texture) override;

    bool BeginScene() override;
    void EndScene() override;
    void Clear(bool color, uint32_t argb, bool depth, float z) override;
    void Draw(const DrawState& state, PrimitiveType type, const ScreenVertex* vertices, int vertexCount,
              const uint16_t* indices, int indexCount) override;
    void Draw2(const DrawState& state, PrimitiveType type, const ScreenVertex2* vertices, int vertexCount,
               const uint16_t* indices, int indexCount) override;
    bool ReadPixels(int x, int y, int w, int h, uint32_t* out, int pitch) override;
    void WritePixels(int x, int y, int w, int h, const uint32_t* pixels, int pitch, bool skipMagenta) override;
    bool Present() override;
    void Finish() override {}

    // Only the draws, in order.
    std::vector<const Call*> Draws() const;
    void ClearLog() { m_calls.clear(); }

    struct TextureInfo {
        int width = 0, height = 0;
        TexFormat format = TexFormat::Argb8888;
        int levels = 1;
        int uploads = 0;
        std::vector<uint8_t> texels;  // level 0 as uploaded so far, tightly packed
    };
    const TextureInfo* Texture(TextureHandle t) const;
    size_t LiveTextures() const { return m_textures.size(); }

    std::vector<Call> m_calls;
    GpuCaps m_caps;
    bool m_failBeginScene = false;

private:
    int m_width, m_height;
    std::vector<uint32_t> m_pixels;
    std::map<TextureHandle, TextureInfo> m_textures;
    TextureHandle m_nextTexture = 1;
};

} // namespace platform
