// Writes the seed inputs of the picture, emblem, clip, image-layer and
// model-action fuzzers with the project's own writers. Picture seeds start
// with the byte that picks the decoder.
// Usage: make_picture_seeds <folder>; the seeds go into <folder>/<kind>.
#include <cstdint>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bitmaps/bitmap_writer.h"
#include "bitmaps/emblem_writer.h"
#include "bitmaps/jpeg_writer.h"
#include "clips/imf_writer.h"
#include "clips/str_keys.h"
#include "clips/str_writer.h"
#include "platform/core/fs.h"

namespace {

// Failure is reported here and returned, so callers only need to combine the results. main does
// that with &=, which still runs the call after an earlier failure, so one bad path doesn't stop
// the remaining seeds.
bool Save(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (!platform::WriteFile(path, bytes.data(), bytes.size())) {
        std::fprintf(stderr, "make_picture_seeds: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// Takes the file by value, so the insert at the front leaves the caller's bytes alone. fuzz_bitmap
// keeps the low two bits of this byte: 0 BMP, 1 emblem, 2 TGA, 3 JPEG.
std::vector<uint8_t> Tagged(uint8_t decoder, std::vector<uint8_t> file) {
    file.insert(file.begin(), decoder);
    return file;
}

// Pixels go row by row as 0xRRGGBB: (2,1) gives 0x140A80. A side may be at most 26, as 26 * 10
// would spill out of its byte.
bitmaps::Picture Gradient(int width, int height) {
    bitmaps::Picture picture{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.pixels.push_back(uint32_t(x * 10) << 16 | uint32_t(y * 10) << 8 | 0x80);
    return picture;
}

// The 15 indices must equal 5 x 3. As 5 is no multiple of 3, the rows differ (0 1 2 0 1, then 2 0
// 1 2 0), and as it is no multiple of 4, BMP rows need padding.
bitmaps::IndexedPicture Indexed() {
    bitmaps::IndexedPicture picture{5, 3, {0xFF00FF, 0x102030, 0xC0B0A0}, {}};
    for (int i = 0; i < 15; ++i) picture.indices.push_back(uint8_t(i % 3));
    return picture;
}

// A 3 x 2 TGA: uncompressed or with a run and a literal packet.
std::vector<uint8_t> Tga(bool rle, int depth) {
    // The 18-byte header: type at byte 2, little-endian width and height at 12 and 14, depth at
    // 16.
    std::vector<uint8_t> file = {0, 0, uint8_t(rle ? 10 : 2), 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 2, 0, uint8_t(depth), 0};
    const size_t bytes = size_t(depth / 8);
    auto pixel = [&](uint8_t v) {
        // The sum wraps in a byte: at 32 bits, v = 150 gives 150, 190, 230, 14.
        for (size_t i = 0; i < bytes; ++i) file.push_back(uint8_t(v + i * 40));
    };
    if (rle) {
        // The high bit marks a run and the low seven bits hold the count less one, so this is 4
        // equal pixels, crossing the 3-pixel row end. The literal packet 0x01 adds 2, making the 6
        // needed.
        file.push_back(0x83);
        pixel(10);
        file.push_back(0x01);
        pixel(20);
        pixel(30);
    } else {
        for (uint8_t v = 0; v < 6; ++v) pixel(uint8_t(v * 30));
    }
    return file;
}

// The middle layer has neither textures nor key frames, so empty lists are covered between filled
// ones.
clips::StrFile Clip() {
    clips::StrFile file;
    std::array<uint8_t, 124> frame{};
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = uint8_t(i);
    file.layers = {{{"spark", "ring.tga"}, {frame, frame}}, {{}, {}}, {{"glow"}, {frame}}};
    return file;
}

// The inner lists differ in length, so some of the fuzzer's queries fall past an end.
clips::ImfFile Layers() {
    clips::ImfFile file;
    file.layers = {{{{1, 0, 0}, {1, 2, 3}}, {{0, -4, 5}}}, {{{0, 7, 8}, {0, 9, 10}}, {{1, 11, 12}}}, {{{2, 13, 14}}}};
    return file;
}

// Actions come as 0, 3, 1: number 2 is never given, and 1 arrives late, under the second model
// name.
constexpr const char* kRma = "#rsxname body.rsx\n#action 0 4 1 2\n#action 3 10 20 30 1 2 // walk\n"
                             "#rsxname head.rsx\n#action 1 4 5 6\n#interiorzoom 1.5\n#interioroffsetx -3\n"
                             "#interioroffsety 4\n#interiorframes 2 5\n#shadowzoom 0.75\n";

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_picture_seeds <folder>\n");
        return 2;
    }
    const std::string root = argv[1];
    for (const char* kind : {"bitmap", "ebm", "str", "imf", "rma"})
        if (!platform::CreateDirectories(root + "/" + kind)) return 1;
    const std::string bitmap = root + "/bitmap/", ebm = root + "/ebm/";

    // 24 x 24 is the only size fuzz_bitmap lets a loaded emblem have.
    const bitmaps::Picture emblem = Gradient(24, 24);
    bool ok = Save(bitmap + "bmp24", Tagged(0, bitmaps::WriteBmp24(Gradient(3, 2))));
    ok &= Save(bitmap + "bmp8", Tagged(0, bitmaps::WriteBmp8(Indexed(), 3)));
    ok &= Save(bitmap + "bmp8_256", Tagged(0, bitmaps::WriteBmp8(Indexed(), 0)));
    ok &= Save(bitmap + "hidden_true", Tagged(0, bitmaps::WriteHiddenTrueColour(Gradient(4, 3))));
    ok &= Save(bitmap + "hidden_palette", Tagged(0, bitmaps::WriteHiddenPalette(Indexed())));
    ok &= Save(bitmap + "emblem", Tagged(1, bitmaps::WriteBmp24(emblem)));
    ok &= Save(bitmap + "emblem_hidden", Tagged(1, bitmaps::WriteHiddenTrueColour(emblem)));
    for (bool rle : {false, true})
        for (int depth : {24, 32})
            ok &= Save(bitmap + "tga" + (rle ? "_rle" : "_raw") + std::to_string(depth), Tagged(2, Tga(rle, depth)));
    ok &= Save(bitmap + "jpeg", Tagged(3, bitmaps::WriteJpeg(Gradient(16, 8))));
    // 9 x 11 leaves partly filled 8 x 8 blocks at the edges, unlike 16 x 8.
    ok &= Save(bitmap + "jpeg_progressive", Tagged(3, bitmaps::WriteJpeg(Gradient(9, 11), 90, true)));

    // From here on no decoder byte is added, since these fuzzers hand their whole input to one
    // reader.
    ok &= Save(ebm + "bmp", bitmaps::WriteEbm(bitmaps::WriteBmp24(emblem)));
    ok &= Save(ebm + "hidden", bitmaps::WriteEbm(bitmaps::WriteHiddenTrueColour(emblem)));
    ok &= Save(root + "/str/clip", clips::WriteStr(Clip()));
    for (const auto& [name, clip] : clips::HostileClips()) ok &= Save(root + "/str/" + name, clips::WriteStr(clip));
    ok &= Save(root + "/imf/layers", clips::WriteImf(Layers()));
    // The length stops before the terminating zero, so the seed holds the text alone.
    ok &= Save(root + "/rma/actions", std::vector<uint8_t>(kRma, kRma + std::char_traits<char>::length(kRma)));
    return ok ? 0 : 1;
}
