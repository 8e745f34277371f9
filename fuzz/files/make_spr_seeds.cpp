// Writes the seed inputs of the sprite fuzzers with the project's own sprite
// writer: a file of every version, with and without images, one whose last
// image's pixels end with the palette, and for the decoder, encoded images
// behind their sizes and halving flags. Usage: make_spr_seeds <folder>; the
// seeds go into <folder>/spr and <folder>/spr_rle.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/fs.h"
#include "sprites/spr_writer.h"

namespace {

std::vector<uint8_t> Indices(size_t n, uint32_t seed) {
    std::vector<uint8_t> out(n);
    uint32_t x = seed * 2654435761u + 3;
    for (uint8_t& b : out) {
        x = x * 1103515245u + 12345u;
        b = (x >> 28) < 7 ? 0 : uint8_t(x >> 16);
    }
    return out;
}

bool Save(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (!platform::WriteFile(path, bytes.data(), bytes.size())) {
        std::fprintf(stderr, "make_spr_seeds: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

sprites::SprFile Sample(uint16_t version, bool withImages) {
    sprites::SprFile f;
    f.version = version;
    for (size_t i = 0; i < f.palette.size(); ++i) f.palette[i] = uint8_t(i * 7);
    if (!withImages) return f;
    f.paletteImages.push_back({5, 3, Indices(15, version)});
    f.paletteImages.push_back({33, 17, Indices(33 * 17, version + 1)});
    f.paletteImages.push_back({1, 1, {0}});
    f.trueColourImages.push_back({3, 2, {0xFF112233, 0x80FF00FF, 0, 0x7F445566, 0xFFFFFFFF, 0x01020304}});
    return f;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_spr_seeds <folder>\n");
        return 2;
    }
    const std::string spr = std::string(argv[1]) + "/spr/", rle = std::string(argv[1]) + "/spr_rle/";
    platform::CreateDirectories(spr);
    platform::CreateDirectories(rle);
    bool ok = true;
    for (uint16_t version : {0x100, 0x101, 0x200, 0x201}) {
        char v[8];
        std::snprintf(v, sizeof v, "%x", version);
        ok &= Save(spr + "v" + v + ".spr", sprites::WriteSpr(Sample(version, true)));
        ok &= Save(spr + "v" + v + "-empty.spr", sprites::WriteSpr(Sample(version, false)));
    }
    // A file whose last image's pixels end with the palette.
    sprites::SprFile shared = Sample(0x200, true);
    shared.trueColourImages.push_back({16, 16, std::vector<uint32_t>(256, 0x80C0FF10)});
    ok &= Save(spr + "v200-shared-palette.spr", sprites::WriteSprSharingPalette(shared));
    const struct {
        uint16_t width, height;
        uint8_t flags;
    } sizes[] = {{5, 3, 1}, {64, 40, 3}, {300, 2, 0}, {1, 1, 2}};
    uint32_t seed = 0;
    for (const auto& s : sizes) {
        std::vector<uint8_t> bytes;
        sprites::AppendU16(bytes, s.width);
        sprites::AppendU16(bytes, s.height);
        bytes.push_back(s.flags);
        const std::vector<uint8_t> encoded = sprites::EncodeZeroRuns(Indices(size_t(s.width) * s.height, ++seed));
        bytes.insert(bytes.end(), encoded.begin(), encoded.end());
        ok &= Save(rle + std::to_string(s.width) + "x" + std::to_string(s.height) + ".bin", bytes);
    }
    return ok ? 0 : 1;
}
