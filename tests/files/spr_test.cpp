// Sprite files: the zero-run encoding, halving, every version the writer
// makes, and files that are cut short or promise more than they hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/file_error.h"
#include "files/file_mgr.h"
#include "files/formats/pal_res.h"
#include "files/formats/spr_act_images.h"
#include "files/formats/spr_res.h"
#include "files/res_mgr.h"
#include "render/device.h"
#include "render/reader_textures.h"
#include "render/render_system.h"
#include "render/texture.h"
#include "sprites/spr_writer.h"
#include "temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Zeros(size_t n) { return Bytes(n, 0); }

// Indices with stretches of zeros long and short, seeded.
Bytes Pattern(size_t n, uint32_t seed) {
    Bytes out(n);
    uint32_t x = seed * 2654435761u + 7;
    for (uint8_t& b : out) {
        x = x * 1103515245u + 12345u;
        // The top four bits of the state decide whether a byte is forced to zero: 6 of their 16
        // values do, so about three bytes in eight are zeros, enough to form runs among other
        // indices.
        b = (x >> 28) < 6 ? 0 : uint8_t(x >> 16);
    }
    return out;
}

TEST(SprRle, EncodeTable) {
    // A run of zeros is written as a 0 and a count byte, so a run stops at 255 and a longer one
    // starts again: 300 becomes 255 and 45, 256 becomes 255 and 1. Even a lone zero takes two
    // bytes, and other indices stand for themselves.
    const struct {
        Bytes pixels;
        Bytes encoded;
    } cases[] = {
        {Zeros(300), {0, 255, 0, 45}},
        {Zeros(1), {0, 1}},
        {Zeros(255), {0, 255}},
        {Zeros(256), {0, 255, 0, 1}},
        {{7, 0, 0, 9}, {7, 0, 2, 9}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        // The pixels are passed as a single row. The resource's encoder and the test writer's have
        // to give the same bytes, since the later tests rely on both.
        EXPECT_EQ(CSprRes::EncodeRle(c.pixels.data(), int(c.pixels.size()), 1), c.encoded) << c.pixels.size();
        EXPECT_EQ(sprites::EncodeZeroRuns(c.pixels), c.encoded) << c.pixels.size();
    }
}

TEST(SprRle, DecodeTable) {
    // Decoding has to give exactly width times height pixels whatever the input: a count of 0
    // means one pixel, missing data is filled with index 0, and surplus data or run length is
    // dropped.
    const struct {
        const char* what;
        Bytes encoded;
        int width;
        Bytes pixels;
    } cases[] = {
        {"0,0 is one pixel", {0, 0, 5}, 2, {0, 5}},
        {"0,1 is one pixel", {0, 1, 5}, 2, {0, 5}},
        {"long runs", {0, 255, 0, 45}, 300, Zeros(300)},
        {"runs cross rows", {3, 0, 3, 4}, 5, {3, 0, 0, 0, 4}},
        {"short data stays transparent", {6}, 4, {6, 0, 0, 0}},
        {"a zero without its count", {6, 0}, 3, {6, 0, 0}},
        {"a run past the end stops there", {0, 200, 9}, 3, {0, 0, 0}},
        {"data past the end is not read", {1, 2, 3, 4}, 2, {1, 2}},
        {"nothing at all", {}, 3, {0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CSprRes::DecodeRle(c.encoded.data(), c.encoded.size(), c.width, 1), c.pixels) << c.what;
    // With no pixels to produce, null data is accepted, and a negative width gives an empty result
    // instead of a huge size.
    EXPECT_TRUE(CSprRes::DecodeRle(nullptr, 0, 0, 7).empty());
    EXPECT_TRUE(CSprRes::DecodeRle(nullptr, 0, -3, 7).empty());
}

TEST(SprRle, RoundTripsOverRows) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        // Sizes run from 1 to 61 wide and 1 to 37 high; seed 1 gives 8 x 14. The mix includes odd
        // sizes and widths that differ from the heights, so swapped dimensions would show.
        const int w = int(seed * 7 % 61) + 1, h = int(seed * 13 % 37) + 1;
        const Bytes pixels = Pattern(size_t(w) * h, seed);
        const Bytes ours = CSprRes::EncodeRle(pixels.data(), w, h);
        EXPECT_EQ(CSprRes::DecodeRle(ours.data(), ours.size(), w, h), pixels) << seed;
        // The writer gets the pixels without their row width, so its runs can go on over the end
        // of a row, and decoding must still restore every pixel.
        const Bytes writers = sprites::EncodeZeroRuns(pixels);
        EXPECT_EQ(CSprRes::DecodeRle(writers.data(), writers.size(), w, h), pixels) << seed;
    }
}

TEST(SprRle, Downsample) {
    // 5 x 3: columns 0 and 2 and rows 0 and 2 survive; the odd last ones go.
    const Bytes pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    EXPECT_EQ(CSprRes::Downsample(pixels.data(), 5, 3, true, false), (Bytes{1, 3, 6, 8, 11, 13}));
    // Sizes are halved rounding down: three rows give one, so only row 0 is left here, just as
    // five columns give two above.
    EXPECT_EQ(CSprRes::Downsample(pixels.data(), 5, 3, false, true), (Bytes{1, 2, 3, 4, 5}));
    EXPECT_EQ(CSprRes::Downsample(pixels.data(), 5, 3, true, true), (Bytes{1, 3}));
    EXPECT_EQ(CSprRes::Downsample(pixels.data(), 5, 3, false, false), pixels);
    // A width of 1 halves to 0, which leaves no pixels at all.
    EXPECT_TRUE(CSprRes::Downsample(pixels.data(), 1, 1, true, false).empty());
}

// Texts the file error handler received, in order. The handler is passed nothing but the text, so
// the list is global; SetUp empties it, and tests clear it again between the failures they check.
std::vector<std::string> g_errors;
void RecordError(const std::string& text) { g_errors.push_back(text); }

class SprLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The path is empty when the temporary folder could not be made; going on would point the
        // file manager at an empty base folder.
        ASSERT_FALSE(m_dir.Path().empty());
        GetFileMgr().Clear();
        GetFileMgr().SetBaseFolder(m_dir.Path());
        g_errors.clear();
        m_previous = SetFileErrorHandler(&RecordError);
        // Installed before any load, because true-colour images get their textures while the
        // sprite is read.
        shell::Install<IReaderTextures>(&TexMgrReaderTextures());
    }
    void TearDown() override {
        shell::Install<IReaderTextures>(nullptr);
        SetFileErrorHandler(m_previous);
        // Tests set these globals and may leave early through a failed ASSERT, so they are put
        // back here, where it happens either way; otherwise the next test would load halved
        // images.
        g_spriteHalfWidth = g_spriteHalfHeight = 0;
        GetFileMgr().SetBaseFolder("");
    }
    // Files go below "data/", where the file manager looks under its base folder. A failed ASSERT
    // returns from this helper only, not from the test that called it.
    void Put(const std::string& name, const Bytes& bytes) {
        ASSERT_TRUE(m_dir.Write("data/" + name, std::string(bytes.begin(), bytes.end())));
    }
    // Loads bytes as "s.spr" into `res`.
    bool LoadBytes(CSprRes& res, const Bytes& bytes) {
        Put("s.spr", bytes);
        return res.Load("s.spr");
    }
    // Reads bytes straight from memory, as if from "s.spr".
    static bool LoadInMemory(CSprRes& res, const Bytes& bytes) {
        return res.LoadFromMemory(bytes.data(), bytes.size(), "s.spr");
    }
    // Uses the size the image holds, so a halved image decodes to its halved pixels, not to those
    // of the file.
    static Bytes Decoded(const CSprImage& image) {
        return CSprRes::DecodeRle(image.m_data.data(), image.m_data.size(), image.m_width, image.m_height);
    }

    // A file of every kind of image the version holds.
    static sprites::SprFile Sample(uint16_t version) {
        // The images cover an odd size, a single transparent pixel and a larger size with an odd
        // height, so that halving has remainders to drop. Every version is handed the same
        // content, and the writer leaves out what a version cannot hold.
        sprites::SprFile f;
        f.version = version;
        f.paletteImages.push_back({5, 3, Pattern(15, 1)});
        f.paletteImages.push_back({1, 1, {0}});
        f.paletteImages.push_back({40, 9, Pattern(360, 2)});
        f.trueColourImages.push_back({2, 2, {0xFF102030, 0x80405060, 0x00708090, 0xFFFFFFFF}});
        for (int i = 0; i < 256; ++i) {
            // Red rises while green falls and blue stays fixed, so an entry read from the wrong
            // place or with swapped channels differs from the expected one.
            f.palette[size_t(i) * 4] = uint8_t(i);
            f.palette[size_t(i) * 4 + 1] = uint8_t(255 - i);
            f.palette[size_t(i) * 4 + 2] = 0x40;
        }
        return f;
    }

    RenderSystem m_render;  // the texture cache true-colour images are made in
    TempDir m_dir;
    FileErrorHandler m_previous = nullptr;
};

TEST_F(SprLoadTest, EveryVersionTheWriterMakesLoads) {
    for (uint16_t version : {0x100, 0x101, 0x200, 0x201}) {
        SCOPED_TRACE(version);
        const sprites::SprFile f = Sample(version);
        CSprRes res;
        ASSERT_TRUE(LoadBytes(res, sprites::WriteSpr(f)));
        EXPECT_TRUE(g_errors.empty());
        EXPECT_EQ(res.m_paletteImageCount, 3);
        ASSERT_EQ(res.m_paletteImages.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            const CSprImage& image = *res.m_paletteImages[i];
            EXPECT_EQ(image.m_width, f.paletteImages[i].width);
            EXPECT_EQ(image.m_height, f.paletteImages[i].height);
            // The two flags are summed, so zero means that neither direction was halved.
            EXPECT_EQ(image.m_isHalfW + image.m_isHalfH, 0);
            // Palette images keep their encoded indices and get no texture at load; only
            // true-colour images do.
            EXPECT_EQ(image.m_texture, nullptr);
            EXPECT_EQ(Decoded(image), f.paletteImages[i].indices);
        }
        EXPECT_EQ(res.m_trueColourImages.size(), version >= 0x200 ? 1u : 0u);
        // Palette entry 1 is (1, 254, 0x40); magenta-free, so opaque 555.
        const uint32_t entry1 = 0x8000u | (1 >> 3) << 10 | (254 >> 3) << 5 | (0x40 >> 3);
        EXPECT_EQ(res.m_palette[1], version >= 0x101 ? entry1 : 0u);
        EXPECT_EQ(res.GetImage(CSprRes::kPaletteImage, 2), res.m_paletteImages[2].get());
        // An index equal to the count, a negative index and an unknown kind must each give null
        // instead of reaching outside the lists.
        EXPECT_EQ(res.GetImage(CSprRes::kPaletteImage, 3), nullptr);
        EXPECT_EQ(res.GetImage(CSprRes::kTrueColourImage, -1), nullptr);
        EXPECT_EQ(res.GetImage(2, 0), nullptr);
    }
}

TEST_F(SprLoadTest, TrueColourPixelsLandUpright) {
    CSprRes res;
    ASSERT_TRUE(LoadBytes(res, sprites::WriteSpr(Sample(0x200))));
    const CSprImage* image = res.GetImage(CSprRes::kTrueColourImage, 0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->m_width, 2);
    ASSERT_NE(image->m_texture, nullptr);
    const SurfaceMemory* mem = image->m_texture->Memory();
    ASSERT_NE(mem, nullptr);
    // Puts a 16-bit texel together from its two bytes, low byte first. Each channel keeps its
    // upper four bits, so 0xFF102030 becomes 0xF123. All four pixels differ, so a picture turned
    // upside down would show 0x0789 where 0xF123 belongs.
    auto texel = [&](int x, int y) { return mem->Row(y)[x * 2] | mem->Row(y)[x * 2 + 1] << 8; };
    // 4-bit alpha, red, green, blue of the written 0xAARRGGBB pixels.
    EXPECT_EQ(texel(0, 0), 0xF123);
    EXPECT_EQ(texel(1, 0), 0x8456);
    EXPECT_EQ(texel(0, 1), 0x0789);
    EXPECT_EQ(texel(1, 1), 0xFFFF);
}

TEST_F(SprLoadTest, HalvedImagesAreDrawnAtFullSize) {
    // Version 0x200 holds raw palette pixels and 0x201 encoded ones, so halving is checked on both
    // ways of reading.
    for (uint16_t version : {0x200, 0x201}) {
        SCOPED_TRACE(version);
        const sprites::SprFile f = Sample(version);
        // The flags take effect while a sprite loads, so they are set before each load; a sprite
        // already loaded keeps its size.
        g_spriteHalfWidth = 1;
        g_spriteHalfHeight = 0;
        CSprRes wide;
        ASSERT_TRUE(LoadBytes(wide, sprites::WriteSpr(f)));
        const CSprImage& five = *wide.m_paletteImages[0];
        EXPECT_EQ(five.m_width, 2);
        EXPECT_EQ(five.m_isHalfW, 1);
        // The drawn size is the held size doubled, not the file's: 5 halves to 2 and is drawn 4
        // wide, so the odd last column is lost. The height, which was not halved, stays 3.
        EXPECT_EQ(five.DrawWidth(), 4);
        EXPECT_EQ(five.m_height, 3);
        EXPECT_EQ(five.DrawHeight(), 3);
        EXPECT_EQ(Decoded(five), CSprRes::Downsample(f.paletteImages[0].indices.data(), 5, 3, true, false));
        // A 1-pixel image halves to nothing but keeps its record.
        EXPECT_EQ(wide.m_paletteImages[1]->m_width, 0);
        EXPECT_TRUE(wide.m_paletteImages[1]->m_data.empty());

        g_spriteHalfWidth = 0;
        g_spriteHalfHeight = 1;
        CSprRes tall;
        ASSERT_TRUE(LoadBytes(tall, sprites::WriteSpr(f)));
        // Here 9 rows halve to 4 and are drawn as 8. The width flag was cleared first, so the 2 x
        // 2 true-colour image becomes 2 x 1, and its texture has that halved size too.
        EXPECT_EQ(tall.m_paletteImages[2]->m_height, 4);
        EXPECT_EQ(tall.m_paletteImages[2]->DrawHeight(), 8);
        const CSprImage& colour = *tall.m_trueColourImages[0];
        EXPECT_EQ(colour.m_height, 1);
        EXPECT_EQ(colour.m_isHalfH, 1);
        ASSERT_NE(colour.m_texture, nullptr);
        EXPECT_EQ(colour.m_texture->m_width, 2);
        EXPECT_EQ(colour.m_texture->m_height, 1);
    }
}

// Raw images before 0x201 may encode to more than 65,535 bytes.
TEST_F(SprLoadTest, LargeRawImageKeepsItsWholeEncoding) {
    sprites::SprFile f;
    f.version = 0x200;
    Bytes pixels(300 * 300);
    // The values run from 1 to 251 and never reach 0, so nothing is shortened and the encoding is
    // as long as the image: 90,000 bytes. A length kept in 16 bits would come out as 24,464.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i % 251 + 1);
    f.paletteImages.push_back({300, 300, pixels});
    CSprRes res;
    ASSERT_TRUE(LoadBytes(res, sprites::WriteSpr(f)));
    ASSERT_EQ(res.m_paletteImages.size(), 1u);
    EXPECT_EQ(res.m_paletteImages[0]->m_data.size(), pixels.size());
    EXPECT_EQ(Decoded(*res.m_paletteImages[0]), pixels);
}

TEST_F(SprLoadTest, EmptySpriteLoads) {
    for (uint16_t version : {0x100, 0x101, 0x200, 0x201}) {
        // No images are added, so both counts are 0 and there is no record to read.
        sprites::SprFile f;
        f.version = version;
        CSprRes res;
        EXPECT_TRUE(LoadBytes(res, sprites::WriteSpr(f))) << version;
        EXPECT_TRUE(res.m_paletteImages.empty() && res.m_trueColourImages.empty());
    }
    EXPECT_TRUE(g_errors.empty());
}

TEST_F(SprLoadTest, HeaderFailuresShowThePartTexts) {
    CSprRes res;
    EXPECT_FALSE(res.Load("missing.spr"));
    // A missing file gives one text with the name in it, while a bad signature gives two, the
    // second being the name alone. The exact lists also catch texts shown twice.
    EXPECT_EQ(g_errors, std::vector<std::string>{"Spr :: Cannot find File : missing.spr"});

    g_errors.clear();
    Bytes bad = sprites::WriteSpr(Sample(0x201));
    bad[1] = 'Q';
    EXPECT_FALSE(LoadBytes(res, bad));
    EXPECT_EQ(g_errors, (std::vector<std::string>{"Illegal File Format", "s.spr"}));

    g_errors.clear();
    sprites::SprFile newer = Sample(0x201);
    // One above the newest version that loads; it is refused by its number, though the rest is
    // written as before.
    newer.version = 0x202;
    EXPECT_FALSE(LoadBytes(res, sprites::WriteSpr(newer)));
    EXPECT_EQ(g_errors, std::vector<std::string>{"Unsupported Version. Content may be corrupted"});
}

// Every cut into the records of a valid file fails as malformed: no record is
// invented from bytes the file does not have. A cut into the palette block
// alone keeps every record; the palette is then the file's last 1024 bytes,
// as in a file whose palette shares its last image's pixels.
TEST_F(SprLoadTest, EveryTruncationIntoTheRecordsFails) {
    for (uint16_t version : {0x100, 0x101, 0x200, 0x201}) {
        const Bytes whole = sprites::WriteSpr(Sample(version));
        // The file that shares its palette has no palette block, so its size is where the records
        // end in the whole file.
        const size_t recordsEnd = sprites::WriteSprSharingPalette(Sample(version)).size();
        for (size_t n = 0; n < whole.size(); ++n) {
            g_errors.clear();
            CSprRes res;
            // Version 0x100 has no palette, so every cut into it hits a record. For the others,
            // all records must be there and 1024 palette bytes must fit behind the 6 header bytes,
            // so no cut below 1030 bytes loads.
            const bool holdsEveryRecord = version >= 0x101 && n >= recordsEnd && n >= 6 + 1024;
            // Read from memory, since there is a load for every length from 0 to one byte short of
            // the whole file. ASSERT stops at the first wrong length instead of reporting each one
            // after it.
            ASSERT_EQ(LoadInMemory(res, Bytes(whole.begin(), whole.begin() + long(n))), holdsEveryRecord)
                << version << " cut to " << n;
            if (holdsEveryRecord) {
                ASSERT_TRUE(g_errors.empty()) << version << " cut to " << n;
                ASSERT_EQ(res.m_paletteImages.size(), 3u) << version << " cut to " << n;
                continue;
            }
            ASSERT_EQ(g_errors, (std::vector<std::string>{"Illegal File Format", "s.spr"}))
                << version << " cut to " << n;
        }
    }
}

// A file without a palette block: the end of its last image's pixels is the
// palette, read from the last 1024 bytes, and every image loads whole.
TEST_F(SprLoadTest, PaletteSharingTheLastImageLoads) {
    for (uint16_t version : {0x101, 0x200, 0x201}) {
        SCOPED_TRACE(version);
        sprites::SprFile f = Sample(version);
        if (version >= 0x200) {
            // 16 x 16 pixels of 4 bytes are exactly the 1024 bytes of a palette, so the palette is
            // this whole image.
            f.trueColourImages.push_back({16, 16, std::vector<uint32_t>(256, 0x80C0FF10)});
        } else {
            // A version without true-colour images needs a palette image for this: 40 x 32 is 1280
            // bytes, more than 1024, so the palette lies wholly inside its pixels.
            Bytes last(40 * 32);
            for (size_t i = 0; i < last.size(); ++i) last[i] = uint8_t(i * 13 % 255 + 1);
            f.paletteImages.push_back({40, 32, last});
        }
        const Bytes bytes = sprites::WriteSprSharingPalette(f);
        CSprRes res;
        ASSERT_TRUE(LoadBytes(res, bytes));
        EXPECT_TRUE(g_errors.empty());
        ASSERT_EQ(res.m_paletteImages.size(), f.paletteImages.size());
        for (size_t i = 0; i < f.paletteImages.size(); ++i)
            EXPECT_EQ(Decoded(*res.m_paletteImages[i]), f.paletteImages[i].indices) << i;
        ASSERT_EQ(res.m_trueColourImages.size(), version >= 0x200 ? f.trueColourImages.size() : 0u);
        if (version >= 0x200) {
            EXPECT_EQ(res.m_trueColourImages.back()->m_width, 16);
            ASSERT_NE(res.m_trueColourImages.back()->m_texture, nullptr);
        }
        uint32_t expected[256];
        // The expected palette is converted straight from the end of the file's bytes,
        // independently of where the loader placed its records.
        ConvertPalette555(expected, bytes.data() + bytes.size() - 1024, 256);
        EXPECT_TRUE(std::equal(expected, expected + 256, res.m_palette));
        // Alpha, blue, green, red of 0x80C0FF10: entry 0 is (0x80, 0x10, 0xFF).
        if (version >= 0x200) {
            // The bytes are taken as red 0x80, green 0x10 and blue 0xFF, giving 0xC05F; the
            // pixel's own red, 0xC0, falls in the fourth byte and plays no part.
            EXPECT_EQ(res.m_palette[0], 0x8000u | (0x80 >> 3) << 10 | (0x10 >> 3) << 5 | (0xFF >> 3));
        }
    }
}

TEST_F(SprLoadTest, CountsBeyondTheFileFail) {
    // Each case overwrites one 16-bit field of a valid file. Offset 4 is the palette image count
    // and 6 the true-colour count; the first record starts at 8 with width, height and, in 0x201,
    // the encoded length.
    const struct {
        const char* what;
        uint16_t version;
        size_t offset;
        uint16_t value;
        // Palette images left after the failure. One image too many fails only when its record is
        // read, after three were kept; a count of 0xFFFF fails before the first record, so even
        // the intact palette images are not read.
        size_t imagesKept;
    } cases[] = {
        {"one palette image more", 0x201, 4, 4, 3},
        {"one true-colour image more", 0x200, 6, 2, 3},
        {"every palette image there could be", 0x101, 4, 0xFFFF, 0},
        {"every true-colour image there could be", 0x201, 6, 0xFFFF, 0},
        {"an encoded length past the end of the file", 0x201, 8 + 4, 0x1000, 0},
        {"a raw image larger than the file", 0x200, 8 + 2, 0x7FFF, 0},
    };
    for (const auto& c : cases) {
        Bytes bytes = sprites::WriteSpr(Sample(c.version));
        // The file's numbers are stored low byte first.
        bytes[c.offset] = uint8_t(c.value);
        bytes[c.offset + 1] = uint8_t(c.value >> 8);
        g_errors.clear();
        CSprRes res;
        EXPECT_FALSE(LoadInMemory(res, bytes)) << c.what;
        EXPECT_EQ(g_errors, (std::vector<std::string>{"Illegal File Format", "s.spr"})) << c.what;
        // Images read before the failure stay until Reset.
        EXPECT_EQ(res.m_paletteImages.size(), c.imagesKept) << c.what;
        res.Reset();
        EXPECT_TRUE(res.m_paletteImages.empty()) << c.what;
    }
}

TEST_F(SprLoadTest, ResetKeepsPaletteAndCloneIsEmpty) {
    CSprRes res;
    ASSERT_TRUE(LoadBytes(res, sprites::WriteSpr(Sample(0x201))));
    // Entry 7 of the sample converts to 0x83E8, not 0, so a palette wiped by Reset would be
    // noticed.
    const uint32_t entry = res.m_palette[7];
    res.Reset();
    EXPECT_TRUE(res.m_paletteImages.empty());
    EXPECT_TRUE(res.m_trueColourImages.empty());
    EXPECT_EQ(res.m_palette[7], entry);
    // The count still tells what the file held while the list is empty, so after a Reset it must
    // not be used as the list's size.
    EXPECT_EQ(res.m_paletteImageCount, 3);
    // Clone hands over a new object that the caller has to delete. It is a blank sprite of the
    // same type, not a copy of the images.
    std::unique_ptr<CRes> clone(res.Clone());
    auto* spr = dynamic_cast<CSprRes*>(clone.get());
    ASSERT_NE(spr, nullptr);
    EXPECT_EQ(spr->m_paletteImageCount, 0);
    EXPECT_TRUE(spr->m_paletteImages.empty());
}

// The sprite atlases know an image by its record's number as well as its
// address: records made anew after a reset never repeat a number.
TEST_F(SprLoadTest, ImageRecordsNeverShareANumber) {
    CSprRes res;
    std::vector<uint64_t> seen;
    for (int load = 0; load < 2; ++load) {
        ASSERT_TRUE(LoadInMemory(res, sprites::WriteSpr(Sample(0x201))));
        for (const auto& image : res.m_paletteImages) seen.push_back(image->m_serial);
        for (const auto& image : res.m_trueColourImages) seen.push_back(image->m_serial);
        // Frees the first load's records, so the second load may get the same addresses again;
        // only the numbers can then tell old and new apart.
        res.Reset();
    }
    // Two loads of three palette images and one true-colour image each. Once sorted, equal numbers
    // would stand side by side, where adjacent_find finds them.
    ASSERT_EQ(seen.size(), 8u);
    std::sort(seen.begin(), seen.end());
    EXPECT_NE(seen.front(), 0u);  // 0 is left to views made without a record
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}

TEST_F(SprLoadTest, ResourceManagerFindsSpritesInTheirFolder) {
    Put("sprite/hero.spr", sprites::WriteSpr(Sample(0x201)));
    CResMgr mgr;
    CSprRes prototype;
    ASSERT_GE(mgr.RegisterType("spr", "sprite\\", &prototype), 0);
    auto* hero = dynamic_cast<CSprRes*>(mgr.Get("hero.spr"));
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->m_paletteImages.size(), 3u);
    // A second request must return the object already loaded, not read the file again into a new
    // one.
    EXPECT_EQ(mgr.Get("hero.spr"), hero);
    mgr.ReleaseAll();
}

// Actions learn their images' sizes, as held, from the sprite.
TEST_F(SprLoadTest, ActionsFindImageSizesInTheSprite) {
    Put("sprite/hero.spr", sprites::WriteSpr(Sample(0x201)));
    CResMgr mgr;
    CSprRes prototype;
    ASSERT_GE(mgr.RegisterType("spr", "sprite\\", &prototype), 0);
    // Set before the first FindImage, which is what loads the sprite; the sizes reported are then
    // the halved ones, 5 to 2 and 2 to 1, with the flags telling which direction was halved.
    g_spriteHalfWidth = 1;
    SprActImages images(mgr);
    ActImageSize size;
    ASSERT_TRUE(images.FindImage("hero.spr", CSprRes::kPaletteImage, 0, &size));
    EXPECT_EQ(size.width, 2);
    EXPECT_EQ(size.height, 3);
    EXPECT_TRUE(size.halfWidth);
    EXPECT_FALSE(size.halfHeight);
    ASSERT_TRUE(images.FindImage("hero.spr", CSprRes::kTrueColourImage, 0, &size));
    EXPECT_EQ(size.width, 1);
    // An index past the last image and a sprite that does not exist both give false.
    EXPECT_FALSE(images.FindImage("hero.spr", CSprRes::kTrueColourImage, 1, &size));
    EXPECT_FALSE(images.FindImage("nobody.spr", CSprRes::kPaletteImage, 0, &size));
    mgr.ReleaseAll();
}

} // namespace
