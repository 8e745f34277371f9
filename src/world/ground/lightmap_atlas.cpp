#include "world/ground/lightmap_atlas.h"

#include <algorithm>

#include "files/formats/gnd_res.h"
#include "files/pixel_kind.h"
#include "render/tex_mgr.h"

namespace {

constexpr int kTexels = C3dLightmapAtlas::kLightmapSize * C3dLightmapAtlas::kLightmapSize;

// A lightmap as the ground file gives it: 64 intensities, then 64 red,
// green, blue triples, texels row by row (rows along z, columns along x).
struct LightmapTexels {
    uint8_t bytes[CGndRes::kLightmapBytes];

    uint32_t Argb(int row, int column) const {
        const int t = row * C3dLightmapAtlas::kLightmapSize + column;
        const uint8_t* rgb = bytes + kTexels + 3 * t;
        return uint32_t(bytes[t]) << 24 | uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2];
    }
};

float PageCoordinate(int texel) {
    return std::clamp(float(texel) / float(C3dLightmapAtlas::kPageSize), 0.0f, 1.0f);
}

} // namespace

C3dLightmapAtlas::~C3dLightmapAtlas() { Clear(); }

void C3dLightmapAtlas::Clear() {
    entries.clear();
    while (!pages.empty()) pages.pop_back();
}

const C3dLightmapEntry* C3dLightmapAtlas::Find(int64_t number) const {
    if (number < 0 || uint64_t(number) >= entries.size()) return nullptr;
    return &entries[size_t(number)];
}

void C3dLightmapAtlas::Build(const CGndRes& ground) {
    Clear();
    count = int32_t(ground.m_lightmapCount);
    entries.resize(ground.m_lightmapCount);
    pageCount = int32_t((int64_t(count) + kPerPage - 1) / kPerPage);

    // One image serves every page in turn; blocks past the last lightmap of
    // the last page keep what the page before left there. It holds only the
    // rows of blocks written so far: the rows below are zero pixels, which
    // the page is not asked to convert (a map with a few lightmaps fills
    // only the top of its one page).
    std::vector<uint32_t> image;
    LightmapTexels lightmap;
    for (int32_t p = 0; p < pageCount; ++p) {
        const int32_t first = p * kPerPage;
        const int32_t last = std::min(count, first + kPerPage);
        const size_t rows = size_t(kLightmapSize) * size_t((last - first + kPerRow - 1) / kPerRow);
        image.resize(std::max(image.size(), rows * kPageSize), 0);
        for (int32_t n = first; n < last; ++n) {
            ground.GetLightmap(n, lightmap.bytes);
            const int j = n - first;
            const int left = kLightmapSize * (j % kPerRow);
            const int top = kLightmapSize * (j / kPerRow);
            for (int row = 0; row < kLightmapSize; ++row)
                for (int column = 0; column < kLightmapSize; ++column)
                    image[size_t(top + row) * kPageSize + size_t(left + column)] = lightmap.Argb(row, column);

            // The inner 6 x 6 texels are sampled, one in from every edge.
            C3dLightmapEntry& entry = entries[size_t(n)];
            const float uLow = PageCoordinate(left + 1), uHigh = PageCoordinate(left + 7);
            const float vLow = PageCoordinate(top + 1), vHigh = PageCoordinate(top + 7);
            entry.uv = {{{uLow, vLow}, {uHigh, vLow}, {uLow, vHigh}, {uHigh, vHigh}}};
            const uint32_t centre = lightmap.Argb(4, 4);
            entry.centerColor = {uint8_t(centre >> 16), uint8_t(centre >> 8), uint8_t(centre)};
            entry.samples = {lightmap.Argb(1, 1), lightmap.Argb(1, 5), lightmap.Argb(5, 1), lightmap.Argb(5, 5)};
        }
        const int given = int(image.size() / kPageSize);
        CTexture* page = g_texMgr ? g_texMgr->CreateTextureFromTopRows(kPageSize, kPageSize, given, image.data(),
                                                                       kPixelArgb4444, false)
                                  : nullptr;
        pages.emplace_back(page);
    }
    for (size_t n = 0; n < entries.size(); ++n) entries[n].page = pages[n / kPerPage].get();
}
