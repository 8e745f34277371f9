// Guild emblems: a compressed 24-bit 24 x 24 picture decodes; anything else
// that unpacks (or does not) shows white; an over-long file fails.
#include "bitmaps/bitmap_writer.h"
#include "bitmaps/emblem_writer.h"
#include "files/formats/emblem_res.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Feeds CEmblemRes packed pictures made by the bitmap writers and looks at the bitmap it ends up
// with. There are three outcomes: a 24-bit 24 x 24 picture is decoded, other content still reads
// successfully but gives a white 24 x 24 square, and a file longer than kMaxBytes fails and leaves
// no pixels. The return value therefore tells about the length, not about whether the picture was
// usable.
constexpr uint32_t kWhite = 0xFFFFFFFF;

// Pixel i is i x 97, so no two pixels of a square are equal and a flipped or shifted picture
// cannot pass. The last one of a 24 x 24 square is 575 x 97 = 55,775.
bitmaps::Picture Square(int side) {
    bitmaps::Picture picture{side, side, {}};
    for (int i = 0; i < side * side; ++i) picture.pixels.push_back(uint32_t(i * 97) & 0xFFFFFF);
    return picture;
}

// An empty vector may give a null pointer with size 0, which ReadFrom has to take.
bool Read(CEmblemRes& emblem, const std::vector<uint8_t>& file) { return emblem.ReadFrom(file.data(), file.size()); }

TEST(Emblem, A24BitPictureOf24By24Decodes) {
    CEmblemRes emblem;
    const bitmaps::Picture picture = Square(24);
    ASSERT_TRUE(Read(emblem, bitmaps::WriteEbm(bitmaps::WriteBmp24(picture))));
    ASSERT_EQ(emblem.m_bitmap.m_width, 24);
    ASSERT_EQ(emblem.m_bitmap.m_height, 24);
    // Decoding keeps the row order of the source and sets alpha to 0xFF.
    for (size_t i = 0; i < picture.pixels.size(); ++i)
        ASSERT_EQ(emblem.m_bitmap.m_pixels[i], 0xFF000000u | picture.pixels[i]) << i;
    // The hidden layout is a picture like any other.
    ASSERT_TRUE(Read(emblem, bitmaps::WriteEbm(bitmaps::WriteHiddenTrueColour(picture))));
    // Column 5 of row 3 is index 77, and 77 x 97 = 7,469, so the colour is 0xFF001D2D.
    EXPECT_EQ(emblem.m_bitmap.GetColor(5, 3), 0xFF000000u | picture.pixels[3 * 24 + 5]);
}

TEST(Emblem, OtherContentShowsWhite) {
    // The size is right and just the depth is wrong, so this case fails on the depth alone.
    bitmaps::IndexedPicture indexed{24, 24, {0x102030}, std::vector<uint8_t>(24 * 24, 0)};
    std::vector<uint8_t> corrupt = bitmaps::WriteEbm(bitmaps::WriteBmp24(Square(24)));
    corrupt[corrupt.size() / 2] ^= 0xFF;
    corrupt.resize(corrupt.size() - 3);
    std::vector<uint8_t> tooLong(CEmblemRes::kMaxBytes, 'x');  // unpacks to exactly 8,192 bytes
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
    } cases[] = {
        {"an 8-bit picture", bitmaps::WriteEbm(bitmaps::WriteBmp8(indexed, 1))},
        {"a 24-bit picture of 25 x 25", bitmaps::WriteEbm(bitmaps::WriteBmp24(Square(25)))},
        {"a corrupt stream", corrupt},
        {"no stream at all", std::vector<uint8_t>(40, 0x11)},
        {"an empty file", {}},
        {"a picture filling the whole buffer", bitmaps::WriteEbm(tooLong)},
    };
    for (const Case& c : cases) {
        // A fresh emblem per case, so that the 24 x 24 size cannot be left over from an earlier
        // one.
        CEmblemRes emblem;
        ASSERT_TRUE(Read(emblem, c.file)) << c.what;
        EXPECT_EQ(emblem.m_bitmap.m_width, 24) << c.what;
        EXPECT_EQ(emblem.m_bitmap.m_height, 24) << c.what;
        EXPECT_EQ(emblem.m_bitmap.m_pixels, std::vector<uint32_t>(24 * 24, kWhite)) << c.what;
    }
}

TEST(Emblem, AFileLongerThanTheBufferFails) {
    CEmblemRes emblem;
    std::vector<uint8_t> file = bitmaps::WriteEbm(bitmaps::WriteBmp24(Square(24)));
    // The pixels take 24 x 24 x 3 = 1,728 bytes before packing, so this pads the file with zeros
    // and does not cut the stream.
    file.resize(CEmblemRes::kMaxBytes, 0);
    EXPECT_TRUE(Read(emblem, file));  // trailing bytes after the stream are tolerated at 8,192
    file.push_back(0);
    EXPECT_FALSE(Read(emblem, file));
    // The emblem held a decoded picture from the read before, so the failure has to drop it.
    EXPECT_TRUE(emblem.m_bitmap.m_pixels.empty());
}

} // namespace
