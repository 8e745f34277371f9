#include "sample_minimap.h"

#include <cstdlib>

#include "bitmaps/bitmap_writer.h"
#include "tables/table_writer.h"

namespace sampleworld {

namespace {

constexpr uint32_t kClear = 0xFF00FF;  // magenta: left out when drawn

// A picture of one colour with an optional shape on the clear colour.
template <class Inside>
bitmaps::Picture Shape(int size, uint32_t colour, Inside inside) {
    bitmaps::Picture picture{size, size, std::vector<uint32_t>(size_t(size * size), kClear)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (inside(x, y)) picture.pixels[size_t(y * size + x)] = colour;
    return picture;
}

std::string Bytes(const bitmaps::Picture& picture) {
    const std::vector<uint8_t> bmp = bitmaps::WriteBmp24(picture);
    return std::string(bmp.begin(), bmp.end());
}

}  // namespace

std::vector<SampleFile> SampleMinimapPictures()
{
    const std::string folder = "data/texture/" + tables::ToCp949("유저인터페이스").value_or("") + "/";
    std::vector<SampleFile> files;
    // The overview: grass with the pond, water, in the middle; 128 pixels a side.
    bitmaps::Picture overview = Shape(128, kOverviewColour, [](int, int) { return true; });
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            if ((x - 64) * (x - 64) + (y - 64) * (y - 64) <= 24 * 24) overview.pixels[size_t(y * 128 + x)] = 0x3A6EA5;
    files.push_back({folder + "map/tarnwick01.bmp", Bytes(overview)});
    // The second map's: grass with a path across it, west to east.
    bitmaps::Picture second = Shape(128, kOverviewColour, [](int, int) { return true; });
    for (int y = 56; y < 72; ++y)
        for (int x = 0; x < 128; ++x) second.pixels[size_t(y * 128 + x)] = 0x8A6A40;
    files.push_back({folder + "map/tarnwick02.bmp", Bytes(second)});
    // The player's arrow: a wedge pointing up.
    files.push_back({folder + "map/map_arrow.bmp", Bytes(Shape(16, 0xFFF4C0, [](int x, int y) {
                         return y >= 2 && y <= 14 && std::abs(x - 8) <= (y - 2) / 2;
                     }))});
    // The boss: a red diamond.
    files.push_back({folder + "map/bossmonster.bmp", Bytes(Shape(16, 0xD02818, [](int x, int y) {
                         return std::abs(x - 8) + std::abs(y - 8) <= 7;
                     }))});
    // The quest marks at the square's edge: a yellow arrow per side
    // (1 left, 2 right, 3 top, 4 bottom).
    const auto edge = [](int side) {
        return [side](int x, int y) {
            const int along = side == 1 ? x : side == 2 ? 15 - x : side == 3 ? y : 15 - y;
            const int across = side <= 2 ? y : x;
            return along >= 2 && along <= 13 && std::abs(across - 8) <= (along - 2) / 2;
        };
    };
    for (int side = 1; side <= 4; ++side)
        files.push_back({folder + "basic_interface/quest_arrow" + std::to_string(side) + ".bmp",
                         Bytes(Shape(16, 0xF0D020, edge(side)))});
    return files;
}

}  // namespace sampleworld
