/*
 * Appends a Call to m_calls for each scene, clear, draw, present and texture call that gets
 * through, so a test can walk the log in the order things happened. Textures live beside the log
 * in a map by handle, with their level 0 bytes, while m_pixels stands for the target. Draws are
 * logged but never reach m_pixels, so ReadPixels sees just what Clear and WritePixels put there.
 * ReadPixels and WritePixels themselves leave no log entry.
 */
#include "platform/gl/recording_gpu.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

RecordingGpu::Call MakeCall(RecordingGpu::CallKind kind) {
    RecordingGpu::Call c;
    c.kind = kind;
    return c;
}

} // namespace

RecordingGpu::RecordingGpu(int width, int height)
    : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width) * height, 0) {}

TextureHandle RecordingGpu::CreateTexture(int width, int height, TexFormat format, int levels) {
    // Handles count up from 1 and are not reused after DeleteTexture, so a handle in the log names
    // one texture throughout.
    const TextureHandle t = m_nextTexture++;
    TextureInfo& info = m_textures[t];
    info.width = width;
    info.height = height;
    info.format = format;
    info.levels = levels;
    // Negative sizes count as 0 and give an empty buffer. Only level 0 gets storage, whatever
    // `levels` says: 4 x 2 texels of a 2-byte format take 16 bytes.
    info.texels.assign(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0) * BytesPerTexel(format), 0);
    Call c = MakeCall(CallKind::CreateTexture);
    c.texture = t;
    m_calls.push_back(std::move(c));
    return t;
}

void RecordingGpu::UploadTexture(TextureHandle texture, const TexRect& rect, const void* texels, int pitchBytes) {
    auto it = m_textures.find(texture);
    // An unknown handle, null texels or a rectangle outside the texture returns before anything is
    // logged, so an Upload entry means the bytes were stored.
    if (it == m_textures.end() || !texels) return;
    TextureInfo& info = it->second;
    if (!rect.Inside(info.width, info.height)) return;
    const size_t bpp = static_cast<size_t>(BytesPerTexel(info.format));
    const size_t row = static_cast<size_t>(info.width) * bpp;
    // Rows are copied singly because the source advances by pitchBytes and the store by its own
    // width. With 2-byte texels, width 8 and a rectangle at (2, 1), the first byte lands at 16 * 1
    // + 2 * 2 = 20.
    for (int y = 0; y < rect.h; ++y)
        std::memcpy(info.texels.data() + row * (rect.y + y) + bpp * rect.x,
                    static_cast<const uint8_t*>(texels) + size_t(pitchBytes) * y, bpp * rect.w);
    ++info.uploads;
    Call c = MakeCall(CallKind::Upload);
    c.texture = texture;
    c.rect = rect;
    m_calls.push_back(std::move(c));
}

void RecordingGpu::DeleteTexture(TextureHandle texture) {
    m_textures.erase(texture);
    Call c = MakeCall(CallKind::DeleteTexture);
    c.texture = texture;
    m_calls.push_back(std::move(c));
}

const RecordingGpu::TextureInfo* RecordingGpu::Texture(TextureHandle t) const {
    auto it = m_textures.find(t);
    return it == m_textures.end() ? nullptr : &it->second;
}

bool RecordingGpu::BeginScene() {
    // The Begin entry is logged even when m_failBeginScene makes the call fail.
    m_calls.push_back(MakeCall(CallKind::Begin));
    return !m_failBeginScene;
}

void RecordingGpu::EndScene() { m_calls.push_back(MakeCall(CallKind::End)); }

void RecordingGpu::Clear(bool color, uint32_t argb, bool depth, float z) {
    Call c = MakeCall(CallKind::Clear);
    c.clearColor = color;
    c.clearDepth = depth;
    c.color = argb;
    c.z = z;
    m_calls.push_back(std::move(c));
    if (color)
        for (auto& p : m_pixels) p = argb;
}

void RecordingGpu::Draw(const DrawState& state, PrimitiveType type, const ScreenVertex* vertices,
                        int vertexCount, const uint16_t* indices, int indexCount) {
    Call c = MakeCall(CallKind::Draw);
    c.state = state;
    c.type = type;
    c.vertexSource = vertices;
    // The vertices are copied because the caller may reuse its buffer after the call; vertexSource
    // keeps the bare address and is not read through here.
    c.vertices.assign(vertices, vertices + vertexCount);
    if (indices) c.indices.assign(indices, indices + indexCount);
    m_calls.push_back(std::move(c));
}

void RecordingGpu::Draw2(const DrawState& state, PrimitiveType type, const ScreenVertex2* vertices,
                         int vertexCount, const uint16_t* indices, int indexCount) {
    Call c = MakeCall(CallKind::Draw);
    c.state = state;
    c.type = type;
    c.twoTextureSets = true;
    c.vertexSource = vertices;
    for (int i = 0; i < vertexCount; ++i) {
        const ScreenVertex2& s = vertices[i];
        c.vertices.push_back({s.x, s.y, s.z, s.rhw, s.diffuse, s.specular, s.u0, s.v0});
    }
    if (indices) c.indices.assign(indices, indices + indexCount);
    m_calls.push_back(std::move(c));
}

bool RecordingGpu::ReadPixels(int x, int y, int w, int h, uint32_t* out, int pitch) {
    // A rectangle that sticks out is refused whole and `out` stays untouched, whereas WritePixels
    // clips pixel by pixel.
    if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > m_width || y + h > m_height) return false;
    for (int r = 0; r < h; ++r)
        std::memcpy(out + size_t(pitch) * r, &m_pixels[size_t(y + r) * m_width + x], size_t(w) * 4);
    return true;
}

void RecordingGpu::WritePixels(int x, int y, int w, int h, const uint32_t* pixels, int pitch, bool skipMagenta) {
    for (int r = 0; r < h; ++r) {
        if (y + r < 0 || y + r >= m_height) continue;
        for (int c = 0; c < w; ++c) {
            if (x + c < 0 || x + c >= m_width) continue;
            const uint32_t p = pixels[size_t(pitch) * r + c];
            // The mask drops alpha from the comparison, so 0x00FF00FF and 0xFFFF00FF are both
            // skipped.
            if (skipMagenta && (p & 0xFFFFFF) == 0xFF00FF) continue;
            m_pixels[size_t(y + r) * m_width + x + c] = p;
        }
    }
}

bool RecordingGpu::Present() {
    m_calls.push_back(MakeCall(CallKind::Present));
    return true;
}

std::vector<const RecordingGpu::Call*> RecordingGpu::Draws() const {
    // The pointers lead into m_calls, so they go stale once another call is recorded or the log is
    // cleared.
    std::vector<const Call*> out;
    for (const Call& c : m_calls)
        if (c.kind == CallKind::Draw) out.push_back(&c);
    return out;
}

} // namespace platform
