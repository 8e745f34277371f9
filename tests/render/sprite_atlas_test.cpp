// Sprite atlases: bins and slots, texture coordinates, reuse and purge by
// age on a clock the test moves, and the circulation of spare textures.
#include "render/render_hooks.h"
#include "render/sprite_atlas.h"
#include "render/text/language_values.h"

#include <gtest/gtest.h>

#include <cstring>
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
