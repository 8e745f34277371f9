#include "render/sprite_atlas.h"

#include "files/pixel_kind.h"
#include "render/render_hooks.h"
#include "render/text/language_values.h"

#include <algorithm>
#include <bit>
#include <type_traits>

namespace {

// Clock differences wrap with the clock, so an age is right at its start
// and across its wrap alike.
uint32_t AgeMs(uint32_t now, uint32_t stamp) { return now - stamp; }

// Extent of an atlas for an image: 256, or the next multiple of 256 above
// a larger length (300 gives 512, 512 gives 768).
int AtlasExtent(int n) {
    const int base = CSpriteAtlases::kSpareSize;
    return n > base ? (n / base + 1) * base : base;
}

// One service draws images above 64 texels with their last edge pulled in
// by a little, so filtering never reaches the neighbouring slot.
constexpr int kTrimmedService = 10;
constexpr float kEdgeTrim = 0.005f;

// Bit sets of open slots and of atlases with open slots, 64 to a word.
constexpr size_t kNoBit = static_cast<size_t>(-1);

void SetBit(std::vector<uint64_t>& bits, size_t i, bool on) {
    if (i / 64 >= bits.size()) bits.resize(i / 64 + 1, 0);
    const uint64_t mask = uint64_t{1} << (i % 64);
    bits[i / 64] = on ? bits[i / 64] | mask : bits[i / 64] & ~mask;
}

// The first set bit at or after `from`, or kNoBit.
size_t FirstBit(const std::vector<uint64_t>& bits, size_t from) {
    for (size_t w = from / 64; w < bits.size(); ++w) {
        uint64_t word = bits[w];
        if (w == from / 64) word &= ~uint64_t{0} << (from % 64);
        if (word != 0) return w * 64 + static_cast<size_t>(std::countr_zero(word));
    }
    return kNoBit;
}

} // namespace

// The map and the list point at slots: a bin's atlases move when the bin
// grows or loses atlases, and their slot arrays must move with them, not be
// copied.
static_assert(std::is_nothrow_move_constructible_v<SpriteAtlas> && std::is_nothrow_move_assignable_v<SpriteAtlas>);

CSpriteAtlases::~CSpriteAtlases() {
    Release();
    DeleteSpares();
}

int CSpriteAtlases::SizeClass(int n) {
    if (n <= 32) return 0;
    if (n <= 64) return 1;
    if (n <= 128) return 2;
    if (n <= 256) return 3;
    return 4;
}

int CSpriteAtlases::SlotLength(int sizeClass) { return 32 << std::clamp(sizeClass, 0, 4); }

int CSpriteAtlases::BinOf(int width, int height) { return 5 * SizeClass(width) + SizeClass(height); }

size_t CSpriteAtlases::SlotKeyHash::operator()(const SlotKey& key) const {
    size_t h = std::hash<const void*>{}(key.image);
    h ^= std::hash<uint64_t>{}(key.serial) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h ^= std::hash<const void*>{}(key.palette) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

CTexture* CSpriteAtlases::Find(const SpriteImageView& image, const uint32_t* palette, SpriteUV& out) {
    const int bin = BinOf(image.width, image.height);
    const BinIndex& index = m_index[static_cast<size_t>(bin)];
    const auto it = index.held.find({image.id, image.serial, palette});
    if (it == index.held.end()) return nullptr;
    SpriteSlot& slot = *it->second;
    Touch(bin, slot, RenderClock().NowMs());
    out = {slot.u0, slot.v0, slot.u1, slot.v1};
    return m_bins[static_cast<size_t>(bin)][static_cast<size_t>(slot.atlas)].texture.get();
}

CTexture* CSpriteAtlases::Add(const SpriteImageView& image, const uint32_t* palette, SpriteUV& out) {
    const int bin = BinOf(image.width, image.height);
    const int w = AtlasExtent(image.width), h = AtlasExtent(image.height);
    const uint32_t now = RenderClock().NowMs();
    OpenStaleSlots(bin, now);
    SpriteSlot* found = FirstOpenSlot(bin, w, h);
    if (!found) {
        SpriteAtlas& fresh = AppendAtlas(bin, w, h);
        found = &fresh.slots.front();
    }
    SpriteSlot& slot = *found;
    SpriteAtlas& atlas = m_bins[static_cast<size_t>(bin)][static_cast<size_t>(slot.atlas)];
    BinIndex& index = m_index[static_cast<size_t>(bin)];
    if (slot.used) {
        // The slot's image goes; the map may already name a newer copy of it.
        const auto it = index.held.find({slot.image, slot.serial, slot.palette});
        if (it != index.held.end() && it->second == &slot) index.held.erase(it);
    }
    slot.image = image.id;
    slot.serial = image.serial;
    slot.palette = palette;
    slot.used = true;
    index.held[{image.id, image.serial, palette}] = &slot;
    // Coordinates follow the atlas's own extent.
    slot.u1 = static_cast<float>(slot.x + image.width) / static_cast<float>(atlas.width);
    slot.v1 = static_cast<float>(slot.y + image.height) / static_cast<float>(atlas.height);
    if (g_serviceType == kTrimmedService) {
        if (image.width > 64) slot.u1 -= kEdgeTrim;
        if (image.height > 64) slot.v1 -= kEdgeTrim;
    }
    atlas.texture->UpdateFromRLE(slot.x, slot.y, atlas.slotWidth, atlas.slotHeight, image, palette);
    Touch(bin, slot, now);
    out = {slot.u0, slot.v0, slot.u1, slot.v1};
    return atlas.texture.get();
}

void CSpriteAtlases::OpenSlot(int bin, SpriteSlot& slot) {
    if (slot.open) return;
    slot.open = true;
    SpriteAtlas& atlas = m_bins[static_cast<size_t>(bin)][static_cast<size_t>(slot.atlas)];
    SetBit(atlas.openSlots, static_cast<size_t>(slot.index), true);
    SetBit(m_index[static_cast<size_t>(bin)].openAtlases, static_cast<size_t>(slot.atlas), true);
}

void CSpriteAtlases::CloseSlot(int bin, SpriteSlot& slot) {
    if (!slot.open) return;
    slot.open = false;
    SpriteAtlas& atlas = m_bins[static_cast<size_t>(bin)][static_cast<size_t>(slot.atlas)];
    SetBit(atlas.openSlots, static_cast<size_t>(slot.index), false);
    if (FirstBit(atlas.openSlots, 0) == kNoBit)
        SetBit(m_index[static_cast<size_t>(bin)].openAtlases, static_cast<size_t>(slot.atlas), false);
}

void CSpriteAtlases::OpenStaleSlots(int bin, uint32_t now) {
    // The list runs from the least recently drawn: the first slot that is
    // still fresh ends the stale ones.
    BinIndex& index = m_index[static_cast<size_t>(bin)];
    while (index.oldest && AgeMs(now, index.oldest->lastUse) > kReuseAgeMs) {
        SpriteSlot& slot = *index.oldest;
        Unlist(index, slot);
        OpenSlot(bin, slot);
    }
}

void CSpriteAtlases::Touch(int bin, SpriteSlot& slot, uint32_t now) {
    BinIndex& index = m_index[static_cast<size_t>(bin)];
    slot.lastUse = now;
    m_bins[static_cast<size_t>(bin)][static_cast<size_t>(slot.atlas)].lastUse = now;
    if (slot.open)
        CloseSlot(bin, slot);  // open slots are never listed
    else if (index.newest == &slot)
        return;
    else
        Unlist(index, slot);
    slot.older = index.newest;
    slot.newer = nullptr;
    (index.newest ? index.newest->newer : index.oldest) = &slot;
    index.newest = &slot;
}

void CSpriteAtlases::Unlist(BinIndex& index, SpriteSlot& slot) {
    (slot.older ? slot.older->newer : index.oldest) = slot.newer;
    (slot.newer ? slot.newer->older : index.newest) = slot.older;
    slot.older = slot.newer = nullptr;
}

SpriteSlot* CSpriteAtlases::FirstOpenSlot(int bin, int width, int height) {
    auto& atlases = m_bins[static_cast<size_t>(bin)];
    const BinIndex& index = m_index[static_cast<size_t>(bin)];
    for (size_t a = FirstBit(index.openAtlases, 0); a != kNoBit; a = FirstBit(index.openAtlases, a + 1)) {
        SpriteAtlas& atlas = atlases[a];
        // An atlas cut for a smaller image of this bin cannot hold this one.
        if (atlas.width < width || atlas.height < height) continue;
        return &atlas.slots[FirstBit(atlas.openSlots, 0)];
    }
    return nullptr;
}

SpriteAtlas& CSpriteAtlases::AppendAtlas(int bin, int width, int height) {
    SpriteAtlas atlas;
    if (width <= kSpareSize && height <= kSpareSize && !m_spares.empty()) {
        atlas.texture = std::move(m_spares.back());
        m_spares.pop_back();
        atlas.texture->ClearSurface(nullptr, 0);  // a spare keeps its last atlas's texels
    } else {
        // Comes blank, and is uploaded whole when first bound.
        atlas.texture = std::make_unique<CTexture>(width, height, kPixelArgb1555);
    }
    atlas.width = width;
    atlas.height = height;
    atlas.slotWidth = SlotLength(bin / 5);
    atlas.slotHeight = SlotLength(bin % 5);
    atlas.columns = width / atlas.slotWidth;
    atlas.rows = height / atlas.slotHeight;
    auto& atlases = m_bins[static_cast<size_t>(bin)];
    const int number = static_cast<int>(atlases.size());
    atlas.slots.resize(static_cast<size_t>(atlas.columns) * static_cast<size_t>(atlas.rows));
    for (int r = 0; r < atlas.rows; ++r)
        for (int c = 0; c < atlas.columns; ++c) {
            const int i = r * atlas.columns + c;
            SpriteSlot& slot = atlas.slots[static_cast<size_t>(i)];
            slot.atlas = number;
            slot.index = i;
            SetBit(atlas.openSlots, static_cast<size_t>(i), true);
            slot.x = atlas.slotWidth * c;
            slot.y = atlas.slotHeight * r;
            slot.u0 = static_cast<float>(slot.x) / static_cast<float>(width);
            slot.v0 = static_cast<float>(slot.y) / static_cast<float>(height);
        }
    atlases.push_back(std::move(atlas));
    SetBit(m_index[static_cast<size_t>(bin)].openAtlases, static_cast<size_t>(number), true);
    return atlases.back();
}

void CSpriteAtlases::ReleaseTexture(std::unique_ptr<CTexture> texture) {
    // Spare textures are the locked ones: they go back to the spare list.
    if (texture && texture->m_lockCount != 0) m_spares.push_back(std::move(texture));
}

void CSpriteAtlases::Purge() {
    const uint32_t now = RenderClock().NowMs();
    for (int bin = 0; bin < kBinCount; ++bin) {
        auto& atlases = m_bins[static_cast<size_t>(bin)];
        BinIndex& index = m_index[static_cast<size_t>(bin)];
        bool purged = false;
        for (SpriteAtlas& atlas : atlases) {
            if (AgeMs(now, atlas.lastUse) <= kPurgeAgeMs) continue;
            // Its slots leave the map and the list before it goes.
            for (SpriteSlot& slot : atlas.slots) {
                if (!slot.used) continue;
                const auto it = index.held.find({slot.image, slot.serial, slot.palette});
                if (it != index.held.end() && it->second == &slot) index.held.erase(it);
                if (!slot.open) Unlist(index, slot);
            }
            ReleaseTexture(std::move(atlas.texture));
            purged = true;
        }
        if (!purged) continue;
        std::erase_if(atlases, [](const SpriteAtlas& a) { return !a.texture; });
        ReindexBin(bin);
    }
}

void CSpriteAtlases::ReindexBin(int bin) {
    auto& atlases = m_bins[static_cast<size_t>(bin)];
    BinIndex& index = m_index[static_cast<size_t>(bin)];
    index.openAtlases.clear();
    for (size_t a = 0; a < atlases.size(); ++a) {
        for (SpriteSlot& slot : atlases[a].slots) slot.atlas = static_cast<int>(a);
        if (FirstBit(atlases[a].openSlots, 0) != kNoBit) SetBit(index.openAtlases, a, true);
    }
}

void CSpriteAtlases::Release() {
    for (auto& atlases : m_bins) {
        for (SpriteAtlas& atlas : atlases) ReleaseTexture(std::move(atlas.texture));
        atlases.clear();
    }
    for (BinIndex& index : m_index) index = BinIndex{};
}

void CSpriteAtlases::CreateSpares() {
    for (int i = 0; i < kSpareCount; ++i) {
        auto texture = std::make_unique<CTexture>(kSpareSize, kSpareSize, kPixelArgb1555);
        texture->Lock();
        m_spares.push_back(std::move(texture));
    }
}

void CSpriteAtlases::DeleteSpares() {
    for (auto& texture : m_spares) texture->Unlock();
    m_spares.clear();
}
