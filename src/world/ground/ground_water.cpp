/*
 * Steps the water animation and queues one blended quad for each flooded tile. Each tick advances
 * a frame counter and a wave phase; drawing reads the phase to bend the quad and takes the texture
 * the tick selected. The parameters must be set before the first step, which divides by the
 * animation speed, and the scene and renderer before drawing.
 */
#include <algorithm>
#include <cstdio>

#include "render/tex_mgr.h"
#include "world/ground/ground_draw_common.h"
#include "world/ground/ground_mesh.h"
#include "world/ground/ground_scene.h"

using namespace ground_draw;

namespace {

constexpr int32_t kWaterFrames = 32;
constexpr uint32_t kWaterColor = 0x90FFFFFF;
constexpr int32_t kOpaqueWaterType = 4;

// The water texture of a type and frame: "<water folder>\water<type><frame, two digits>.jpg".
CTexture* WaterTexture(int32_t type, int32_t frame) {
    if (!g_texMgr) return nullptr;
    char name[64];
    std::snprintf(name, sizeof name, "\xbf\xf6\xc5\xcd\\water%d%02d.jpg", type, frame);
    return g_texMgr->GetTexture(name, false);
}

// Truncates, so 0.5 gives 127; the mask keeps a value from spilling into the neighbouring channel.
uint32_t ChannelByte(float value) { return uint32_t(int(255.0f * value)) & 0xFF; }

} // namespace

void C3dGround15::SetWaterParams(float level, int32_t type, int32_t animSpeed, int32_t wavePitch,
                                 int32_t waveSpeed, float waveHeight) {
    m_waterLevel = level;
    m_waterType = type;
    // A speed of 0 would divide by zero in UpdateWater.
    m_waterAnimSpeed = std::max(animSpeed, 1);
    m_wavePitch = wavePitch;
    m_waveSpeed = waveSpeed % 360;
    m_waveHeight = waveHeight;
}

void C3dGround15::UpdateWater() {
    // At speed 3 each frame lasts 3 ticks and the cycle 96. Testing with >= also catches a counter
    // left past the end when the speed was lowered.
    if (++m_waterFrame >= kWaterFrames * m_waterAnimSpeed) m_waterFrame = 0;
    const int32_t frame = m_waterFrame / m_waterAnimSpeed;
    m_waterTexture = WaterTexture(m_waterType, frame);
    // A type without a texture of its own falls back to its remainder: type 10 uses the images of
    // type 2.
    if (!m_waterTexture || m_waterTexture == &g_defaultTexture) m_waterTexture = WaterTexture(m_waterType % 8, frame);
    m_wavePhase += m_waveSpeed;
    if (m_wavePhase > 180) m_wavePhase -= 360;
}

CTexture* C3dGround15::GetWaterTexture() {
    // Before the first tick this advances the frame and phase by one step as well.
    if (!m_waterTexture) UpdateWater();
    return m_waterTexture;
}

// The tile must have a top, since its corners are read unchecked.
void C3dGround15::DrawWater(const C3dMatrix& view, C3dGroundTile& tile, int32_t x, int32_t z) {
    // Height of the diagonal d of the grid; corner (i, j) lies on i + j - 1.
    auto height = [this](int32_t d) {
        if (m_waveHeight == 0) return m_waterLevel;
        // In 64 bits: a large pitch from the world file must not overflow.
        const auto degrees = int32_t((int64_t(m_wavePitch) * d + m_wavePhase) % 360);
        return SinDeg(degrees) * m_waveHeight + m_waterLevel;
    };
    // Corners 1 and 2 share a diagonal, and neighbouring tiles compute equal heights at a common
    // corner, so the waves join without gaps. Tile (1, 2) uses diagonals 2, 3, 3 and 4.
    const float heights[4] = {height(x + z - 1), height(x + z), height(x + z), height(x + z + 1)};
    // The vertical axis points down: water shows where it lies above a corner.
    bool flooded = false;
    // One ground corner below the middle water height is enough to flood the tile.
    for (const C3dGroundVertex& v : tile.top->v) flooded = flooded || heights[1] < v.y;
    if (!flooded) return;

    CRenderer& renderer = *g_renderer;
    C3dVector points[4];
    for (int i = 0; i < 4; ++i) {
        tile.waterCorners[size_t(i)][1] = heights[i];
        const auto& c = tile.waterCorners[size_t(i)];
        points[i] = {c[0], heights[i], c[2]};
    }
    D3DTLVERTEX projected[4];
    ProjectQuad(renderer, view, points, false, projected);
    const D3DTLVERTEX &p0 = projected[0], &p1 = projected[1], &p2 = projected[2];
    // Compares the screen directions of edges 0-1 and 0-2. With p0 (0, 0), p1 (10, 0) and p2 (0,
    // -10) it is -100 < 0 and the quad is drawn; an edge-on quad is dropped too.
    if (!((p2.y - p0.y) * (p1.x - p0.x) < (p1.y - p0.y) * (p2.x - p0.x))) return;  // seen from below

    uint32_t color = kWaterColor;
    if (!m_scene->IsUserBlind() && m_waterType == kOpaqueWaterType) {
        const float* ambient = m_scene->AmbientColor();
        color = 0xFF000000 | ChannelByte(ambient[0]) << 16 | ChannelByte(ambient[1]) << 8 | ChannelByte(ambient[2]);
    }
    // One water texture spans 4 x 4 tiles.
    const float u = 0.25f * float(x % 4), v = 0.25f * float(z % 4);
    const float uv[4][2] = {{u, v}, {u + 0.25f, v}, {u, v + 0.25f}, {u + 0.25f, v + 0.25f}};

    CRenderQuad* quad = renderer.AllocRenderQuad();
    for (int i = 0; i < 4; ++i) {
        D3DTLVERTEX& out = quad->m_quadVertices[i];
        out.x = projected[i].x;
        out.y = projected[i].y;
        out.z = projected[i].z;
        out.rhw = projected[i].rhw;
        out.diffuse = color;
        out.tu = uv[i][0];
        out.tv = uv[i][1];
    }
    quad->m_texture = GetWaterTexture();
    renderer.AddRenderPrim(quad, kRenderBlended);
}
