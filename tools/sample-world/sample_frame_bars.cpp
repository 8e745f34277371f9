/*
 * Encodes the shared frame bar pictures and lists them under the interface folder, whose Korean
 * name is converted to code page 949.
 */
#include "sample_frame_bars.h"

#include "bitmaps/control_pictures.h"
#include "tables/table_writer.h"

namespace sampleworld {

std::vector<SampleFile> SampleFrameBars()
{
    const std::vector<bitmaps::ControlPicture>& pictures = bitmaps::FrameBarPictures();
    const std::string folder =
        "data/texture/" + tables::ToCp949("유저인터페이스").value_or("") + "/";
    std::vector<SampleFile> files;
    for (const bitmaps::ControlPicture& picture : pictures) {
        const std::vector<uint8_t> bytes = bitmaps::WriteControlPicture(picture);
        std::string name = picture.name;
        // Picture names may hold backslashes; the paths built here use forward slashes throughout.
        for (char& c : name)
            if (c == '\\') c = '/';
        files.push_back({folder + name, std::string(bytes.begin(), bytes.end())});
    }
    return files;
}

}  // namespace sampleworld
