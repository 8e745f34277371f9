// Sprite atlases: bins and slots, texture coordinates, reuse and purge by
// age on a clock the test moves, and the circulation of spare textures.
#include "render/render_hooks.h"
#include "render/sprite_atlas.h"
#include "render/text/language_values.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <optional>
#include <memory>
#include <vector>

namespace {

// A palette image of one colour index, encoded without zero runs.
struct TestImage {
    TestImage(int w, int h, uint8_t index = 1) : pixels(static_cast<size_t>(w) * h, index), width(w), height(h) {}
    SpriteImageView View() const { return {this, width, height, pixels.data(), pixels.size(), serial}; }
    std::vector<uint8_t> pixels;
    int width, height;
    uint64_t serial = 0;
};

uint16_t Texel16(const CTexture& t, int x, int y) {
    uint16_t v;
    std::memcpy(&v, t.Memory()->Row(y) + x * 2, 2);
    return v;
}

class SpriteAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetRenderClock(&m_clock);
        g_serviceType = 0;
        m_atlases.CreateSpares();
        m_palette[1] = 0x801F;
        m_palette[2] = 0xFC00;
    }
    void TearDown() override {
        SetRenderClock(nullptr);
        g_serviceType = 0;
    }
    CTexture* Add(const TestImage& image, SpriteUV* uv = nullptr, const uint32_t* palette = nullptr) {
        SpriteUV out;
        CTexture* t = m_atlases.Add(image.View(), palette ? palette : m_palette, out);
        if (uv) *uv = out;
        return t;
    }
    CTexture* Find(const TestImage& image, const uint32_t* palette = nullptr) {
        SpriteUV out;
        return m_atlases.Find(image.View(), palette ? palette : m_palette, out);
    }

    platform::ManualClock m_clock{100000};
    CSpriteAtlases m_atlases;
    uint32_t m_palette[256] = {};
};

TEST_F(SpriteAtlasTest, BinsFollowWidthAndHeightClasses) {
    struct {
        int w, h, bin, slotW, slotH;
    } cases[] = {
        {1, 1, 0, 32, 32},       {32, 32, 0, 32, 32},     {33, 32, 5, 64, 32},    {40, 20, 5, 64, 32},
        {64, 128, 7, 64, 128},   {129, 256, 18, 256, 256}, {300, 100, 22, 512, 128}, {20, 257, 4, 32, 512},
        {512, 512, 24, 512, 512},
    };
    for (const auto& c : cases) {
        const int bin = CSpriteAtlases::BinOf(c.w, c.h);
        EXPECT_EQ(bin, c.bin) << c.w << "x" << c.h;
        EXPECT_EQ(CSpriteAtlases::SlotLength(bin / 5), c.slotW) << c.w << "x" << c.h;
        EXPECT_EQ(CSpriteAtlases::SlotLength(bin % 5), c.slotH) << c.w << "x" << c.h;
    }
}

TEST_F(SpriteAtlasTest, FirstImagesOfABinFillItsSlotsInOrder) {
    const TestImage a(40, 20), b(40, 20, 2);
    SpriteUV uv;
    CTexture* t = Add(a, &uv);
    ASSERT_NE(t, nullptr);
    const auto& bin = m_atlases.Bin(5);
    ASSERT_EQ(bin.size(), 1u);
    EXPECT_EQ(bin[0].columns, 4);
    EXPECT_EQ(bin[0].rows, 8);
    EXPECT_EQ(bin[0].slotWidth, 64);
    EXPECT_EQ(bin[0].slotHeight, 32);
    EXPECT_EQ(m_atlases.SpareCount(), 49u);  // a spare texture serves it
    EXPECT_FLOAT_EQ(uv.u0, 0);
    EXPECT_FLOAT_EQ(uv.v0, 0);
    EXPECT_FLOAT_EQ(uv.u1, 40.0f / 256);
    EXPECT_FLOAT_EQ(uv.v1, 20.0f / 256);
    // The image's texels, blank to the end of the slot, untouched beyond.
    EXPECT_EQ(Texel16(*t, 0, 0), 0x801F);
    EXPECT_EQ(Texel16(*t, 39, 19), 0x801F);
    EXPECT_EQ(Texel16(*t, 40, 0), 0);
    EXPECT_EQ(Texel16(*t, 0, 20), 0);

    SpriteUV second;
    EXPECT_EQ(Add(b, &second), t);
    EXPECT_FLOAT_EQ(second.u0, 64.0f / 256);
    EXPECT_FLOAT_EQ(second.u1, 104.0f / 256);
    EXPECT_EQ(Texel16(*t, 64, 0), 0xFC00);

    SpriteUV found;
    EXPECT_EQ(m_atlases.Find(a.View(), m_palette, found), t);
    EXPECT_FLOAT_EQ(found.u1, uv.u1);
    EXPECT_FLOAT_EQ(found.v1, uv.v1);
    // Not held: nothing found and the rectangle left as it was.
    const TestImage other(40, 20);
    SpriteUV untouched{9, 9, 9, 9};
    EXPECT_EQ(m_atlases.Find(other.View(), m_palette, untouched), nullptr);
    EXPECT_FLOAT_EQ(untouched.u0, 9);
}

TEST_F(SpriteAtlasTest, LargeImagesGetAtlasesOfTheirOwnExtent) {
    const TestImage wide(300, 100);
    SpriteUV uv;
    Add(wide, &uv);
    const auto& bin = m_atlases.Bin(22);
    ASSERT_EQ(bin.size(), 1u);
    EXPECT_EQ(bin[0].texture->m_width, 512);
    EXPECT_EQ(bin[0].texture->m_height, 256);
    EXPECT_EQ(bin[0].columns, 1);
    EXPECT_EQ(bin[0].rows, 2);
    EXPECT_EQ(m_atlases.SpareCount(), 50u);  // made on demand
    EXPECT_FLOAT_EQ(uv.u1, 300.0f / 512);
    EXPECT_FLOAT_EQ(uv.v1, 100.0f / 256);

    // A wider image of the same bin does not fit the 512 atlas: it gets a
    // 768 one, and its coordinates are taken from that atlas.
    const TestImage wider(600, 100), narrow(300, 100, 2);
    Add(wider, &uv);
    ASSERT_EQ(bin.size(), 2u);
    EXPECT_EQ(bin[1].width, 768);
    EXPECT_FLOAT_EQ(uv.u1, 600.0f / 768);
    // Once the 512 atlas is full, a 300 image lands in the 768 atlas and
    // its coordinates are measured there too.
    Add(narrow, &uv);
    const TestImage third(300, 100, 2);
    Add(third, &uv);
    ASSERT_EQ(bin.size(), 2u);
    EXPECT_FLOAT_EQ(uv.u1, 300.0f / 768);
    EXPECT_FLOAT_EQ(uv.v0, 128.0f / 256);
}

TEST_F(SpriteAtlasTest, OneImageWithTwoPalettesTakesTwoSlots) {
    uint32_t other[256] = {};
    other[1] = 0x83E0;
    const TestImage a(40, 20);
    SpriteUV first, second;
    CTexture* t = Add(a, &first);
    EXPECT_EQ(Add(a, &second, other), t);
    EXPECT_FLOAT_EQ(second.u0, 64.0f / 256);
    EXPECT_EQ(Texel16(*t, 0, 0), 0x801F);
    EXPECT_EQ(Texel16(*t, 64, 0), 0x83E0);
    SpriteUV found;
    EXPECT_EQ(m_atlases.Find(a.View(), other, found), t);
    EXPECT_FLOAT_EQ(found.u0, second.u0);
}

// A sprite purged and loaded again can get image records at the addresses of
// the deleted ones: the record's number tells them apart, so the new image is
// uploaded instead of the old one's texels being drawn.
TEST_F(SpriteAtlasTest, ARecordMadeWhereADeletedOneLayIsAnotherImage) {
    TestImage image(40, 20);
    image.serial = 1;
    CTexture* t = Add(image);
    ASSERT_NE(t, nullptr);
    image = TestImage(40, 20, 2);
    image.serial = 2;
    EXPECT_EQ(Find(image), nullptr);
    SpriteUV uv;
    EXPECT_EQ(Add(image, &uv), t);
    EXPECT_FLOAT_EQ(uv.u0, 64.0f / 256);  // the old image's slot is still fresh
    EXPECT_EQ(Texel16(*t, 64, 0), 0xFC00);
    SpriteUV found;
    EXPECT_EQ(m_atlases.Find(image.View(), m_palette, found), t);
    EXPECT_FLOAT_EQ(found.u0, uv.u0);
}

TEST_F(SpriteAtlasTest, SlotsAreReusedAndAtlasesPurgedByAgeWhereverTheClockStands) {
    // 200 x 200 images: one slot per atlas. The starts put the clock at its
    // beginning, far from it, and just before the wrap, which the later
    // steps cross.
    for (const uint32_t start : {0u, 1200u, 100000u, 0xFFFFF000u}) {
        SCOPED_TRACE(start);
        CSpriteAtlases atlases;
        atlases.CreateSpares();
        auto at = [&](uint32_t ms) { m_clock.Set(start + ms); };
        const TestImage a(200, 200), b(200, 200, 2), c(200, 200);
        SpriteUV uv;
        const auto& bin = atlases.Bin(18);

        at(0);
        CTexture* ta = atlases.Add(a.View(), m_palette, uv);
        at(1000);
        atlases.Purge();  // nothing is old yet
        ASSERT_EQ(bin.size(), 1u);
        CTexture* tb = atlases.Add(b.View(), m_palette, uv);  // a is fresh: a new atlas
        EXPECT_NE(tb, ta);
        ASSERT_EQ(bin.size(), 2u);

        at(4000);
        EXPECT_EQ(atlases.Find(a.View(), m_palette, uv), ta);  // drawn again: stays
        at(5000);
        // b was last drawn 4 s ago: c takes its slot, a keeps its own.
        EXPECT_EQ(atlases.Add(c.View(), m_palette, uv), tb);
        EXPECT_EQ(bin.size(), 2u);
        EXPECT_EQ(atlases.Find(b.View(), m_palette, uv), nullptr);
        EXPECT_EQ(atlases.Find(a.View(), m_palette, uv), ta);

        at(5000 + 15000);
        atlases.Purge();  // exactly the limit: kept
        EXPECT_EQ(bin.size(), 2u);
        at(5000 + 15001);
        atlases.Purge();
        EXPECT_TRUE(bin.empty());
        EXPECT_EQ(atlases.SpareCount(), 50u);
    }
}

TEST_F(SpriteAtlasTest, ReleaseReturnsSparesAndDropsTexturesMadeOnDemand) {
    // Fifty-one fresh one-slot atlases: the last one finds the spare list
    // empty and makes its own texture.
    std::vector<std::unique_ptr<TestImage>> images;
    for (int i = 0; i < 51; ++i) {
        images.push_back(std::make_unique<TestImage>(200, 200));
        ASSERT_NE(Add(*images.back()), nullptr);
    }
    EXPECT_EQ(m_atlases.Bin(18).size(), 51u);
    EXPECT_EQ(m_atlases.SpareCount(), 0u);
    const TestImage wide(300, 100);
    Add(wide);
    m_atlases.Release();
    EXPECT_EQ(m_atlases.SpareCount(), 50u);
    for (int bin = 0; bin < CSpriteAtlases::kBinCount; ++bin) EXPECT_TRUE(m_atlases.Bin(bin).empty()) << bin;
    EXPECT_EQ(Find(*images[0]), nullptr);
    // The spares still serve the next placements.
    Add(*images[0]);
    EXPECT_EQ(m_atlases.SpareCount(), 49u);
}

TEST_F(SpriteAtlasTest, ServiceTenPullsInTheFarEdgeOfLargeImages) {
    struct {
        int service, w, h;
        float trimU, trimV;
    } cases[] = {
        {10, 100, 30, 0.005f, 0}, {10, 30, 100, 0, 0.005f}, {10, 65, 65, 0.005f, 0.005f},
        {10, 64, 64, 0, 0},       {0, 100, 100, 0, 0},
    };
    for (const auto& c : cases) {
        g_serviceType = c.service;
        CSpriteAtlases atlases;
        const TestImage image(c.w, c.h);
        SpriteUV uv;
        atlases.Add(image.View(), m_palette, uv);
        EXPECT_FLOAT_EQ(uv.u1, static_cast<float>(c.w) / 256 - c.trimU) << c.service << " " << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(uv.v1, static_cast<float>(c.h) / 256 - c.trimV) << c.service << " " << c.w << "x" << c.h;
    }
}

} // namespace

// Where an image sits: its atlas in its bin and its slot in that atlas.
struct Place {
    size_t atlas, slot;
    bool operator==(const Place&) const = default;
};

class SpriteAtlasPlacementTest : public SpriteAtlasTest {
protected:
    // The place of the image with this palette, or none when not held.
    std::optional<Place> Held(const TestImage& image, const uint32_t* palette = nullptr) const {
        const auto& bin = m_atlases.Bin(CSpriteAtlases::BinOf(image.width, image.height));
        for (size_t a = 0; a < bin.size(); ++a)
            for (size_t s = 0; s < bin[a].slots.size(); ++s) {
                const SpriteSlot& slot = bin[a].slots[s];
                if (slot.used && slot.image == &image && slot.serial == image.serial &&
                    slot.palette == (palette ? palette : m_palette))
                    return Place{a, s};
            }
        return std::nullopt;
    }
};

// 100 x 100 images: four 128 x 128 slots to an atlas. A placement takes the
// first slot, in atlas and row order, that is free or was left alone for
// longer than the reuse age, whether or not a free slot comes later.
TEST_F(SpriteAtlasPlacementTest, PlacementsTakeTheFirstFreeOrStaleSlotInOrder) {
    std::vector<std::unique_ptr<TestImage>> images;
    for (int i = 0; i < 10; ++i) images.push_back(std::make_unique<TestImage>(100, 100, static_cast<uint8_t>(1 + i % 2)));
    const TestImage &a0 = *images[0], &a1 = *images[1], &a2 = *images[2], &a3 = *images[3], &b0 = *images[4];
    const TestImage &c = *images[5], &d = *images[6], &e = *images[7], &f = *images[8], &g = *images[9];
    for (const TestImage* image : {&a0, &a1, &a2, &a3}) Add(*image);  // the first atlas is full
    m_clock.Advance(1000);
    Add(b0);  // a second atlas, three slots left free
    m_clock.Advance(3000);
    for (const TestImage* image : {&a0, &a2, &a3}) ASSERT_NE(Find(*image), nullptr);
    m_clock.Advance(1000);
    // a1 was drawn 5 s ago, b0 4 s ago: both may go, a1's slot first.
    struct {
        const TestImage* image;
        Place place;
        const TestImage* gone;  // the image whose slot it took
    } steps[] = {
        {&c, {0, 1}, &a1},
        {&d, {1, 0}, &b0},
        {&e, {1, 1}, nullptr},
        {&f, {1, 2}, nullptr},
        {&g, {1, 3}, nullptr},
    };
    for (const auto& step : steps) {
        SpriteUV uv;
        CTexture* t = Add(*step.image, &uv);
        const auto place = Held(*step.image);
        ASSERT_TRUE(place.has_value());
        EXPECT_EQ(*place, step.place) << step.place.atlas << "/" << step.place.slot;
        const SpriteAtlas& atlas = m_atlases.Bin(12)[place->atlas];
        EXPECT_EQ(t, atlas.texture.get());
        EXPECT_FLOAT_EQ(uv.u0, atlas.slots[place->slot].u0);
        EXPECT_FLOAT_EQ(uv.v0, atlas.slots[place->slot].v0);
        if (step.gone) EXPECT_EQ(Find(*step.gone), nullptr);  // the map forgot it
        SpriteUV found;
        EXPECT_EQ(m_atlases.Find(step.image->View(), m_palette, found), t);
        EXPECT_FLOAT_EQ(found.u0, uv.u0);
        EXPECT_FLOAT_EQ(found.v0, uv.v0);
    }
    // Both atlases full and every slot fresh: the next image opens a third.
    const TestImage h(100, 100);
    Add(h);
    EXPECT_EQ(m_atlases.Bin(12).size(), 3u);
    EXPECT_EQ(Held(h), (Place{2, 0}));
}

// A stale slot drawn again before a placement takes it is kept; one taken
// is no longer found under its old image.
TEST_F(SpriteAtlasPlacementTest, AStaleSlotDrawnAgainIsKept) {
    const TestImage a(100, 100), b(100, 100), x(100, 100), c(100, 100, 2), d(100, 100, 2);
    for (const TestImage* image : {&a, &b, &x}) Add(*image);
    m_clock.Advance(5000);
    Add(c);  // all three are stale: a's slot goes first
    EXPECT_EQ(Held(c), (Place{0, 0}));
    EXPECT_EQ(Find(a), nullptr);
    ASSERT_NE(Find(b), nullptr);  // drawn again: fresh
    Add(d);
    EXPECT_EQ(Held(d), (Place{0, 2}));
    EXPECT_EQ(Find(x), nullptr);
    EXPECT_EQ(Held(b), (Place{0, 1}));
    m_clock.Advance(1000);
    const TestImage e(100, 100);
    Add(e);  // the last free slot, then every slot is fresh
    EXPECT_EQ(Held(e), (Place{0, 3}));
    const TestImage f(100, 100);
    Add(f);
    EXPECT_EQ(Held(f), (Place{1, 0}));
}

// Purged atlases leave the map; the ones after them keep their images and
// their free slots, which the next placements fill before a new atlas.
TEST_F(SpriteAtlasPlacementTest, AtlasesAfterAPurgedOneKeepTheirImagesAndFreeSlots) {
    std::vector<std::unique_ptr<TestImage>> old, kept;
    for (int i = 0; i < 4; ++i) old.push_back(std::make_unique<TestImage>(100, 100));
    for (const auto& image : old) Add(*image);
    m_clock.Advance(1000);
    for (int i = 0; i < 2; ++i) kept.push_back(std::make_unique<TestImage>(100, 100, 2));
    SpriteUV uv;
    CTexture* keptTexture = Add(*kept[0], &uv);  // the first atlas is full: a second one
    Add(*kept[1]);
    for (const uint32_t step : {3000u, 3000u, 3000u, 3000u, 3500u}) {
        m_clock.Advance(step);
        for (const auto& image : kept) ASSERT_EQ(Find(*image), keptTexture);  // drawn on
    }
    m_atlases.Purge();  // the first atlas is 15.5 s old
    ASSERT_EQ(m_atlases.Bin(12).size(), 1u);
    for (const auto& image : old) EXPECT_EQ(Find(*image), nullptr);
    SpriteUV found;
    EXPECT_EQ(m_atlases.Find(kept[0]->View(), m_palette, found), keptTexture);
    EXPECT_FLOAT_EQ(found.u0, uv.u0);
    EXPECT_EQ(Held(*kept[1]), (Place{0, 1}));
    const TestImage next(100, 100), last(100, 100), over(100, 100);
    EXPECT_EQ(Add(next), keptTexture);
    EXPECT_EQ(Held(next), (Place{0, 2}));
    EXPECT_EQ(Add(last), keptTexture);
    EXPECT_EQ(Held(last), (Place{0, 3}));
    EXPECT_NE(Add(over), keptTexture);
    EXPECT_EQ(Held(over), (Place{1, 0}));
}

// Many placements, look-ups and purges over images of several bins (some
// with atlases of different extents), checked at each step against a plain
// scan of the atlases: a look-up finds what the scan finds, and a placement
// takes the slot the scan picks (the first free or stale slot of an atlas
// large enough, in atlas and row order), or opens an atlas when there is none.
TEST_F(SpriteAtlasPlacementTest, EveryStepMatchesAPlainScanOfTheAtlases) {
    struct {
        uint32_t start, seed;
    } runs[] = {{100000, 1}, {0xFFFF0000u, 2}, {0, 3}, {5000, 4}};
    const int sizes[][2] = {{40, 20}, {100, 100}, {200, 200}, {300, 100}, {600, 100}, {20, 20}};
    uint32_t second[256] = {};
    second[1] = 0x83E0;
    for (const auto& run : runs) {
        SCOPED_TRACE(run.seed);
        m_clock.Set(run.start);
        m_atlases.Release();
        uint32_t seed = run.seed;
        auto next = [&seed](uint32_t n) {
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) % n;
        };
        std::vector<std::unique_ptr<TestImage>> images;
        for (int i = 0; i < 60; ++i) {
            const auto* size = sizes[next(std::size(sizes))];
            images.push_back(std::make_unique<TestImage>(size[0], size[1]));
            images.back()->serial = next(2);
        }
        for (int step = 0; step < 1500; ++step) {
            SCOPED_TRACE(step);
            m_clock.Advance(next(4) == 0 ? next(3000) : next(50));
            if (next(200) == 0) m_atlases.Purge();
            const TestImage& image = *images[next(static_cast<uint32_t>(images.size()))];
            const uint32_t* palette = next(3) == 0 ? second : m_palette;
            const int binNumber = CSpriteAtlases::BinOf(image.width, image.height);
            const auto& bin = m_atlases.Bin(binNumber);
            const auto held = Held(image, palette);
            SpriteUV uv;
            CTexture* t = m_atlases.Find(image.View(), palette, uv);
            if (held) {
                ASSERT_EQ(t, bin[held->atlas].texture.get());
                ASSERT_FLOAT_EQ(uv.u0, bin[held->atlas].slots[held->slot].u0);
                ASSERT_FLOAT_EQ(uv.v0, bin[held->atlas].slots[held->slot].v0);
                continue;
            }
            ASSERT_EQ(t, nullptr);
            // The scan's pick.
            const int w = image.width > 256 ? (image.width / 256 + 1) * 256 : 256;
            const int h = image.height > 256 ? (image.height / 256 + 1) * 256 : 256;
            std::optional<Place> pick;
            for (size_t a = 0; a < bin.size() && !pick; ++a) {
                if (bin[a].width < w || bin[a].height < h) continue;
                for (size_t s = 0; s < bin[a].slots.size() && !pick; ++s) {
                    const SpriteSlot& slot = bin[a].slots[s];
                    if (!slot.used || m_clock.NowMs() - slot.lastUse > CSpriteAtlases::kReuseAgeMs)
                        pick = Place{a, s};
                }
            }
            const size_t atlasesBefore = bin.size();
            t = m_atlases.Add(image.View(), palette, uv);
            const Place expected = pick.value_or(Place{atlasesBefore, 0});
            ASSERT_EQ(Held(image, palette), expected) << expected.atlas << "/" << expected.slot;
            ASSERT_EQ(t, bin[expected.atlas].texture.get());
            ASSERT_EQ(bin.size(), atlasesBefore + (pick ? 0 : 1));
        }
    }
}
