// The JPEG writer, read back by the client's own decoder.
#include <gtest/gtest.h>

#include <cstdlib>

#include "bitmaps/jpeg_writer.h"
#include "files/formats/bitmap_decode.h"

namespace {

// A smooth picture: red across, green down, blue constant.
bitmaps::Picture Gradient(int width, int height) {
    bitmaps::Picture picture{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.pixels.push_back(uint32_t(x * 255 / (width - 1)) << 16 | uint32_t(y * 255 / (height - 1)) << 8 | 0x60);
    return picture;
}

int Channel(uint32_t pixel, int shift) { return int(pixel >> shift & 0xFF); }

TEST(JpegWriter, RoundTripsThroughTheClientDecoder) {
    const struct {
        int width, height;
        bool progressive;
    } cases[] = {{64, 64, false}, {37, 21, false}, {20, 33, true}};
    for (const auto& c : cases) {
        const bitmaps::Picture picture = Gradient(c.width, c.height);
        const std::vector<uint8_t> file = bitmaps::WriteJpeg(picture, 95, c.progressive);
        ASSERT_FALSE(file.empty());
        DecodedPixels decoded;
        ASSERT_TRUE(bitmap_decode::DecodeJpeg(file.data(), file.size(), decoded)) << c.width << "x" << c.height;
        ASSERT_EQ(decoded.width, c.width);
        ASSERT_EQ(decoded.height, c.height);
        ASSERT_EQ(decoded.pixels.size(), picture.pixels.size());
        int worst = 0;
        for (size_t i = 0; i < picture.pixels.size(); ++i) {
            EXPECT_EQ(decoded.pixels[i] >> 24, 0xFFu);
            for (int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(Channel(decoded.pixels[i], shift) - Channel(picture.pixels[i], shift)));
        }
        // Row order and channel order survive: a flipped or swapped picture
        // would be off by far more than compression.
        EXPECT_LE(worst, 12) << c.width << "x" << c.height;
    }
}

TEST(JpegWriter, RefusesPicturesThatAreNotWhole) {
    bitmaps::Picture empty;
    EXPECT_TRUE(bitmaps::WriteJpeg(empty).empty());
    bitmaps::Picture shortRows{4, 4, std::vector<uint32_t>(15, 0x808080)};
    EXPECT_TRUE(bitmaps::WriteJpeg(shortRows).empty());
    bitmaps::Picture tooTall{4, 1 << 20, std::vector<uint32_t>(size_t(4) << 20, 0x808080)};
    // Beyond the format's 65500 rows the library fails; that is an empty
    // result, not an exit of the process.
    EXPECT_TRUE(bitmaps::WriteJpeg(tooTall).empty());
}

}  // namespace
