// Finds the sub-texel offset at which a bilinear-filtered texture reproduces
// its texels exactly on screen pixels: every 4 x 4 screen cell draws the
// same 4 x 4 pattern at another candidate offset, and the cleanest cell wins.
#include "render/device.h"
#include "render/texel_offset_memory.h"
#include "render/texture.h"

#include <string>
#include <vector>

namespace {

// Row by row: black, black, white, white / ... / white, white, black, black.
constexpr bool kPatternWhite[16] = {false, false, true, true, false, false, true, true,
                                    true, true, false, false, true, true, false, false};

} // namespace

// The key a measured offset is remembered under: a change of device name, size or colour depth
// asks for another entry.
std::string C3dDevice::DisplayDescription() const {
    return std::string(m_gpu ? m_gpu->Name() : "") + " | " + std::to_string(m_width) + "x" + std::to_string(m_height) +
           "x" + std::to_string(m_displayBits);
}

// Tries all 65536 pairs of U and V offsets in steps of 1/256 texel, as many per pass as the screen
// has cells: 800 x 600 gives 200 x 150 = 30000, so three passes. A measurement draws over the
// screen and leaves the render states changed.
bool C3dDevice::CalibrateTexelOffset() {
    if (!m_gpu) return false;
    const int columns = m_width / 4, rows = m_height / 4;
    // With no cells the loop below would step by 0 and never end.
    if (columns <= 0 || rows <= 0) return false;
    const int cells = columns * rows;

    // The states a measurement leaves, with the offset it found before.
    const std::string display = DisplayDescription();
    int remembered = 0;
    // The value holds U in its low byte and V in its high byte, so anything outside 0 to 0xFFFF is
    // ignored and measured anew.
    if (m_texelOffsetMemory && m_texelOffsetMemory->Recall(display, remembered) && remembered >= 0 &&
        remembered <= 0xFFFF) {
        m_state.alphaTest = false;
        m_state.blend = false;
        m_state.depthTest = false;
        m_state.stage[0].minFilter = m_state.stage[0].magFilter = platform::TexFilter::Linear;
        // 0x8040 gives U = 64 / 256 = 0.25 and V = 128 / 256 = 0.5.
        g_texelOffsetU = static_cast<float>(remembered & 255) / 256.0f;
        g_texelOffsetV = static_cast<float>(remembered >> 8) / 256.0f;
        return true;
    }

    CTexture texture(4, 4, kPixelArgb1555);
    uint32_t pattern[16];
    for (int i = 0; i < 16; ++i) pattern[i] = kPatternWhite[i] ? 0xFFFFFFFF : 0x00000000;
    texture.Update(0, 0, 4, 4, pattern, false, 0);
    const float texW = static_cast<float>(texture.m_width), texH = static_cast<float>(texture.m_height);

    m_state.alphaTest = false;
    m_state.blend = false;
    m_state.depthTest = false;
    m_state.stage[0].minFilter = m_state.stage[0].magFilter = platform::TexFilter::Linear;
    BindTexture(0, &texture);

    std::vector<uint32_t> pixels(static_cast<size_t>(m_width) * m_height);
    std::vector<platform::ScreenVertex> quad(4);
    int bestScore = -1024;
    // Half a texel both ways, kept when no cell passes the limits below.
    int best = 0x8080;
    bool ok = true;
    for (int start = 0; start <= 0xFFFF && ok; start += cells) {
        m_gpu->Clear(true, 0, true, 1.0f);
        if (!m_gpu->BeginScene()) {
            ok = false;
            break;
        }
        for (int i = 0; i < cells && start + i <= 0xFFFF; ++i) {
            const int candidate = start + i;
            const float u = static_cast<float>(candidate & 255) / 256.0f;
            const float v = static_cast<float>(candidate >> 8) / 256.0f;
            const float x = static_cast<float>((i % columns) * 4), y = static_cast<float>((i / columns) * 4);
            // Four texels span four pixels, so the candidate only shifts where in a texel each
            // pixel samples.
            const float u0 = u / texW, v0 = v / texH, u1 = (u + 4) / texW, v1 = (v + 4) / texH;
            quad[0] = {x, y, 0.00001f, 0.99999f, 0xFFFFFFFF, 0xFFFFFFFF, u0, v0};
            quad[1] = {x + 4, y, 0.00001f, 0.99999f, 0xFFFFFFFF, 0xFFFFFFFF, u1, v0};
            quad[2] = {x, y + 4, 0.00001f, 0.99999f, 0xFFFFFFFF, 0xFFFFFFFF, u0, v1};
            quad[3] = {x + 4, y + 4, 0.00001f, 0.99999f, 0xFFFFFFFF, 0xFFFFFFFF, u1, v1};
            m_gpu->Draw(m_state, platform::PrimitiveType::TriangleStrip, quad.data(), 4, nullptr, 0);
        }
        m_gpu->EndScene();
        if (!m_gpu->ReadPixels(0, 0, m_width, m_height, pixels.data(), m_width)) {
            ok = false;
            break;
        }
        for (int i = 0; i < cells && start + i <= 0xFFFF; ++i) {
            const int cx = (i % columns) * 4, cy = (i / columns) * 4;
            int on = 0, off = 0;
            for (int p = 0; p < 16; ++p) {
                const uint32_t px = pixels[static_cast<size_t>(cy + p / 4) * m_width + cx + p % 4];
                // Each channel is brought back to 8-bit scale: a 5-bit 31 with a loss of 3 counts
                // as 248.
                const int r = static_cast<int>((px & m_maskR) >> m_shiftR << m_lossR);
                const int g = static_cast<int>((px & m_maskG) >> m_shiftG << m_lossG);
                const int b = static_cast<int>((px & m_maskB) >> m_shiftB << m_lossB);
                (kPatternWhite[p] ? on : off) += r + g + b;
            }
            // Eight pixels of three channels add up on each side, so the limits mean an average of
            // at least 240 for white and at most 16 for black. On equal scores the earlier
            // candidate stays.
            if (on >= 5760 && off <= 384 && on - off > bestScore) {
                bestScore = on - off;
                best = start + i;
            }
        }
    }
    // The texture is a local, so it is unbound before it goes; the loop breaks on failure instead
    // of returning so that this still runs.
    BindTexture(0, nullptr);
    // A failed pass leaves the offsets as they were and remembers nothing.
    if (!ok) return false;
    g_texelOffsetU = static_cast<float>(best & 255) / 256.0f;
    g_texelOffsetV = static_cast<float>(best >> 8) / 256.0f;
    if (m_texelOffsetMemory) m_texelOffsetMemory->Remember(display, best);
    m_state.stage[0].minFilter = m_state.stage[0].magFilter = platform::TexFilter::Linear;
    return true;
}
