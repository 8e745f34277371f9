#pragma once
// Sprite atlases: palette sprite images, each with the palette it is drawn
// with, share 256 x 256 (or larger) textures cut into equal slots. A slot
// keeps its image while the image keeps being drawn; one left alone for a
// few seconds goes to the next image of its size that needs room, and an
// atlas left alone longer is freed. Ages are clock differences, so they
// hold at the clock's start and across its wrap. Main thread only.
//
// Each bin keeps its held images in a hash map and its drawn slots in a
// list from the least to the most recently drawn, so finding an image and
// placing one cost the same however many images the bin holds. A slot is
// open when it was never used or when it was left alone long enough to be
// given away; the open slots are marked in a bit set per atlas, and the
// atlases with open slots in a bit set per bin, so the first open slot in
// atlas and row order (the slot a placement takes) is found by a few word
// scans.
#include "render/sprite_atlas_image.h"
#include "render/texture.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct SpriteSlot {
    const void* image = nullptr;      // null while never used
    uint64_t serial = 0;              // the image record's number
    const uint32_t* palette = nullptr;
    bool used = false;
    uint32_t lastUse = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int x = 0, y = 0;
    // Bookkeeping of the atlases: the slot's atlas in its bin and its place
    // in that atlas, whether it is open, and its neighbours in the bin's list
    // of drawn slots (only slots that are used and not open are listed).
    int atlas = 0;
    int index = 0;
    bool open = true;
    SpriteSlot* older = nullptr;
    SpriteSlot* newer = nullptr;
};

struct SpriteAtlas {
    std::unique_ptr<CTexture> texture;
    int width = 0, height = 0;  // extent the slots and coordinates are cut from
    int columns = 0, rows = 0;
    int slotWidth = 0, slotHeight = 0;
    std::vector<SpriteSlot> slots;  // row-major; never resized once cut
    std::vector<uint64_t> openSlots;  // a bit per slot, set while it is open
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
    // What a slot holds: an image drawn with a palette.
    struct SlotKey {
        const void* image;
        uint64_t serial;
        const uint32_t* palette;
        bool operator==(const SlotKey&) const = default;
    };
    struct SlotKeyHash {
        size_t operator()(const SlotKey& key) const;
    };
    // The look-up structures of one bin (its atlases are in m_bins).
    struct BinIndex {
        std::unordered_map<SlotKey, SpriteSlot*, SlotKeyHash> held;
        std::vector<uint64_t> openAtlases;  // a bit per atlas with an open slot
        SpriteSlot* oldest = nullptr;       // the list of drawn slots
        SpriteSlot* newest = nullptr;
    };

    void ReleaseTexture(std::unique_ptr<CTexture> texture);
    SpriteAtlas& AppendAtlas(int bin, int width, int height);
    // Marks a slot open or no longer open, in its atlas and in the bin.
    void OpenSlot(int bin, SpriteSlot& slot);
    void CloseSlot(int bin, SpriteSlot& slot);
    // Opens the drawn slots left alone for longer than kReuseAgeMs.
    void OpenStaleSlots(int bin, uint32_t now);
    // Stamps a slot and its atlas as drawn now and lists the slot as the
    // most recently drawn.
    void Touch(int bin, SpriteSlot& slot, uint32_t now);
    void Unlist(BinIndex& index, SpriteSlot& slot);
    // The first open slot in atlas and row order of an atlas at least this
    // large, or null.
    SpriteSlot* FirstOpenSlot(int bin, int width, int height);
    // Makes the look-up structures of a bin again after atlases left it.
    void ReindexBin(int bin);

    std::array<std::vector<SpriteAtlas>, kBinCount> m_bins;
    std::array<BinIndex, kBinCount> m_index;
    std::vector<std::unique_ptr<CTexture>> m_spares;  // each locked once while it lives
};
