#include "sample_guild_emblems.h"

#include <cstdint>
#include <string>

#include "bitmaps/bitmap_writer.h"

namespace sampleworld {

namespace {

constexpr int kSide = 24;

bitmaps::Picture Field(int side, uint32_t colour) {
    return bitmaps::Picture{side, side, std::vector<uint32_t>(size_t(side * side), colour)};
}

void Fill(bitmaps::Picture& p, int x0, int y0, int x1, int y1, uint32_t colour) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) p.pixels[size_t(y * p.width + x)] = colour;
}

// A tarn in a green field: a round blue pool with a pale rim and two reeds.
bitmaps::Picture TarnCrest() {
    bitmaps::Picture p = Field(kSide, 0xFF2E6B34);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const int dx = 2 * x - 23, dy = 2 * y - 27, d = dx * dx + dy * dy;
            if (d <= 15 * 15) p.pixels[size_t(y * kSide + x)] = d >= 13 * 13 ? 0xFFD8E4C8 : 0xFF2A5FA8;
        }
    Fill(p, 8, 3, 8, 12, 0xFFC8B060);   // a reed
    Fill(p, 7, 2, 9, 4, 0xFF7A4A20);    // its head
    Fill(p, 15, 5, 15, 12, 0xFFC8B060);  // another
    Fill(p, 14, 4, 16, 6, 0xFF7A4A20);
    return p;
}

// A lantern mark: an amber square with a dark frame on slate.
bitmaps::Picture ReedMark() {
    bitmaps::Picture p = Field(kSide, 0xFF505A64);
    Fill(p, 5, 5, 18, 18, 0xFF202020);
    Fill(p, 7, 7, 16, 16, 0xFFE8A830);
    Fill(p, 10, 10, 13, 13, 0xFFFFF4C0);
    return p;
}

// A banner too wide for an emblem: red and white stripes, 32 x 32.
bitmaps::Picture WideBanner() {
    bitmaps::Picture p = Field(32, 0xFFF0F0F0);
    for (int y = 0; y < 32; y += 8) Fill(p, 0, y, 31, y + 3, 0xFFB02020);
    return p;
}

SampleFile Bitmap(const std::string& name, const bitmaps::Picture& picture) {
    const std::vector<uint8_t> bytes = bitmaps::WriteBmp24(picture);
    return {"emblem/" + name, std::string(bytes.begin(), bytes.end())};
}

} // namespace

std::vector<SampleFile> SampleGuildEmblems() {
    return {Bitmap("tarn_crest.bmp", TarnCrest()), Bitmap("reed_mark.bmp", ReedMark()),
            Bitmap("wide_banner.bmp", WideBanner())};
}

}  // namespace sampleworld
