/*
 * Renders in plain memory so that a test can read back what a known sampling shift does to a
 * textured quad. Textures are created and uploaded first and kept as four bytes per texel; Draw
 * then looks up the one bound to stage 0, filters it for each covered pixel and stores packed
 * colours that ReadPixels copies out. Of the draw state only that texture handle counts: blending,
 * depth and vertex colours have no effect. Coordinates are not clipped, so quads and read
 * rectangles must lie inside the target.
 */
#pragma once
// A GPU double that really samples: it fills screen-aligned quads (4-vertex
// triangle strips, top left first, bottom right last) with their bilinear
// filtered texture, taking each pixel's sample at its own centre shifted by
// a known amount. A texel-offset measurement over it must find that shift.
#include "platform/gl/gpu.h"
#include "platform/gl/texel_expand.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

class SamplingGpu final : public platform::Gpu {
public:
    // Pixel (px, py) is sampled at (px + shiftX, py + shiftY) in screen
    // coordinates, where pixel centres sit on whole numbers.
    SamplingGpu(int width, int height, float shiftX, float shiftY)
        : m_width(width), m_height(height), m_shiftX(shiftX), m_shiftY(shiftY),
          m_pixels(static_cast<size_t>(width) * height, 0) {}

    const char* Name() const override { return "sampling"; }
    platform::GpuCaps Caps() const override { return {}; }
    int Width() const override { return m_width; }
    int Height() const override { return m_height; }

    platform::TextureHandle CreateTexture(int width, int height, platform::TexFormat format, int) override {
        // Handles count up from 1, which leaves 0 free to mean no texture.
        const platform::TextureHandle h = m_next++;
        m_textures[h] = {width, height, format, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
        return h;
    }
    void UploadTexture(platform::TextureHandle texture, const platform::TexRect& rect, const void* texels,
                       int pitchBytes) override {
        // An unknown handle throws here, whereas Draw skips one silently.
        Texture& t = m_textures.at(texture);
        const int bpp = platform::BytesPerTexel(t.format);
        // The source starts at the rectangle's first texel, the target at its place in the
        // texture: in a texture 8 wide, a rectangle at (2, 1) begins at byte (1 * 8 + 2) * 4 = 40.
        for (int y = 0; y < rect.h; ++y)
            for (int x = 0; x < rect.w; ++x)
                platform::ExpandTexel(t.format, static_cast<const uint8_t*>(texels) + size_t(pitchBytes) * y + x * bpp,
                                      &t.rgba[(size_t(rect.y + y) * t.width + rect.x + x) * 4]);
    }
    void DeleteTexture(platform::TextureHandle texture) override { m_textures.erase(texture); }

    bool BeginScene() override { return true; }
    void EndScene() override {}
    void Clear(bool color, uint32_t argb, bool, float) override {
        if (color) std::fill(m_pixels.begin(), m_pixels.end(), argb);
    }
    void Draw(const platform::DrawState& state, platform::PrimitiveType type, const platform::ScreenVertex* v,
              int count, const uint16_t*, int) override {
        if (type != platform::PrimitiveType::TriangleStrip || count != 4) return;
        auto it = m_textures.find(state.texture[0]);
        if (it == m_textures.end()) return;
        const platform::ScreenVertex &a = v[0], &b = v[3];
        // Left and top edges are included, right and bottom are not: a quad from -0.5 to 3.5
        // covers pixels 0 to 3. A quad without width or height covers none, so the divisions below
        // cannot meet a zero.
        for (int py = static_cast<int>(std::ceil(a.y)); py < b.y; ++py)
            for (int px = static_cast<int>(std::ceil(a.x)); px < b.x; ++px) {
                // On that quad, with u from 0 to 1, pixel 1 gets 1.5 / 4 = 0.375 unshifted, the
                // centre of texel 1 of 4. A shift of 0.25 gives 0.4375, which mixes in a quarter
                // of texel 2.
                const float u = a.u + (px + m_shiftX - a.x) / (b.x - a.x) * (b.u - a.u);
                const float t = a.v + (py + m_shiftY - a.y) / (b.y - a.y) * (b.v - a.v);
                m_pixels[size_t(py) * m_width + px] = Bilinear(it->second, u, t);
            }
    }
    void Draw2(const platform::DrawState&, platform::PrimitiveType, const platform::ScreenVertex2*, int,
               const uint16_t*, int) override {}
    bool ReadPixels(int x, int y, int w, int h, uint32_t* out, int pitch) override {
        // The pitch counts pixels here, unlike the byte pitch of UploadTexture.
        for (int r = 0; r < h; ++r)
            std::memcpy(out + size_t(pitch) * r, &m_pixels[size_t(y + r) * m_width + x], size_t(w) * 4);
        return true;
    }
    void WritePixels(int, int, int, int, const uint32_t*, int, bool) override {}
    bool Present() override { return true; }
    void Finish() override {}

private:
    struct Texture {
        int width, height;
        platform::TexFormat format;
        std::vector<uint8_t> rgba;
    };

    // Clamped bilinear filtering; texel centres at half-texels.
    static uint32_t Bilinear(const Texture& t, float u, float v) {
        const float x = u * t.width - 0.5f, y = v * t.height - 0.5f;
        // Floor, not a cast, because x can be negative: u = 0 gives -0.5, which must split into
        // texel -1 and fraction 0.5.
        const float fx = x - std::floor(x), fy = y - std::floor(y);
        const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        auto at = [&](int tx, int ty, int channel) {
            // Texels outside repeat the edge, so -1 and 0 both read column 0 and the border colour
            // stays unmixed.
            tx = std::clamp(tx, 0, t.width - 1);
            ty = std::clamp(ty, 0, t.height - 1);
            return static_cast<float>(t.rgba[(size_t(ty) * t.width + tx) * 4 + channel]);
        };
        std::array<uint32_t, 3> rgb{};
        for (int c = 0; c < 3; ++c) {
            const float top = at(x0, y0, c) * (1 - fx) + at(x0 + 1, y0, c) * fx;
            const float bottom = at(x0, y0 + 1, c) * (1 - fx) + at(x0 + 1, y0 + 1, c) * fx;
            rgb[c] = static_cast<uint32_t>(std::lround(top * (1 - fy) + bottom * fy));
        }
        // The texture's own alpha is dropped; a drawn pixel is opaque.
        return 0xFF000000u | rgb[0] << 16 | rgb[1] << 8 | rgb[2];
    }

    int m_width, m_height;
    float m_shiftX, m_shiftY;
    std::vector<uint32_t> m_pixels;
    std::map<platform::TextureHandle, Texture> m_textures;
    platform::TextureHandle m_next = 1;
};
