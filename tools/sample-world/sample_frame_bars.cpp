#include "sample_frame_bars.h"

#include "bitmaps/control_pictures.h"
#include "tables/table_writer.h"

namespace sampleworld {

std::vector<SampleFile> SampleFrameBars()
{
    // 12 pixels a piece; the title bar 17 high, the button bar 24 (a row of
    // 20-pixel buttons sits 24 above a window's bottom edge).
    const std::vector<bitmaps::ControlPicture> pictures = {
        {"titlebar_left.bmp", 12, 17, 0x7C93B8}, {"titlebar_mid.bmp", 12, 17, 0x9DB4D4},
        {"titlebar_right.bmp", 12, 17, 0x7C93B8}, {"btnbar_left.bmp", 12, 24, 0xB4BAC4},
        {"btnbar_mid.bmp", 12, 24, 0xC8CCD4},    {"btnbar_right.bmp", 12, 24, 0xB4BAC4},
    };
    const std::string folder =
        "data/texture/" + tables::ToCp949("유저인터페이스").value_or("") + "/basic_interface/";
    std::vector<SampleFile> files;
    for (const bitmaps::ControlPicture& picture : pictures) {
        const std::vector<uint8_t> bytes = bitmaps::WriteControlPicture(picture);
        files.push_back({folder + picture.name, std::string(bytes.begin(), bytes.end())});
    }
    return files;
}

}  // namespace sampleworld
