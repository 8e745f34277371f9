// JPEG files whose data cannot fill the size they declare are refused, while
// whole pictures, flat ones (the least data per pixel an encoder writes) and
// the largest allowed among them, still load. The files come from the
// project's JPEG writer and are then damaged.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bitmaps/jpeg_writer.h"
#include "files/formats/bitmap_decode.h"

namespace {

bitmaps::Picture Flat(int width, int height) {
    return bitmaps::Picture{width, height, std::vector<uint32_t>(size_t(width) * size_t(height), 0x4080C0)};
}

bitmaps::Picture Gradient(int width, int height) {
    bitmaps::Picture picture{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.pixels.push_back(uint32_t(x & 0xFF) << 16 | uint32_t(y & 0xFF) << 8 | 0x30);
    return picture;
}

// The offset of the first marker 0xFF `code`, or npos.
size_t Find(const std::vector<uint8_t>& file, uint8_t code, bool last = false) {
    size_t found = std::string::npos;
    for (size_t i = 0; i + 1 < file.size(); ++i)
        if (file[i] == 0xFF && file[i + 1] == code) {
            found = i;
            if (!last) break;
        }
    return found;
}

// The frame header declares `width` x `height` instead.
std::vector<uint8_t> Declare(std::vector<uint8_t> file, int width, int height) {
    size_t frame = Find(file, 0xC0);
    if (frame == std::string::npos) frame = Find(file, 0xC2);
    EXPECT_NE(frame, std::string::npos);
    if (frame == std::string::npos) return {};
    file[frame + 5] = uint8_t(height >> 8);
    file[frame + 6] = uint8_t(height);
    file[frame + 7] = uint8_t(width >> 8);
    file[frame + 8] = uint8_t(width);
    return file;
}

// The last scan, header and data, given `copies` more times before the end.
std::vector<uint8_t> RepeatLastScan(std::vector<uint8_t> file, int copies) {
    const size_t scan = Find(file, 0xDA, true), end = Find(file, 0xD9, true);
    EXPECT_LT(scan, end);
    const std::vector<uint8_t> once(file.begin() + long(scan), file.begin() + long(end));
    for (int i = 0; i < copies; ++i) file.insert(file.begin() + long(file.size() - 2), once.begin(), once.end());
    return file;
}

std::vector<uint8_t> Cut(std::vector<uint8_t> file, double keep) {
    file.resize(size_t(double(file.size()) * keep));
    return file;
}

TEST(JpegBounds, DataThatCannotFillTheDeclaredSizeIsRefused) {
    const std::vector<uint8_t> small = bitmaps::WriteJpeg(Gradient(16, 16));
    const std::vector<uint8_t> smallProgressive = bitmaps::WriteJpeg(Gradient(16, 16), 90, true);
    const std::vector<uint8_t> photo = bitmaps::WriteJpeg(Gradient(256, 256));
    const std::vector<uint8_t> photoProgressive = bitmaps::WriteJpeg(Gradient(256, 256), 90, true);
    const struct {
        const char* what;
        std::vector<uint8_t> file;
        bool loads;
        int width, height;
    } cases[] = {
        {"whole picture", photo, true, 256, 256},
        {"whole progressive picture", photoProgressive, true, 256, 256},
        {"flat picture", bitmaps::WriteJpeg(Flat(1024, 768)), true, 1024, 768},
        {"flat progressive picture", bitmaps::WriteJpeg(Flat(1024, 768), 90, true), true, 1024, 768},
        {"16 x 16 data declaring 528 x 27144", Declare(small, 528, 27144), false, 0, 0},
        {"progressive 16 x 16 data declaring 528 x 27144", Declare(smallProgressive, 528, 27144), false, 0, 0},
        {"data cut short", Cut(photo, 0.6), false, 0, 0},
        {"progressive data cut short", Cut(photoProgressive, 0.6), false, 0, 0},
        {"a scan repeated a few times", RepeatLastScan(photoProgressive, 20), true, 256, 256},
        {"a scan repeated hundreds of times", RepeatLastScan(photoProgressive, 150), false, 0, 0},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(c.file.empty()) << c.what;
        DecodedPixels out;
        EXPECT_EQ(bitmap_decode::DecodeJpeg(c.file.data(), c.file.size(), out), c.loads) << c.what;
        EXPECT_EQ(out.width, c.width) << c.what;
        EXPECT_EQ(out.height, c.height) << c.what;
        EXPECT_EQ(out.pixels.size(), size_t(c.width) * size_t(c.height)) << c.what;
    }
}

TEST(JpegBounds, TheLargestAllowedFlatPictureLoads) {
    const std::vector<uint8_t> file = bitmaps::WriteJpeg(Flat(4096, 4096));
    ASSERT_FALSE(file.empty());
    DecodedPixels out;
    ASSERT_TRUE(bitmap_decode::DecodeJpeg(file.data(), file.size(), out));
    EXPECT_EQ(out.width, 4096);
    EXPECT_EQ(out.height, 4096);
    // The bottom right corner is the picture's colour, not the grey of missing data.
    const uint32_t corner = out.pixels.back();
    EXPECT_EQ(corner >> 24, 0xFFu);
    for (int shift : {0, 8, 16}) EXPECT_NEAR(int(corner >> shift & 0xFF), int(0x4080C0u >> shift & 0xFF), 3);
}

}  // namespace
