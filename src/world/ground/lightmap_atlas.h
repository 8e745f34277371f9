#pragma once
// A map's lightmaps packed into 256 x 256 textures of 1024 lightmaps each,
// with every lightmap's coordinates into its page and a few of its texels
// kept for the light colours of the cells.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CGndRes;
class CTexture;

struct C3dLightmapEntry {
    std::array<uint8_t, 3> centerColor{};  // red, green, blue of texel (4, 4)
    CTexture* page = nullptr;
    // Page coordinates of the surface corners: (uLow, vLow), (uHigh, vLow),
    // (uLow, vHigh), (uHigh, vHigh).
    std::array<std::array<float, 2>, 4> uv{};
    // Texels (row, column) (1, 1), (1, 5), (5, 1), (5, 5) as 0xAARRGGBB with
    // the intensity in alpha.
    std::array<uint32_t, 4> samples{};
};

class C3dLightmapAtlas {
public:
    static constexpr int kPageSize = 256;         // texels a side
    static constexpr int kLightmapSize = 8;       // texels a side
    static constexpr int kPerRow = kPageSize / kLightmapSize;
    static constexpr int kPerPage = kPerRow * kPerRow;

    C3dLightmapAtlas() = default;
    ~C3dLightmapAtlas();
    C3dLightmapAtlas(const C3dLightmapAtlas&) = delete;
    C3dLightmapAtlas& operator=(const C3dLightmapAtlas&) = delete;

    // Every lightmap of the ground into the pages; the pages are made by the
    // texture cache and owned here.
    void Build(const CGndRes& ground);
    // Forgets the entries and deletes the pages, the last first.
    void Clear();

    // The entry of a lightmap number, or null for a number outside the file.
    const C3dLightmapEntry* Find(int64_t number) const;

    std::vector<C3dLightmapEntry> entries;
    std::vector<std::unique_ptr<CTexture>> pages;
    int32_t count = 0;
    int32_t pageCount = 0;
};
