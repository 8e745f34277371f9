#include "sample_logos.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "bitmaps/bitmap_writer.h"
#include "bitmaps/control_pictures.h"
#include "sample_interface_art.h"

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

// The interface's colour chips: one neutral grey the windows' boxes and
// frames read their colours from, and a light blue at (6, 2), the colour a
// chosen row or text is marked with. The experience gauges take their
// frame (26, 2), their background (30, 2) and their bar (2, 6) from three
// chips of their own, so that the bar shows against the background.
bitmaps::Picture ColorChip() {
    bitmaps::Picture chip{64, 64, std::vector<uint32_t>(64 * 64, 0xD6D6D6)};
    const auto set = [&chip](int x, int y, uint32_t rgb) { chip.pixels[size_t(y * 64 + x)] = rgb; };
    set(6, 2, 0xA8C8F0);
    set(26, 2, 0x505050);
    set(30, 2, 0xF4F4F4);
    set(2, 6, 0x3C78D8);
    return chip;
}

} // namespace

bool WriteSampleLogos(const std::string& stageRoot) {
    const std::filesystem::path texture = std::filesystem::path(stageRoot) / "data" / "texture";
    // The interface folder's name in the client code page.
    const std::filesystem::path ui = texture / "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba";
    bool ok = Save(texture / "scr_logo.bmp", bitmaps::WriteBmp24(Badge(96, 24, 0))) &&
              Save(texture / "qvn_logo.bmp", bitmaps::WriteBmp24(Badge(160, 100, 4))) &&
              Save(ui / "colorchip.bmp", bitmaps::WriteBmp24(ColorChip()));
    // The buttons', boxes' and scroll bars' pictures.
    for (const bitmaps::ControlPicture& picture : bitmaps::ControlPictures()) {
        std::string name = picture.name;
        for (char& c : name)
            if (c == '\\') c = '/';
        ok = ok && Save(ui / name, WriteInterfacePicture(picture));
    }
    return ok;
}

} // namespace sampleworld
