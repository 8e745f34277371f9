// Storage formats widened to 8-bit channels for the GPU.
#include "platform/gl/texel_expand.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

using platform::TexFormat;

// Copies all four bytes whatever the format. On a little-endian machine the low half comes first,
// so a 16-bit format finds its texel in the first two bytes.
std::array<uint8_t, 4> Expand(TexFormat format, uint32_t texel) {
    uint8_t src[4];
    std::memcpy(src, &texel, 4);
    std::array<uint8_t, 4> out{};
    platform::ExpandTexel(format, src, out.data());
    return out;
}

TEST(TexelExpand, EachFormatWidensItsChannels) {
    using A = std::array<uint8_t, 4>;
    // Narrow channels widen by repeating their top bits below themselves. Five-bit 16 becomes 128
    // + 4 = 132, 8 becomes 64 + 2 = 66 and 1 becomes 8; four-bit 8 becomes 0x88 = 136. The key
    // colour clears all four channels, not alpha alone.
    struct Case {
        TexFormat format;
        uint32_t texel;
        A want;  // R, G, B, A
        const char* what;
    } cases[] = {
        {TexFormat::Argb1555, 0xFFFF, A{255, 255, 255, 255}, "1555 white"},
        {TexFormat::Argb1555, 0x7FFF, A{255, 255, 255, 0}, "1555 without its alpha bit"},
        {TexFormat::Argb1555, 0x8000 | 16 << 10 | 8 << 5 | 1, A{132, 66, 8, 255}, "1555 channels"},
        {TexFormat::Xrgb1555, 0x0000, A{0, 0, 0, 255}, "555 is opaque"},
        {TexFormat::Argb4444, 0x8F40, A{255, 68, 0, 136}, "4444 channels"},
        {TexFormat::Rgb565Keyed, 0xF81F, A{0, 0, 0, 0}, "565 key colour"},
        {TexFormat::Rgb565Keyed, 0xF81E, A{255, 0, 247, 255}, "565 next to the key"},
        {TexFormat::Rgb565Keyed, 0x07E0, A{0, 255, 0, 255}, "565 green"},
        {TexFormat::Argb8888, 0x80112233, A{0x11, 0x22, 0x33, 0x80}, "8888 as it is"},
    };
    for (const Case& c : cases) EXPECT_EQ(Expand(c.format, c.texel), c.want) << c.what;
    EXPECT_EQ(platform::BytesPerTexel(TexFormat::Argb8888), 4);
    EXPECT_EQ(platform::BytesPerTexel(TexFormat::BumpDuDv), 2);
}

TEST(TexelExpand, RowsStepByEachFormatsTexelSize) {
    // A row holds different texels, the key among them: each lands in its
    // own four bytes, the same as widening it alone.
    const uint8_t row[] = {0x1F, 0xF8, 0xE0, 0x07, 0x34, 0x12, 0xFF, 0xFF, 0x00, 0x80, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
    for (TexFormat format : {TexFormat::Argb1555, TexFormat::Xrgb1555, TexFormat::Argb4444, TexFormat::Rgb565Keyed,
                             TexFormat::Argb8888, TexFormat::BumpDuDv}) {
        const int bpp = platform::BytesPerTexel(format);
        // The 16 bytes make eight texels of two bytes or four texels of four.
        const int count = static_cast<int>(sizeof row) / bpp;
        // Sized for the larger count of eight. With four-byte texels the second half stays zero in
        // both arrays, so the comparison also catches a row that writes past its count.
        std::array<uint8_t, 4 * 8> got{}, want{};
        platform::ExpandRow(format, row, got.data(), count);
        for (int i = 0; i < count; ++i) platform::ExpandTexel(format, row + i * bpp, want.data() + i * 4);
        EXPECT_EQ(got, want) << static_cast<int>(format);
    }
}

} // namespace
