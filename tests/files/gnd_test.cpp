// Ground files: plain and packed lightmaps with their transposition and
// unpacking, texture names of any field width, surfaces and cells, refused
// versions, lightmaps asked out of range, and files whose counts lie.
#include <array>
#include <memory>

#include "files/formats/gnd_res.h"
#include "maps/gnd_writer.h"
#include "map_test_env.h"

namespace {

using GndTest = MapReaderTest;

// A 2 x 1 ground with two textures, two surfaces and cells that use them.
maps::GndData Ground(uint8_t minor) {
    // No lightmap is set here: a test that needs one adds it, plain for minor 7, packed for 8 and
    // up. Surfaces that name lightmap 0 are still expected to load without it.
    maps::GndData g;
    g.minor = minor;
    g.width = 2;
    g.height = 1;
    g.zoom = 12.5f;
    g.textures = {"ground\\moss_a.bmp", "ground\\sand.bmp"};
    maps::GndSurface s;
    // Multiples of 0.125 are exact in binary, so uv[7] can be compared with 0.875 without a
    // tolerance.
    for (int i = 0; i < 8; ++i) s.uv[i] = 0.125f * float(i);
    s.textureIndex = 1;
    s.lightmapIndex = 0;
    s.colour[0] = 0x12;
    s.colour[3] = 0x34;
    g.surfaces = {s, s};
    g.surfaces[1].textureIndex = 0;
    // Cell (1, 0) names surface 7 though there are two. The file is still expected to load and to
    // give the 7 back as stored.
    g.cells = {{{1, 2, 3, 4}, {0, -1, 1}}, {{5, 6, 7, 8}, {1, 7, -1}}};
    return g;
}

maps::Lightmap Ramp(uint8_t step) {
    maps::Lightmap lm{};
    // The product wraps at 256: with step 3, byte 100 holds 300 - 256 = 44.
    for (size_t i = 0; i < lm.size(); ++i) lm[i] = uint8_t(i * step);
    return lm;
}

std::unique_ptr<CGndRes> Read(const maps::GndData& g, bool expectLoaded = true) {
    auto res = std::make_unique<CGndRes>();
    EXPECT_EQ(res->ReadFrom(maps::WriteGnd(g)), expectLoaded);
    return res;
}

TEST_F(GndTest, ReadsHeaderSurfacesAndCellsOfBothLayouts) {
    for (uint8_t minor : {7, 8, 9}) {
        maps::GndData g = Ground(minor);
        if (minor == 7)
            g.lightmaps = {Ramp(1)};
        else
            maps::AddPackedLightmap(g, Ramp(1));
        WriteData("field.gnd", maps::WriteGnd(g));
        CGndRes res;
        ASSERT_TRUE(res.Load("field.gnd")) << int(minor);
        EXPECT_TRUE(res.m_isLoaded);
        EXPECT_EQ(res.m_minor, minor);
        EXPECT_EQ(res.m_width, 2u);
        EXPECT_EQ(res.m_height, 1u);
        EXPECT_EQ(res.m_zoom, 12.5f);
        EXPECT_EQ(res.m_textureCount, 2u);
        EXPECT_EQ(res.GetTextureName(1), "ground\\sand.bmp");
        EXPECT_EQ(res.m_lightmapCount, 1u);
        ASSERT_EQ(res.m_surfaceCount, 2u);
        const CGndSurface s = res.GetSurface(0);
        EXPECT_EQ(s.uv[7], 0.875f);
        EXPECT_EQ(s.textureIndex, 1);
        EXPECT_EQ(s.colour[0], 0x12);
        EXPECT_EQ(s.colour[3], 0x34);
        EXPECT_EQ(res.GetSurface(1).textureIndex, 0);
        const CGndCell c = res.GetCell(1, 0);
        EXPECT_EQ(c.heights[0], 5);
        EXPECT_EQ(c.heights[3], 8);
        EXPECT_EQ(c.surfaces[1], 7);
        EXPECT_EQ(res.GetCell(0, 0).surfaces[0], 0);
        EXPECT_EQ(res.GetCell(2, 0).heights[0], 0);  // outside: empty
        EXPECT_EQ(res.GetSurface(2).textureIndex, 0);
    }
}

TEST_F(GndTest, OnlyVersionsFromOneSevenOfMajorOneAreRead) {
    struct Case {
        uint8_t major, minor;
        bool loads;
    };
    // 1.6 lies just below the limit, and 1.255 shows that the minor number has no upper one. 2.0
    // is refused although it is later than 1.7.
    for (const Case& c : {Case{1, 6, false}, {2, 0, false}, {0, 9, false}, {1, 7, true}, {1, 255, true}}) {
        maps::GndData g = Ground(c.minor);
        g.major = c.major;
        auto res = Read(g, c.loads);
        // The flag is expected to be true for refused versions as well, so ReadFrom's result is
        // what tells them apart. A wrong first byte, below, leaves it false.
        EXPECT_TRUE(res->m_isLoaded) << int(c.major) << "." << int(c.minor);
    }
    auto bytes = maps::WriteGnd(Ground(8));
    bytes[0] = 'X';
    CGndRes res;
    EXPECT_FALSE(res.ReadFrom(bytes));
    EXPECT_FALSE(res.m_isLoaded);
    EXPECT_FALSE(res.Load("missing.gnd"));
    EXPECT_TRUE(Shown().empty());
}

TEST_F(GndTest, PlainLightmapsAreCopied) {
    maps::GndData g = Ground(7);
    g.lightmaps = {Ramp(1), Ramp(3)};
    const auto res = Read(g);
    std::array<uint8_t, 256> out{};
    res->GetLightmap(1, out.data());
    EXPECT_EQ(out, Ramp(3));
}

TEST_F(GndTest, PackedValuesUnpackTimesEightTransposed) {
    maps::GndData g = Ground(8);
    maps::PackedBlock intensity{}, red{}, green{}, blue{};
    // Texel t of a block is at row t / 8 and column t % 8, and lands at column x 8 + row, so 63
    // stays put. The five-bit values are multiplied by eight: 31 gives 248.
    intensity[1] = 31;  // block texel 1 -> output 8
    intensity[8] = 5;   // block texel 8 -> output 1
    intensity[63] = 31;
    red[8] = 1;
    green[8] = 2;
    blue[8] = 3;
    green[62] = 31;  // texel 62 -> output 7 + 6 x 8 = 55
    // The record names the blocks for intensity, red, green and blue in turn, here 1, 2, 3 and 0.
    // Taking the blocks in file order would give blue's values as intensity.
    g.blocks = {blue, intensity, red, green};
    g.lightmapIndex = {{1, 2, 3, 0}};
    const auto res = Read(g);
    std::array<uint8_t, 256> out{};
    // The non-zero fill makes bytes the reader fails to write show up in the checks below.
    out.fill(0xEE);
    res->GetLightmap(0, out.data());
    EXPECT_EQ(out[8], 248);
    EXPECT_EQ(out[1], 40);
    EXPECT_EQ(out[63], 248);
    EXPECT_EQ(out[0], 0);
    // Colours follow the 64 intensity bytes as interleaved triples, so texel 1 has its red at 64 +
    // 3 = 67.
    EXPECT_EQ(out[64 + 3 * 1], 8);
    EXPECT_EQ(out[65 + 3 * 1], 16);
    EXPECT_EQ(out[66 + 3 * 1], 24);
    EXPECT_EQ(out[65 + 3 * 55], 248);
    int nonZero = 0;
    for (uint8_t v : out) nonZero += v != 0;
    EXPECT_EQ(nonZero, 7);
}

TEST_F(GndTest, PackedLightmapsKeepTheHighFiveBits) {
    maps::GndData g = Ground(8);
    const maps::Lightmap lm = Ramp(7);
    maps::AddPackedLightmap(g, Ramp(1));
    maps::AddPackedLightmap(g, lm);
    const auto res = Read(g);
    std::array<uint8_t, 256> out{};
    res->GetLightmap(1, out.data());
    // Packing drops the low three bits: byte 5 is 35, is stored as 4 and comes back as 32.
    for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], lm[i] & 0xF8) << i;
}

TEST_F(GndTest, LightmapsOutOfRangeAreZero) {
    maps::GndData packed = Ground(8);
    maps::AddPackedLightmap(packed, Ramp(1));
    // One bad block number blanks the whole lightmap, even the channels whose blocks exist.
    packed.lightmapIndex.push_back({0, 1, 2, 4});   // block 4 does not exist
    packed.lightmapIndex.push_back({0, -1, 2, 3});  // nor does block -1
    maps::GndData plain = Ground(7);
    plain.lightmaps = {Ramp(1)};
    for (const maps::GndData& g : {packed, plain}) {
        const auto res = Read(g);
        // 1 << 30 overflows 32 bits once it is multiplied by a record or lightmap size. 1 and 2
        // are the two bad records of the packed file, but lie past the end of the plain one.
        for (int32_t index : {-1, int32_t(res->m_lightmapCount), 1 << 30, 1, 2}) {
            std::array<uint8_t, 256> out;
            out.fill(0xEE);
            res->GetLightmap(index, out.data());
            EXPECT_EQ(out, (std::array<uint8_t, 256>{})) << int(g.minor) << ": " << index;
        }
    }
}

TEST_F(GndTest, TextureNamesTakeTheFieldWidthOfTheFile) {
    for (uint32_t width : {80u, 40u, 7u, 1u, 0u}) {
        maps::GndData g = Ground(8);
        g.nameLength = width;
        // 120 characters overfill even the widest field, so this name has no closing zero at any
        // width.
        g.textures = {"ab", "moss_and_stone.bmp", std::string(120, 'x')};
        const auto res = Read(g);
        ASSERT_EQ(res->m_textureCount, 3u) << width;
        EXPECT_EQ(res->GetTextureName(0), std::string("ab").substr(0, width));
        EXPECT_EQ(res->GetTextureName(1), std::string("moss_and_stone.bmp").substr(0, width));
        // A field without a zero ends at its width.
        EXPECT_EQ(res->GetTextureName(2), std::string(width, 'x'));
        EXPECT_EQ(res->GetTextureName(3), "");
    }
    // Fields of no width hold nothing, however many the file claims.
    maps::GndData g = Ground(8);
    g.nameLength = 0;
    g.textures.clear();
    auto bytes = maps::WriteGnd(g);
    // Offset 18 is the texture count. Names of zero bytes need no data, so the file still counts
    // as complete.
    Patch32(bytes, 18, 0xFFFFFFF0);
    CGndRes res;
    ASSERT_TRUE(res.ReadFrom(bytes));
    EXPECT_EQ(res.m_textureCount, 0xFFFFFFF0u);
    EXPECT_EQ(res.GetTextureName(0xFFFFFFEF), "");
}

TEST_F(GndTest, FilesWhoseCountsLieFail) {
    maps::GndData g = Ground(8);
    maps::AddPackedLightmap(g, Ramp(1));
    const auto good = maps::WriteGnd(g);
    // The empty prefix has to fail too. A cut inside the cells comes after complete surfaces, yet
    // their count must read zero again.
    for (size_t size = 0; size < good.size(); ++size) {
        CGndRes res;
        ASSERT_FALSE(res.ReadFrom(Prefix(good, size))) << size;
        EXPECT_EQ(res.m_surfaceCount, 0u);
    }
    // Offsets: width 6, height 10, texture count 18, name length 22, names
    // 26..186, lightmap count 186, index records 202, block count 218,
    // blocks 222..382, surface count 382, surfaces 386..466, cells 466..522.
    struct Case {
        size_t offset;
        uint32_t value;
    };
    // Width 3 needs 84 bytes of cells where 56 are left, and a third surface would eat 40 of
    // those. 0x10000000 index records of 16 bytes make 2^32, which wraps to 0 in 32 bits and would
    // pass a careless size check.
    for (const Case& c : {Case{6, 0xFFFFFFFF}, {6, 3}, {10, 0x10000000}, {18, 0xFFFFFFFF}, {22, 0x40000000},
                          {186, 0x10000000}, {218, 0xFFFFFFFF}, {382, 0x0FFFFFFF}, {382, 3}}) {
        auto bytes = good;
        Patch32(bytes, c.offset, c.value);
        CGndRes res;
        EXPECT_FALSE(res.ReadFrom(bytes)) << c.offset << " = " << c.value;
    }
    CGndRes res;
    EXPECT_TRUE(res.ReadFrom(good));
}

} // namespace
