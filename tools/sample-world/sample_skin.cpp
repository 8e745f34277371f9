/*
 * Makes a darker copy of the interface pictures as loose skin files. SampleSkin feeds the frame
 * bars and then the matching controls through Add, which darkens, encodes and stores each one; the
 * shared name set lets the first picture of a name win.
 */
#include "sample_skin.h"

#include <algorithm>
#include <set>
#include <string>

#include "bitmaps/control_pictures.h"
#include "sample_interface_art.h"

namespace sampleworld {

namespace {

constexpr const char kSkinFolder[] = "skin/Dusk/";

// Each channel at five eighths, towards an evening blue; the transparent
// key stays.
uint32_t Dusk(uint32_t colour) {
    if (colour == 0xFF00FF) return colour;
    // White becomes 0x9F9FCF: 255 * 5 / 8 is 159, and blue gains 48 more.
    const uint32_t r = (colour >> 16 & 0xFF) * 5 / 8, g = (colour >> 8 & 0xFF) * 5 / 8,
                   b = std::min<uint32_t>((colour & 0xFF) * 5 / 8 + 0x30, 0xFF);
    return r << 16 | g << 8 | b;
}

// Each picture once, under its name below the skin's folder.
void Add(std::vector<SampleFile>& files, std::set<std::string>& names, bitmaps::ControlPicture picture) {
    if (!names.insert(picture.name).second) return;
    picture.colour = Dusk(picture.colour);
    const std::vector<uint8_t> bytes = WriteInterfacePicture(picture);
    std::string name = picture.name;
    // Picture names use backslashes, the file paths forward slashes.
    for (char& c : name)
        if (c == '\\') c = '/';
    files.push_back({kSkinFolder + name, std::string(bytes.begin(), bytes.end())});
}

}  // namespace

std::vector<SampleFile> SampleSkin() {
    std::vector<SampleFile> files;
    std::set<std::string> names;
    for (const bitmaps::ControlPicture& picture : bitmaps::FrameBarPictures()) Add(files, names, picture);
    // Only names that start with this folder are taken.
    for (const bitmaps::ControlPicture& picture : bitmaps::ControlPictures())
        if (picture.name.rfind("basic_interface\\", 0) == 0) Add(files, names, picture);
    return files;
}

}  // namespace sampleworld
