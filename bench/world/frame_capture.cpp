/*
 * Passes GPU calls to the real device first and then mirrors what a replay needs of them on the
 * CPU. Texture creation, uploads and deletion are mirrored whether or not a capture is running,
 * because a captured draw may use a texture that was filled long before. While capturing, both
 * draw calls end in one path that turns them into plain triangles, copies the textures they use
 * and appends to the current run of equal state.
 */
#include "frame_capture.h"

#include "platform/gl/texel_expand.h"
#include "render/device.h"

namespace worldbench {

using namespace platform;

TextureHandle CapturingGpu::CreateTexture(int width, int height, TexFormat format, int levels)
{
    const TextureHandle handle = m_real->CreateTexture(width, height, format, levels);
    if (handle) {
        // The copy starts as zeroed texels of four bytes each, so texels that no upload reaches
        // still have a defined value. A null handle gets no entry.
        Storage& s = m_textures[handle];
        s.format = format;
        s.texture.width = width;
        s.texture.height = height;
        s.texture.keyed = format == TexFormat::Rgb565Keyed;
        s.texture.mipmaps = levels > 1;
        s.texture.rgba.assign(size_t(width) * size_t(height) * 4, 0);
    }
    return handle;
}

void CapturingGpu::UploadTexture(TextureHandle texture, const TexRect& rect, const void* texels, int pitchBytes)
{
    m_real->UploadTexture(texture, rect, texels, pitchBytes);
    auto found = m_textures.find(texture);
    if (found == m_textures.end()) return;
    CapturedTexture& t = found->second.texture;
    // The loops below write at the rectangle's offsets with no other bounds check, so a rectangle
    // that fails here is left out of the copy. The real GPU has had the call by then.
    if (!rect.Inside(t.width, t.height)) return;
    const int bytes = BytesPerTexel(found->second.format);
    for (int y = 0; y < rect.h; ++y)
        for (int x = 0; x < rect.w; ++x) {
            const auto* src = static_cast<const uint8_t*>(texels) + size_t(y) * size_t(pitchBytes) + size_t(x * bytes);
            uint8_t* dst = &t.rgba[(size_t(rect.y + y) * size_t(t.width) + size_t(rect.x + x)) * 4];
            ExpandTexel(found->second.format, src, dst);
        }
}

void CapturingGpu::DeleteTexture(TextureHandle texture)
{
    m_real->DeleteTexture(texture);
    m_textures.erase(texture);
}

void CapturingGpu::Draw(const DrawState& state, PrimitiveType type, const ScreenVertex* vertices, int vertexCount,
                        const uint16_t* indices, int indexCount)
{
    m_real->Draw(state, type, vertices, vertexCount, indices, indexCount);
    if (!m_capturing) return;
    std::vector<ScreenVertex2> wide(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const ScreenVertex& v = vertices[i];
        // The single coordinate pair is repeated as the second set, so both kinds of draw share
        // one vertex layout.
        wide[size_t(i)] = {v.x, v.y, v.z, v.rhw, v.diffuse, v.specular, v.u, v.v, v.u, v.v};
    }
    Capture(state, type, wide, indices, indexCount);
}

void CapturingGpu::Draw2(const DrawState& state, PrimitiveType type, const ScreenVertex2* vertices, int vertexCount,
                         const uint16_t* indices, int indexCount)
{
    m_real->Draw2(state, type, vertices, vertexCount, indices, indexCount);
    if (!m_capturing) return;
    Capture(state, type, std::vector<ScreenVertex2>(vertices, vertices + vertexCount), indices, indexCount);
}

// Lists, strips and fans become plain triangle lists.
void CapturingGpu::Capture(const DrawState& state, PrimitiveType type, const std::vector<ScreenVertex2>& vertices,
                           const uint16_t* indices, int indexCount)
{
    std::vector<uint32_t> order;
    if (indices) order.assign(indices, indices + indexCount);
    else
        for (uint32_t i = 0; i < vertices.size(); ++i) order.push_back(i);
    std::vector<uint32_t> triangles;
    for (size_t i = 2; i < order.size(); ++i) {
        if (type == PrimitiveType::TriangleList) {
            // Every third entry closes a triangle: i = 5 takes entries 3, 4 and 5. Leftover
            // entries at the end make none.
            if (i % 3 == 2) triangles.insert(triangles.end(), {order[i - 2], order[i - 1], order[i]});
        } else if (type == PrimitiveType::TriangleStrip) {
            // Odd triangles swap their first two corners to keep the winding, or culling would
            // drop half the strip: 0 1 2, then 2 1 3, then 2 3 4.
            if (i % 2 == 0) triangles.insert(triangles.end(), {order[i - 2], order[i - 1], order[i]});
            else triangles.insert(triangles.end(), {order[i - 1], order[i - 2], order[i]});
        } else if (type == PrimitiveType::TriangleFan) {
            triangles.insert(triangles.end(), {order[0], order[i - 1], order[i]});
        }
    }
    ++m_frame.draws;
    for (int stage = 0; stage < 2; ++stage) {
        auto found = m_textures.find(state.texture[stage]);
        // Copied again on each draw, so the frame holds the texels as of the last captured draw
        // that used the handle and keeps them after DeleteTexture.
        if (found != m_textures.end()) m_frame.textures[found->first] = found->second.texture;
    }
    // Only neighbouring draws are joined; merging across a different state would change the
    // drawing order.
    if (m_frame.runs.empty() || !(m_frame.runs.back().state == state))
        m_frame.runs.push_back({state, int(m_frame.vertices.size()), 0});
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        // An index past the vertices drops its whole triangle, so the list stays a multiple of
        // three.
        if (triangles[t] >= vertices.size() || triangles[t + 1] >= vertices.size() ||
            triangles[t + 2] >= vertices.size())
            continue;
        for (size_t k = 0; k < 3; ++k) m_frame.vertices.push_back(vertices[triangles[t + k]]);
    }
    m_frame.runs.back().vertexCount = int(m_frame.vertices.size()) - m_frame.runs.back().firstVertex;
}

CapturingGpu* CreateCapturingDevice(Window& window, std::string* error)
{
    auto real = CreateGlGpu(window, error);
    if (!real) return nullptr;
    auto capturing = std::make_unique<CapturingGpu>(std::move(real));
    CapturingGpu* gpu = capturing.get();
    // Ownership moves with this call, so the pointer returned below is borrowed and the caller
    // must not delete it.
    if (g_3dDevice->CreateWithGpu(std::move(capturing), kDeviceBackBuffer) != kDevOk) {
        if (error) *error = "device";
        return nullptr;
    }
    return gpu;
}

} // namespace worldbench
