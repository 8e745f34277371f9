/*
 * Builds sprite files in memory: a header with the image counts, the palette images, the
 * true-colour images and then the palette. The version decides which of these parts appear and
 * whether palette indices are run-length coded. Both public writers share WriteHeaderAndRecords
 * and differ only in the palette at the end.
 */
#include "sprites/spr_writer.h"

namespace sprites {

// `rgb` is 0xRRGGBB. The index wraps at 256, so 256 sets entry 0, and the entry's fourth byte
// keeps its value.
void SetPaletteColour(SprFile& file, int index, uint32_t rgb) {
    const size_t at = static_cast<size_t>(index & 255) * 4;
    file.palette[at] = static_cast<uint8_t>(rgb >> 16);
    file.palette[at + 1] = static_cast<uint8_t>(rgb >> 8);
    file.palette[at + 2] = static_cast<uint8_t>(rgb);
}

// Only index 0 is compressed, to a zero and a run length; other indices stand for themselves. 5 0
// 0 0 7 becomes 5 0 3 7. The length is one byte, so a run stops at 255 and the rest starts a new
// pair: 300 zeros give 0 255 0 45.
std::vector<uint8_t> EncodeZeroRuns(const std::vector<uint8_t>& indices) {
    std::vector<uint8_t> out;
    size_t i = 0;
    while (i < indices.size()) {
        if (indices[i] != 0) {
            out.push_back(indices[i++]);
            continue;
        }
        size_t run = 0;
        while (i < indices.size() && indices[i] == 0 && run < 255) ++i, ++run;
        out.push_back(0);
        out.push_back(static_cast<uint8_t>(run));
    }
    return out;
}

void AppendU16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void AppendPaletteImage(std::vector<uint8_t>& out, uint16_t version, const PaletteImage& image) {
    AppendU16(out, image.width);
    AppendU16(out, image.height);
    if (version < 0x201) {
        out.insert(out.end(), image.indices.begin(), image.indices.end());
        return;
    }
    const std::vector<uint8_t> encoded = EncodeZeroRuns(image.indices);
    // The encoded length goes before the data because it depends on the content and cannot be
    // worked out from width and height.
    AppendU16(out, static_cast<uint16_t>(encoded.size()));
    out.insert(out.end(), encoded.begin(), encoded.end());
}

// `pixels` must hold width * height values of 0xAARRGGBB, top row first. 0x80112233 is written as
// 80 33 22 11.
void AppendTrueColourImage(std::vector<uint8_t>& out, const TrueColourImage& image) {
    AppendU16(out, image.width);
    AppendU16(out, image.height);
    // Bottom row first; each pixel as alpha, blue, green, red.
    for (size_t row = image.height; row-- > 0;) {
        for (size_t x = 0; x < image.width; ++x) {
            const uint32_t p = image.pixels[row * image.width + x];
            out.push_back(static_cast<uint8_t>(p >> 24));
            out.push_back(static_cast<uint8_t>(p));
            out.push_back(static_cast<uint8_t>(p >> 8));
            out.push_back(static_cast<uint8_t>(p >> 16));
        }
    }
}

namespace {

std::vector<uint8_t> WriteHeaderAndRecords(const SprFile& file) {
    std::vector<uint8_t> out{'S', 'P'};
    AppendU16(out, file.version);
    AppendU16(out, static_cast<uint16_t>(file.paletteImages.size()));
    // This count and the true-colour images below hang on the same version test; the two must
    // change together.
    if (file.version >= 0x200) AppendU16(out, static_cast<uint16_t>(file.trueColourImages.size()));
    for (const PaletteImage& image : file.paletteImages) AppendPaletteImage(out, file.version, image);
    if (file.version >= 0x200)
        for (const TrueColourImage& image : file.trueColourImages) AppendTrueColourImage(out, image);
    return out;
}

} // namespace

std::vector<uint8_t> WriteSpr(const SprFile& file) {
    std::vector<uint8_t> out = WriteHeaderAndRecords(file);
    if (file.version >= 0x101) out.insert(out.end(), file.palette.begin(), file.palette.end());
    return out;
}

// Leaves the palette off at every version, even where WriteSpr would append it.
std::vector<uint8_t> WriteSprSharingPalette(const SprFile& file) { return WriteHeaderAndRecords(file); }

} // namespace sprites
