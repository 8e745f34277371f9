// The light colour of each attribute cell, which sprites standing on the cell
// are tinted with: the lightmap texels under the cell and its four
// neighbours, averaged.
#include <algorithm>

#include "files/formats/gat_res.h"
#include "world/ground/ground_mesh.h"

namespace {

constexpr uint32_t kNoLightmap = 0xFFFFFFFF;
// A cell this far above the ground under it (the vertical axis points down)
// is left untinted.
constexpr float kAboveGround = 2.5f;

float MeanCornerHeight(const C3dAttr* attr, int32_t cx, int32_t cz) {
    const CAttrCell* cell = attr ? attr->GetCell(cx, cz) : nullptr;
    return cell ? (cell->h1 + cell->h2 + cell->h3 + cell->h4) / 4.0f : 0.0f;
}

} // namespace

uint32_t C3dGround15::GetCellLightmapColor(int32_t cx, int32_t cz) const {
    const C3dGroundTile* tile = CellTile(cx, cz);
    if (!tile || !tile->top || !tile->top->lightmap) return kNoLightmap;
    // The sample of the quarter of the tile the cell covers.
    return tile->top->lightmap->samples[size_t(cx % 2 + 2 * (cz % 2))];
}

bool C3dGround15::GetCellColor(int32_t cx, int32_t cz, float& r, float& g, float& b) const {
    if (!CellTile(cx, cz) || m_cellColors.empty()) {
        r = g = b = 1.0f;
        return true;
    }
    const auto& color = m_cellColors[size_t(cx) + size_t(cz) * 2 * size_t(m_width)];
    r = color[0];
    g = color[1];
    b = color[2];
    return true;
}

void C3dGround15::ComputeCellColors() {
    if (m_cellColors.empty()) return;
    const int32_t cellsX = 2 * m_width, cellsZ = 2 * m_height;
    for (int32_t cz = 0; cz < cellsZ; ++cz) {
        for (int32_t cx = 0; cx < cellsX; ++cx) {
            std::array<float, 3> color{1.0f, 1.0f, 1.0f};
            float lowest = 0, highest = 0;
            GetTileHeightRange(cx / 2, cz / 2, lowest, highest);
            if (!(lowest - kAboveGround > MeanCornerHeight(m_attr, cx, cz))) {
                const int32_t around[5][2] = {{cx, cz}, {cx, cz - 1}, {cx, cz + 1}, {cx + 1, cz}, {cx - 1, cz}};
                float sum[4] = {};  // alpha, red, green, blue
                for (const auto& cell : around) {
                    const uint32_t sample = GetCellLightmapColor(cell[0], cell[1]);
                    for (int c = 0; c < 4; ++c) sum[c] += float((sample >> (24 - 8 * c)) & 0xFF);
                }
                const float intensity = sum[0] / 5.0f / 255.0f;
                for (int c = 0; c < 3; ++c) color[size_t(c)] = intensity + sum[c + 1] / 5.0f / 128.0f;
                const float brightest = std::max({color[0], color[1], color[2]});
                if (brightest > 1.0f)
                    for (float& channel : color) channel /= brightest;
            }
            m_cellColors[size_t(cx) + size_t(cz) * size_t(cellsX)] = color;
        }
    }
}
