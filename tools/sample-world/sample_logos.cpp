#include "sample_logos.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "bitmaps/bitmap_writer.h"

namespace sampleworld {

namespace {

constexpr uint32_t kKey = 0xFF00FF;  // the transparent colour of logos

// A badge: a key-coloured margin, a gold frame, a deep teal field crossed by
// lighter diagonal bands.
bitmaps::Picture Badge(int width, int height, int margin) {
    bitmaps::Picture picture{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int edge = std::min(std::min(x, y), std::min(width - 1 - x, height - 1 - y));
            uint32_t colour = 0x0E4D5C;
            if (edge < margin) colour = kKey;
            else if (edge < margin + 3) colour = 0xD8A326;
            else if ((x + y) / 6 % 3 == 0) colour = 0x2B8A99;
            picture.pixels.push_back(colour);
        }
    return picture;
}

bool Save(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

} // namespace

bool WriteSampleLogos(const std::string& stageRoot) {
    const std::filesystem::path texture = std::filesystem::path(stageRoot) / "data" / "texture";
    return Save(texture / "scr_logo.bmp", bitmaps::WriteBmp24(Badge(96, 24, 0))) &&
           Save(texture / "qvn_logo.bmp", bitmaps::WriteBmp24(Badge(160, 100, 4)));
}

} // namespace sampleworld
