#include "sample_navigation_window.h"

#include "bitmaps/bitmap_writer.h"
#include "bitmaps/caption_writer.h"
#include "sample_map.h"
#include "sample_second_map.h"
#include "tables/table_writer.h"

namespace sampleworld {

namespace {

// A button face: a framed fill with its caption centred, one per state.
std::string ButtonFace(int width, int height, uint32_t fill, const char* caption) {
    bitmaps::Picture picture{width, height, std::vector<uint32_t>(size_t(width * height), fill)};
    for (int x = 0; x < width; ++x) picture.pixels[size_t(x)] = picture.pixels[size_t((height - 1) * width + x)] = 0x303840;
    for (int y = 0; y < height; ++y) picture.pixels[size_t(y * width)] = picture.pixels[size_t(y * width + width - 1)] = 0x303840;
    bitmaps::DrawCaption(picture, {0, 0, width, height}, caption, bitmaps::CaptionStyle{11, 0xFFFFFF});
    const std::vector<uint8_t> bmp = bitmaps::WriteBmp24(picture);
    return std::string(bmp.begin(), bmp.end());
}

}  // namespace

std::vector<SampleFile> SampleNavigationWindowPictures() {
    const std::string folder =
        "data/texture/" + tables::ToCp949("유저인터페이스").value_or("") + "/navigation_interface/";
    struct Button {
        const char* name;
        int width;
        const char* caption;
    };
    // The search button's faces are the world map's.
    const Button buttons[] = {{"NaviStart", 58, "Start"}, {"NaviRoute", 40, "Route"}, {"NaviList", 40, "List"},
                              {"Navisyschange2", 40, "View"}, {"navifolder", 26, "File"}};
    const uint32_t fills[3] = {0x5A6A7A, 0x7A8A9A, 0x3A4A5A};
    const char* states[3] = {"_A", "_B", "_C"};
    std::vector<SampleFile> files;
    for (const Button& b : buttons)
        for (int i = 0; i < 3; ++i)
            files.push_back({folder + b.name + states[i] + ".bmp", ButtonFace(b.width, 16, fills[i], b.caption)});
    files.push_back({folder + "NaviHelp_off.bmp", ButtonFace(12, 12, fills[0], "?")});
    files.push_back({folder + "NaviHelp_on.bmp", ButtonFace(12, 12, fills[1], "?")});
    return files;
}

std::vector<SampleFile> SampleNavigationDataFiles() {
    // Places a player might keep: each line a map, a cell x/y and a label.
    std::string places;
    places += std::string(kSampleMapName) + "\t15/10\tthe lantern path\n";
    places += std::string(kSampleMapName) + " 5/15 Brannock's stall\n";
    places += std::string(kSecondMapName) + ",5/6,the hollow's mouth\n";
    return {{"Navigationdata/tarnwick_places.txt", places}};
}

}  // namespace sampleworld
