#pragma once
// Sprite atlases: palette sprite images, each with the palette it is drawn
// with, share 256 x 256 (or larger) textures cut into equal slots. A slot
// keeps its image while the image keeps being drawn; one left alone for a
// few seconds goes to the next image of its size that needs room, and an
// atlas left alone longer is freed. Ages are clock differences, so they
// hold at the clock's start and across its wrap. Main thread only.
#include "render/sprite_atlas_image.h"
#include "render/texture.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

struct SpriteSlot {
    const void* image = nullptr;      // null while never used
    uint64_t serial = 0;              // the image record's number
    const uint32_t* palette = nullptr;
    bool used = false;
    uint32_t lastUse = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int x = 0, y = 0;
};

struct SpriteAtlas {
    std::unique_ptr<CTexture> texture;
    int width = 0, height = 0;  // extent the slots and coordinates are cut from
    int columns = 0, rows = 0;
    int slotWidth = 0, slotHeight = 0;
    std::vector<SpriteSlot> slots;  // row-major
    uint32_t lastUse = 0;
};

class CSpriteAtlases {
public:
    static constexpr int kBinCount = 25;
    static constexpr int kSpareCount = 50;
    static constexpr int kSpareSize = 256;
    static constexpr uint32_t kPurgeAgeMs = 15000;
    static constexpr uint32_t kReuseAgeMs = kPurgeAgeMs / 4;

    CSpriteAtlases() = default;
    ~CSpriteAtlases();
    CSpriteAtlases(const CSpriteAtlases&) = delete;
    CSpriteAtlases& operator=(const CSpriteAtlases&) = delete;

    // Size class of a width or height (0: up to 32 ... 4: above 256), its
    // slot length, and the bin of an image size.
    static int SizeClass(int n);
    static int SlotLength(int sizeClass);
    static int BinOf(int width, int height);

    // The atlas texture holding the image with this palette and its place,
    // refreshing the slot; null (out untouched) when it is not held.
    CTexture* Find(const SpriteImageView& image, const uint32_t* palette, SpriteUV& out);
    // Places the image in a free or stale slot of its bin (a new atlas when
    // there is none) and uploads it there.
    CTexture* Add(const SpriteImageView& image, const uint32_t* palette, SpriteUV& out);
    // Frees atlases unused for longer than kPurgeAgeMs.
    void Purge();
    // Frees every atlas.
    void Release();
    void CreateSpares();
    void DeleteSpares();

    const std::vector<SpriteAtlas>& Bin(int bin) const { return m_bins[static_cast<size_t>(bin)]; }
    size_t SpareCount() const { return m_spares.size(); }

private:
    void ReleaseTexture(std::unique_ptr<CTexture> texture);
    SpriteAtlas& AppendAtlas(int bin, int width, int height);

    std::array<std::vector<SpriteAtlas>, kBinCount> m_bins;
    std::vector<std::unique_ptr<CTexture>> m_spares;  // each locked once while it lives
};
