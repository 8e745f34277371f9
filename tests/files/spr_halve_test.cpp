// Halving palette images straight from their zero-run encoding: the same
// result as expanding and then halving, for honest images and for data that
// runs short, and a tiny file claiming a huge image stays small in memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "files/file_error.h"
#include "files/formats/spr_res.h"
#include "sprites/spr_writer.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_TEST_ALLOCATION_HOOKS 1
#include <sanitizer/allocator_interface.h>
#endif
#endif

namespace {

using Bytes = std::vector<uint8_t>;

// Indices with stretches of zeros long and short, seeded.
Bytes Pattern(size_t n, uint32_t seed, int zeroSixteenths) {
    Bytes out(n);
    uint32_t x = seed * 2654435761u + 7;
    for (uint8_t& b : out) {
        x = x * 1103515245u + 12345u;
        b = int(x >> 28) < zeroSixteenths ? 0 : uint8_t(x >> 16 | 1);
    }
    return out;
}

struct Mode {
    bool width, height;
};
constexpr Mode kModes[] = {{true, false}, {false, true}, {true, true}};

struct Image {
    const char* what;
    int width, height;
    Bytes pixels;
};

std::vector<Image> WriterImages() {
    return {
        {"5 x 3, odd both ways", 5, 3, Pattern(15, 1, 6)},
        {"6 x 4, even both ways", 6, 4, Pattern(24, 2, 6)},
        {"1 x 1 halves to nothing", 1, 1, {9}},
        {"2 x 1", 2, 1, {0, 4}},
        {"runs longer than rows", 3, 400, Pattern(1200, 3, 15)},
        {"all transparent, several full runs", 301, 7, Bytes(301 * 7, 0)},
        {"no transparency", 17, 9, Pattern(153, 4, 0)},
        {"transparent last rows", 40, 12, [] {
             Bytes p = Pattern(480, 5, 4);
             std::fill(p.begin() + 300, p.end(), 0);
             return p;
         }()},
        {"wide and mixed", 257, 5, Pattern(1285, 6, 9)},
    };
}

// Honest images (every pixel encoded, as the writer does) halve to exactly
// the bytes expanding, halving and encoding again gives.
TEST(SprHalve, WriterImagesMatchExpandedHalving) {
    for (const Image& image : WriterImages()) {
        const Bytes encoded = sprites::EncodeZeroRuns(image.pixels);
        for (const Mode& m : kModes) {
            const Bytes small = CSprRes::Downsample(image.pixels.data(), image.width, image.height, m.width, m.height);
            const int outW = m.width ? image.width / 2 : image.width;
            const int outH = m.height ? image.height / 2 : image.height;
            EXPECT_EQ(CSprRes::HalveRle(encoded.data(), encoded.size(), image.width, image.height, m.width, m.height),
                      CSprRes::EncodeRle(small.data(), outW, outH))
                << image.what << " half width " << m.width << " half height " << m.height;
        }
    }
}

// Data cut anywhere, or a run left without its count, decodes to the same
// pixels as the expanded image halved: what the data does not reach is
// transparent either way.
TEST(SprHalve, ShortDataDecodesLikeExpandedHalving) {
    for (const Image& image : WriterImages()) {
        const Bytes whole = sprites::EncodeZeroRuns(image.pixels);
        for (size_t cut = 0; cut <= whole.size(); cut += 1 + whole.size() / 40) {
            for (const Mode& m : kModes) {
                const int outW = m.width ? image.width / 2 : image.width;
                const int outH = m.height ? image.height / 2 : image.height;
                const Bytes full = CSprRes::DecodeRle(whole.data(), cut, image.width, image.height);
                const Bytes halved = CSprRes::HalveRle(whole.data(), cut, image.width, image.height, m.width, m.height);
                EXPECT_EQ(CSprRes::DecodeRle(halved.data(), halved.size(), outW, outH),
                          CSprRes::Downsample(full.data(), image.width, image.height, m.width, m.height))
                    << image.what << " cut to " << cut << " half width " << m.width;
            }
        }
    }
}

#ifdef QV_TEST_ALLOCATION_HOOKS
// The largest single allocation made while armed.
volatile bool g_armed = false;
volatile size_t g_largest = 0;
void OnMalloc(const volatile void*, size_t size) {
    if (g_armed && size > g_largest) g_largest = size;
}
void OnFree(const volatile void*) {}
void Quiet(const std::string&) {}
#endif

// A 0x201 file of one image claiming 65,535 x 65,535 pixels in a few bytes
// loads halved without expanding the image: halved, it still decodes to the
// few pixels its data holds and transparency after them.
TEST(SprHalve, HugeClaimInATinyFileStaysSmall) {
#ifndef QV_TEST_ALLOCATION_HOOKS
    GTEST_SKIP() << "allocation hooks come with the address sanitizer";
#else
    static const int hooked = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree);
    ASSERT_NE(hooked, 0);
    const FileErrorHandler previous = SetFileErrorHandler(&Quiet);
    Bytes file;
    for (uint16_t v : {0x5053, 0x201, 1, 0, 0xFFFF, 0xFFFF, 7}) sprites::AppendU16(file, v);
    for (uint8_t b : {5, 0, 3, 6, 8, 0, 255}) file.push_back(b);
    file.resize(file.size() + 1024, 0);  // the palette
    for (const Mode& m : kModes) {
        g_spriteHalfWidth = m.width;
        g_spriteHalfHeight = m.height;
        g_largest = 0;
        g_armed = true;
        CSprRes res;
        const bool loaded = res.LoadFromMemory(file.data(), file.size(), "huge.spr");
        g_armed = false;
        g_spriteHalfWidth = g_spriteHalfHeight = 0;
        ASSERT_TRUE(loaded);
        EXPECT_LT(g_largest, size_t(64 * 1024)) << "half width " << m.width << " half height " << m.height;
        const CSprImage& image = *res.m_paletteImages.at(0);
        EXPECT_LE(image.m_data.size(), 16u);
        // Sizes are unsigned in the file: halving 65535 gives 32767.
        EXPECT_EQ(uint16_t(image.m_width), m.width ? 32767 : 65535);
        EXPECT_EQ(uint16_t(image.m_height), m.height ? 32767 : 65535);
        // The first row: 5, three transparent, 6, 8, then transparent; halving
        // the width keeps columns 0, 2 and 4.
        const int row = m.width ? 32767 : 65535;
        const Bytes first = CSprRes::DecodeRle(image.m_data.data(), image.m_data.size(), row, 1);
        const Bytes expected = m.width ? Bytes{5, 0, 6} : Bytes{5, 0, 0, 0, 6, 8};
        EXPECT_EQ(Bytes(first.begin(), first.begin() + long(expected.size())), expected);
        EXPECT_EQ(std::count(first.begin(), first.end(), 0), long(row - (m.width ? 2 : 3)));
    }
    SetFileErrorHandler(previous);
#endif
}

} // namespace
