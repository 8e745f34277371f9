// Pictures: BMP, TGA and JPEG files made by ImageMagick decode to the pixels
// they were made from; the hidden layout round-trips through its writer;
// malformed files of each kind fail cleanly.
#include "convert_tool.h"
#include "shown_texts.h"
#include "bitmaps/bitmap_writer.h"
#include "files/file_error.h"
#include "files/formats/bitmap_decode.h"
#include "files/formats/bitmap_hidden_layout.h"
#include "files/formats/bitmap_res.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One bitmap object serves all loads of a test, so a refused file has to clear what an earlier
// good one left behind.
class BitmapTest : public ShownTextsTest {
protected:
    bool Load(const char* name, const std::vector<uint8_t>& bytes, bool emblem = false) {
        return m_bitmap.LoadFromBuffer(name, bytes.data(), bytes.size(), emblem);
    }
    // Turns plain RGB values into the form the decoders give for opaque pixels, with 0xFF in the
    // top byte.
    std::vector<uint32_t> Opaque(std::vector<uint32_t> rgb) {
        for (uint32_t& p : rgb) p |= 0xFF000000u;
        return rgb;
    }

    TempDir m_dir;
    CBitmapRes m_bitmap;
};

// 3 x 2 in six colours, and a 20 x 1 strip of 20 colours (more than 16, so
// convert keeps 8 bits per index).
const std::vector<uint32_t> kSix = {0xFF0000, 0x00FF00, 0x0000FF, 0x102030, 0xFFFFFF, 0x000000};
// Each channel moves with i, so all 20 colours differ: i = 0 gives 0x00FF00, and i = 19 gives red
// 228, green 27 and blue 133.
std::vector<uint32_t> Strip() {
    std::vector<uint32_t> rgb;
    for (uint32_t i = 0; i < 20; ++i) rgb.push_back((i * 12) << 16 | (255 - i * 12) << 8 | (i * 7));
    return rgb;
}

// Overwrites four bytes in the machine's byte order, which fits the files' low-byte-first fields
// on a little-endian machine. Two-byte fields have their neighbour overwritten too, and `at` + 4
// must not pass the end.
void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) { std::memcpy(&bytes[at], &value, 4); }

TEST_F(BitmapTest, TrueColourBmpFromConvertHasPaddedRows) {
    SKIP_WITHOUT_CONVERT();
    const std::vector<uint8_t> file = convert_tool::Convert(m_dir, 3, 2, kSix, "-type TrueColor", "BMP3:t.bmp");
    ASSERT_EQ(file.size(), 54u + 2 * 12);  // rows of 9 bytes and 3 of padding
    ASSERT_TRUE(Load("t.bmp", file));
    EXPECT_EQ(m_bitmap.m_width, 3);
    EXPECT_EQ(m_bitmap.m_height, 2);
    EXPECT_FALSE(m_bitmap.m_hasAlpha);
    EXPECT_EQ(m_bitmap.m_pixels, Opaque(kSix));
    // One missing byte is enough for a refusal, even though it is only padding in the last row.
    std::vector<uint8_t> cut(file.begin(), file.end() - 1);
    EXPECT_FALSE(Load("t.bmp", cut));
    EXPECT_TRUE(m_bitmap.m_pixels.empty());
}

TEST_F(BitmapTest, PaletteBmpFromConvertWithAndWithoutUsedCount) {
    SKIP_WITHOUT_CONVERT();
    std::vector<uint8_t> file =
        convert_tool::Convert(m_dir, 20, 1, Strip(), "-type Palette -compress None", "BMP3:p.bmp");
    ASSERT_GT(file.size(), 54u);
    // Byte 28 holds the bits per pixel; this makes sure that convert really wrote a palette
    // picture.
    ASSERT_EQ(file[28], 8);
    ASSERT_TRUE(Load("p.bmp", file));
    EXPECT_EQ(m_bitmap.m_pixels, Opaque(Strip()));
    // A used-colour count of 0 stands for 256 entries (1024 bytes).
    ASSERT_EQ(file[10] | file[11] << 8, 54 + 1024);
    Put32(file, 46, 0);
    ASSERT_TRUE(Load("p.bmp", file));
    EXPECT_EQ(m_bitmap.m_pixels, Opaque(Strip()));
}

TEST_F(BitmapTest, MalformedBmpsAreRefused) {
    bitmaps::IndexedPicture picture{5, 2, {0x112233, 0x445566, 0xA0B0C0}, {0, 1, 2, 1, 0, 2, 2, 1, 1, 0}};
    const std::vector<uint8_t> good = bitmaps::WriteBmp8(picture, 3);
    ASSERT_TRUE(Load("w.bmp", good));
    // The picture lists its rows from the top: index 2 is the third entry of the first row and
    // also the first entry of the second, so both lookups give 0xA0B0C0.
    EXPECT_EQ(m_bitmap.GetColor(2, 0), 0xFFA0B0C0u);
    EXPECT_EQ(m_bitmap.GetColor(0, 1), 0xFFA0B0C0u);  // the file's first row is the bottom row

    // Each case spoils a good file in one place. The three palette entries take 12 bytes, so
    // pixels belong at 54 + 12 and four more make a gap. Rows of 5 indices are padded to 8 bytes,
    // 16 in all, while a width of 9 would need two rows of 12.
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
    } cases[] = {
        {"a gap after the palette", 10, 54 + 12 + 4},
        {"more than 256 palette entries", 46, 257},
        {"16 bits per pixel", 28, 16},
        {"a 108-byte information header", 14, 108},
        {"run-length compressed", 30, 1},
        {"width 0", 18, 0},
        {"height 0", 22, 0},
        {"more pixels than the cap", 22, 0x7FFFFFFF},
        {"a width beyond the bytes present", 18, 9},
        {"not BM", 0, 'B' | 'N' << 8 | 0x40u << 16},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = good;
        Put32(bad, c.at, c.value);
        EXPECT_FALSE(Load("w.bmp", bad)) << c.what;
        // The good picture loaded at first, or any trace of the bad one, must not remain after a
        // refusal.
        EXPECT_EQ(m_bitmap.m_width, 0) << c.what;
    }
    // 60 bytes end inside the palette, which runs from byte 54 to byte 66.
    EXPECT_FALSE(Load("w.bmp", std::vector<uint8_t>(good.begin(), good.begin() + 60)));
}

TEST_F(BitmapTest, TopDownBmpKeepsItsRowOrder) {
    bitmaps::Picture picture{1, 2, {0x0000FF, 0x00FF00}};
    std::vector<uint8_t> file = bitmaps::WriteBmp24(picture);  // bottom row (green) stored first
    // A negative height at byte 22 says that the rows are stored from the top. The green row comes
    // first in the file, so it now becomes the top row instead of the bottom one.
    Put32(file, 22, uint32_t(-2));
    ASSERT_TRUE(Load("d.bmp", file));
    EXPECT_EQ(m_bitmap.m_pixels, (std::vector<uint32_t>{0xFF00FF00, 0xFF0000FF}));
}

TEST_F(BitmapTest, EmblemsTakeOnly24BitPicturesOf24By24) {
    bitmaps::Picture square{24, 24, std::vector<uint32_t>(24 * 24, 0x336699)};
    EXPECT_TRUE(Load("_emblem.bmp", bitmaps::WriteBmp24(square), true));
    EXPECT_TRUE(Load("_emblem.bmp", bitmaps::WriteHiddenTrueColour(square), true));
    // One pixel too wide is refused as an emblem, while the same file loads with the flag off: the
    // size limit belongs to emblems alone.
    bitmaps::Picture wide{25, 24, std::vector<uint32_t>(25 * 24, 0x336699)};
    EXPECT_FALSE(Load("_emblem.bmp", bitmaps::WriteBmp24(wide), true));
    EXPECT_TRUE(Load("_emblem.bmp", bitmaps::WriteBmp24(wide), false));
    // The size is right here, so the palette layout alone causes both refusals.
    bitmaps::IndexedPicture indexed{24, 24, {0x336699}, std::vector<uint8_t>(24 * 24, 0)};
    EXPECT_FALSE(Load("_emblem.bmp", bitmaps::WriteBmp8(indexed, 1), true));
    EXPECT_FALSE(Load("_emblem.bmp", bitmaps::WriteHiddenPalette(indexed), true));
}

TEST_F(BitmapTest, HiddenLayoutRoundTripsAndRefusesDamage) {
    // Pins the signature to literal bytes. The round trips below would still pass if writer and
    // reader both changed, but existing files would no longer load.
    EXPECT_EQ(std::memcmp(hidden_bitmap::kSignature, "\xb1\xd7\xb8\xb2\xc6\xc4\xc0\xcfQVN1", 12), 0);
    for (uint32_t w : {1u, 24u, 300u})
        for (uint32_t h : {1u, 24u, 65534u}) {
            // Starting from 0, which is not among the tested sizes, shows that RevealSize really
            // filled in both values.
            uint32_t rw = 0, rh = 0;
            ASSERT_TRUE(hidden_bitmap::RevealSize(hidden_bitmap::DisguiseSize(w, h), rw, rh));
            EXPECT_EQ(rw, w);
            EXPECT_EQ(rh, h);
        }

    bitmaps::Picture picture{3, 2, kSix};
    std::vector<uint8_t> file = bitmaps::WriteHiddenTrueColour(picture);
    ASSERT_TRUE(Load("h.bmp", file));
    EXPECT_EQ(m_bitmap.m_pixels, Opaque(kSix));
    EXPECT_FALSE(Load("h.bmp", std::vector<uint8_t>(file.begin(), file.end() - 1)));
    // An unknown kind is refused even though the rest of the file is intact.
    file[hidden_bitmap::kKindAt] = 2;
    EXPECT_FALSE(Load("h.bmp", file));

    std::vector<uint32_t> palette;
    for (uint32_t i = 0; i < 256; ++i) palette.push_back(i << 16 | (255 - i) << 8 | (i * 5 & 0xFF));
    // The indices run up to 6, so 7 colours are the smallest palette that covers them; 256 is the
    // most that a one-byte index can reach.
    for (size_t count : {size_t(7), size_t(256)}) {
        bitmaps::IndexedPicture indexed{5, 2, std::vector<uint32_t>(palette.begin(), palette.begin() + long(count)),
                                        {0, 1, 2, 3, 4, 6, 5, 4, 3, 2}};
        std::vector<uint8_t> hidden = bitmaps::WriteHiddenPalette(indexed);
        ASSERT_TRUE(Load("h.bmp", hidden)) << count;
        std::vector<uint32_t> want;
        for (uint8_t i : indexed.indices) want.push_back(0xFF000000u | palette[i]);
        EXPECT_EQ(m_bitmap.m_pixels, want) << count;
        // Without its last four bytes the file is too short for its pixels and must be refused,
        // whatever the palette size.
        EXPECT_FALSE(Load("h.bmp", std::vector<uint8_t>(hidden.begin(), hidden.end() - 4))) << count;
    }
    bitmaps::IndexedPicture tooMany{1, 1, palette, {0}};
    std::vector<uint8_t> hidden = bitmaps::WriteHiddenPalette(tooMany);
    // Raises the stored palette count from 256 to 257, just over the limit, while the rest stays
    // as the writer made it.
    Put32(hidden, hidden_bitmap::kBodyAt, 257);
    EXPECT_FALSE(Load("h.bmp", hidden));
}

TEST_F(BitmapTest, TgaFromConvertRawAndRunLengthAtBothDepths) {
    SKIP_WITHOUT_CONVERT();
    // Runs and single pixels, so the compressed file has both packet kinds.
    std::vector<uint32_t> rgb(7 * 3, 0x2040C0);
    // The three odd pixels lie in the first row, in the middle row and at the very end, so single
    // pixels occur between runs as well as after the last one.
    rgb[3] = 0xFF00FF;
    rgb[10] = 0x010203;
    rgb[20] = 0xFFFFFF;
    // This convert stores the rows in the order it holds them and labels the
    // file bottom-up: flipped first, the file is the bottom-up file it says.
    struct Case {
        const char* options;
        bool alpha;
    } cases[] = {
        {"-type TrueColor -compress None", false},
        {"-type TrueColor -compress RLE", false},
        {"-alpha set -channel A -evaluate set 50% +channel -compress None", true},
        {"-alpha set -channel A -evaluate set 50% +channel -compress RLE", true},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> file =
            convert_tool::Convert(m_dir, 7, 3, rgb, std::string("-flip ") + c.options, "TGA:x.tga");
        // Bit 0x20 of byte 17 marks a file stored from the top. The length test keeps a short or
        // empty result from being read past its end and gives -1, which fails the check.
        ASSERT_EQ(file.size() > 17 ? file[17] & 0x20 : -1, 0) << "a bottom-up file";
        ASSERT_GT(file.size(), 18u) << c.options;
        ASSERT_EQ(file[16], c.alpha ? 32 : 24) << c.options;
        ASSERT_TRUE(Load("x.TGA", file)) << c.options;
        // The flag is set for 24-bit files as well, although their alpha is filled with 255; it
        // depends on the format and not on the pixels.
        EXPECT_TRUE(m_bitmap.m_hasAlpha) << c.options;
        ASSERT_EQ(m_bitmap.m_pixels.size(), rgb.size()) << c.options;
        for (size_t i = 0; i < rgb.size(); ++i) {
            const uint32_t alpha = m_bitmap.m_pixels[i] >> 24;
            EXPECT_EQ(m_bitmap.m_pixels[i] & 0xFFFFFF, rgb[i]) << c.options << " pixel " << i;
            // Half of 255 is 127.5, so the stored alpha may be rounded either way; a tolerance of
            // 1 around 128 allows for that.
            if (c.alpha)
                EXPECT_NEAR(alpha, 128, 1) << c.options;
            else
                EXPECT_EQ(alpha, 255u) << c.options;
        }
    }
}

// A 2 x 2 run-length TGA of depth 24 whose packets are given.
std::vector<uint8_t> RleTga(std::vector<uint8_t> packets, uint16_t width = 2, uint16_t height = 2) {
    // The 18 header bytes left at 0 mean no colour map, no identification text and rows from the
    // bottom. Type 10 is run-length true colour, and sizes are stored low byte first.
    std::vector<uint8_t> file(18, 0);
    file[2] = 10;
    file[12] = uint8_t(width);
    file[13] = uint8_t(width >> 8);
    file[14] = uint8_t(height);
    file[15] = uint8_t(height >> 8);
    file[16] = 24;
    file.insert(file.end(), packets.begin(), packets.end());
    return file;
}

TEST_F(BitmapTest, TgaRunsMayCrossARowButNotTheLastOne) {
    // A run of three across the bottom row's end, then one literal pixel.
    ASSERT_TRUE(Load("r.tga", RleTga({0x82, 1, 2, 3, 0x00, 9, 8, 7})));
    // 0x82 is a run of 2 + 1 = 3 pixels, stored blue first, so 1, 2, 3 becomes 0xFF030201. It
    // fills the bottom row and the first pixel of the top row; 0x00 then brings one literal pixel.
    // The decoded pixels list the top row first, so the literal is second.
    EXPECT_EQ(m_bitmap.m_pixels, (std::vector<uint32_t>{0xFF030201, 0xFF070809, 0xFF030201, 0xFF030201}));

    // A 2 x 2 picture has 4 pixels. 0x84 repeats one pixel 5 times, and 0x04 announces 5 literal
    // pixels with all 15 bytes present, so only the pixel count can refuse it. In the third case
    // the last pixel has two of its three bytes.
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
    } cases[] = {
        {"a run past the last pixel", RleTga({0x84, 1, 2, 3})},
        {"literal pixels past the last pixel", RleTga({0x04, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5})},
        {"data that runs out", RleTga({0x82, 1, 2, 3, 0x00, 9, 8})},
        {"no pixels at all", RleTga({})},
        {"a size beyond the cap", RleTga(std::vector<uint8_t>(4096, 0xFF), 65535, 65535)},
        {"a width of 0", RleTga({0x83, 1, 2, 3}, 0, 2)},
    };
    for (const Case& c : cases) EXPECT_FALSE(Load("r.tga", c.file)) << c.what;

    std::vector<uint8_t> file = RleTga({0x83, 1, 2, 3});
    file[1] = 1;  // a colour map
    EXPECT_FALSE(Load("r.tga", file));
    // Put back to 0 so that the next refusal is due to the picture type alone.
    file[1] = 0;
    file[2] = 3;  // grey
    EXPECT_FALSE(Load("r.tga", file));
    file[2] = 2;  // uncompressed: 12 bytes of pixels needed, 4 present
    EXPECT_FALSE(Load("r.tga", file));
}

TEST_F(BitmapTest, JpegFromConvertWithinATolerance) {
    SKIP_WITHOUT_CONVERT();
    // 8 x 8 blocks of one colour each, kept at full chroma resolution.
    std::vector<uint32_t> rgb(24 * 8);
    const uint32_t blocks[3] = {0xFF00FF, 0x3080D0, 0xE0E020};
    // The column picks the colour: columns 0 to 7 take the first, 8 to 15 the second and 16 to 23
    // the third. The edges fall on JPEG's own 8 x 8 blocks, which keeps the loss small.
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = blocks[(i % 24) / 8];
    const std::vector<uint8_t> file =
        convert_tool::Convert(m_dir, 24, 8, rgb, "-quality 100 -sampling-factor 1x1", "JPG:x.jpg");
    ASSERT_FALSE(file.empty());
    ASSERT_TRUE(Load("x.jpg", file));
    EXPECT_FALSE(m_bitmap.m_hasAlpha);
    ASSERT_EQ(m_bitmap.m_width, 24);
    ASSERT_EQ(m_bitmap.m_height, 8);
    for (int y = 0; y < 8; ++y) {
        // The first block is magenta, so it turns into the key with alpha 0 instead of staying
        // close to its source colour.
        EXPECT_EQ(m_bitmap.GetColor(3, y), 0x000A0A0Au) << "magenta is the transparent key";
        for (int x = 8; x < 24; ++x) {
            const uint32_t got = m_bitmap.GetColor(x, y), want = blocks[x / 8];
            EXPECT_EQ(got >> 24, 0xFFu);
            for (int shift : {0, 8, 16})
                EXPECT_NEAR(int(got >> shift & 0xFF), int(want >> shift & 0xFF), 2) << x << "," << y;
        }
    }
    // These lengths end before any pixel data: nothing at all, the two-byte start marker, and a
    // little of the header.
    for (size_t keep : {size_t(0), size_t(2), size_t(20)})
        EXPECT_FALSE(Load("x.jpg", std::vector<uint8_t>(file.begin(), file.begin() + long(keep)))) << keep;
    // Cut inside the pixels: the library fills the rest; the load must only end cleanly.
    Load("x.jpg", std::vector<uint8_t>(file.begin(), file.begin() + long(file.size() / 2)));
    std::vector<uint8_t> garbage(300, 0x5A);
    EXPECT_FALSE(Load("x.jpg", garbage));
}

// Pins the limits of the key. Red and blue of 254 with green of 3 still count as magenta, while
// 253 in red or blue, or 4 in green, stays an ordinary opaque colour.
TEST(JpegPixel, NearMagentaBecomesTheTransparentKey) {
    struct Case {
        uint32_t r, g, b, want;
    } cases[] = {
        {255, 0, 255, 0x000A0A0A}, {254, 3, 254, 0x000A0A0A}, {253, 0, 255, 0xFFFD00FF},
        {255, 4, 255, 0xFFFF04FF}, {255, 0, 253, 0xFFFF00FD}, {10, 20, 30, 0xFF0A141E},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bitmap_decode::JpegPixel(c.r, c.g, c.b), c.want) << c.r << "," << c.g << "," << c.b;
}

TEST_F(BitmapTest, ExtensionsChooseTheDecoder) {
    const std::vector<uint8_t> bmp = bitmaps::WriteBmp24({1, 1, {0x123456}});
    // The folder name has a dot of its own and the extension is in capitals: only the part after
    // the last dot counts, in any case.
    EXPECT_TRUE(Load("dir.v2\\Picture.BMP", bmp));
    EXPECT_FALSE(Load("picture.png", bmp));
    // The text is shown for an extension that is present but unknown. The list is cleared next
    // because a name without an extension, and a file that fails in its decoder, must add nothing
    // to it.
    EXPECT_EQ(Shown(), std::vector<std::string>{"Unsupport fileformat!"});
    Shown().clear();
    EXPECT_FALSE(Load("picture", bmp));
    EXPECT_FALSE(Load("picture.tga", bmp));  // a BMP is no TGA
    EXPECT_TRUE(Shown().empty());
}

TEST_F(BitmapTest, PixelsOutsideCreatedAndTintedCopies) {
    // A bitmap without pixels treats every position as outside, so asking for a colour before any
    // load is allowed.
    EXPECT_EQ(m_bitmap.GetColor(0, 0), CBitmapRes::kOutside);
    EXPECT_FALSE(m_bitmap.MakeTintedCopy(1));  // no pixels
    m_bitmap.Create(3, 2);
    EXPECT_FALSE(m_bitmap.m_hasAlpha);
    EXPECT_EQ(m_bitmap.m_pixels, std::vector<uint32_t>(6, 0xFFFFFFFF));
    // One step past each of the four edges of the 3 x 2 picture; the last valid position, (2, 1),
    // is checked below.
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}})
        EXPECT_EQ(m_bitmap.GetColor(x, y), 0x00FF0000u) << x << "," << y;
    EXPECT_EQ(m_bitmap.GetColor(2, 1), 0xFFFFFFFFu);

    // Magenta kept; a dark pixel raised to grey 100; alpha kept.
    m_bitmap.m_pixels = {0xFFFF00FF, 0x80102030, 0xFF90A0B0, 0x00FF00FF, 0xFFFFFFFF, 0xFF000000};
    // `dark` is expected for the second pixel and `light` for the third. The third averages (0x90
    // + 0xA0 + 0xB0) / 3 = 0xA0, and the second is raised to 0x64. Kinds 1, 2 and 3 set red, green
    // or blue to 0xC8 and leave the grey in the other two channels; kind 7 leaves all three grey.
    struct Case {
        int kind;
        uint32_t dark, light;
    } cases[] = {
        {1, 0x80C86464, 0xFFC8A0A0}, {2, 0x8064C864, 0xFFA0C8A0}, {3, 0x806464C8, 0xFFA0A0C8}, {7, 0x80646464, 0xFFA0A0A0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(m_bitmap.MakeTintedCopy(c.kind));
        // A second copy is refused while one exists, so the loop has to free it before the next
        // kind is tried.
        EXPECT_FALSE(m_bitmap.MakeTintedCopy(c.kind));  // one copy at a time
        EXPECT_EQ(m_bitmap.m_tinted[0], 0xFFFF00FFu) << c.kind;
        EXPECT_EQ(m_bitmap.m_tinted[1], c.dark) << c.kind;
        EXPECT_EQ(m_bitmap.m_tinted[2], c.light) << c.kind;
        // Magenta is recognised by its colour alone: with alpha 0 it is kept just like the opaque
        // one in the first pixel.
        EXPECT_EQ(m_bitmap.m_tinted[3], 0x00FF00FFu) << c.kind;
        m_bitmap.FreeTintedCopy();
    }
    // After a reset the object behaves as it did before Create: no size, and every position
    // outside.
    m_bitmap.Reset();
    EXPECT_EQ(m_bitmap.m_width, 0);
    EXPECT_EQ(m_bitmap.GetColor(0, 0), CBitmapRes::kOutside);
}

} // namespace
