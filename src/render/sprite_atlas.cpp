#include "render/sprite_atlas.h"

#include "files/pixel_kind.h"
#include "render/render_hooks.h"
#include "render/text/language_values.h"

#include <algorithm>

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

} // namespace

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

CTexture* CSpriteAtlases::Find(const SpriteImageView& image, const uint32_t* palette, SpriteUV& out) {
    for (SpriteAtlas& atlas : m_bins[static_cast<size_t>(BinOf(image.width, image.height))]) {
        for (SpriteSlot& slot : atlas.slots) {
            if (!slot.used || slot.image != image.id || slot.serial != image.serial || slot.palette != palette)
                continue;
            const uint32_t now = RenderClock().NowMs();
            slot.lastUse = now;
            atlas.lastUse = now;
            out = {slot.u0, slot.v0, slot.u1, slot.v1};
            return atlas.texture.get();
        }
    }
    return nullptr;
}

CTexture* CSpriteAtlases::Add(const SpriteImageView& image, const uint32_t* palette, SpriteUV& out) {
    const int bin = BinOf(image.width, image.height);
    const int w = AtlasExtent(image.width), h = AtlasExtent(image.height);
    const uint32_t now = RenderClock().NowMs();
    auto& atlases = m_bins[static_cast<size_t>(bin)];
    for (int pass = 0; pass < 2; ++pass) {
        for (SpriteAtlas& atlas : atlases) {
            // An atlas cut for a smaller image of this bin cannot hold this one.
            if (atlas.width < w || atlas.height < h) continue;
            for (SpriteSlot& slot : atlas.slots) {
                if (slot.used && AgeMs(now, slot.lastUse) <= kReuseAgeMs) continue;
                slot.image = image.id;
                slot.serial = image.serial;
                slot.palette = palette;
                slot.used = true;
                // Coordinates follow the atlas's own extent.
                slot.u1 = static_cast<float>(slot.x + image.width) / static_cast<float>(atlas.width);
                slot.v1 = static_cast<float>(slot.y + image.height) / static_cast<float>(atlas.height);
                if (g_serviceType == kTrimmedService) {
                    if (image.width > 64) slot.u1 -= kEdgeTrim;
                    if (image.height > 64) slot.v1 -= kEdgeTrim;
                }
                atlas.texture->UpdateFromRLE(slot.x, slot.y, atlas.slotWidth, atlas.slotHeight, image, palette);
                slot.lastUse = now;
                atlas.lastUse = now;
                out = {slot.u0, slot.v0, slot.u1, slot.v1};
                return atlas.texture.get();
            }
        }
        if (pass == 0) AppendAtlas(bin, w, h);
    }
    return nullptr;  // not reached: a new atlas always has a free first slot
}

SpriteAtlas& CSpriteAtlases::AppendAtlas(int bin, int width, int height) {
    SpriteAtlas atlas;
    if (width <= kSpareSize && height <= kSpareSize && !m_spares.empty()) {
        atlas.texture = std::move(m_spares.back());
        m_spares.pop_back();
    } else {
        atlas.texture = std::make_unique<CTexture>(width, height, kPixelArgb1555);
    }
    atlas.width = width;
    atlas.height = height;
    atlas.slotWidth = SlotLength(bin / 5);
    atlas.slotHeight = SlotLength(bin % 5);
    atlas.texture->ClearSurface(nullptr, 0);
    atlas.columns = width / atlas.slotWidth;
    atlas.rows = height / atlas.slotHeight;
    atlas.slots.resize(static_cast<size_t>(atlas.columns) * static_cast<size_t>(atlas.rows));
    for (int r = 0; r < atlas.rows; ++r)
        for (int c = 0; c < atlas.columns; ++c) {
            SpriteSlot& slot = atlas.slots[static_cast<size_t>(r * atlas.columns + c)];
            slot.x = atlas.slotWidth * c;
            slot.y = atlas.slotHeight * r;
            slot.u0 = static_cast<float>(slot.x) / static_cast<float>(width);
            slot.v0 = static_cast<float>(slot.y) / static_cast<float>(height);
        }
    auto& atlases = m_bins[static_cast<size_t>(bin)];
    atlases.push_back(std::move(atlas));
    return atlases.back();
}

void CSpriteAtlases::ReleaseTexture(std::unique_ptr<CTexture> texture) {
    // Spare textures are the locked ones: they go back to the spare list.
    if (texture && texture->m_lockCount != 0) m_spares.push_back(std::move(texture));
}

void CSpriteAtlases::Purge() {
    const uint32_t now = RenderClock().NowMs();
    for (auto& atlases : m_bins) {
        for (SpriteAtlas& atlas : atlases)
            if (AgeMs(now, atlas.lastUse) > kPurgeAgeMs) ReleaseTexture(std::move(atlas.texture));
        std::erase_if(atlases, [](const SpriteAtlas& a) { return !a.texture; });
    }
}

void CSpriteAtlases::Release() {
    for (auto& atlases : m_bins) {
        for (SpriteAtlas& atlas : atlases) ReleaseTexture(std::move(atlas.texture));
        atlases.clear();
    }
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
