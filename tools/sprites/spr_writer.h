#pragma once
// Writes sprite files (".spr") of versions 0x100 to 0x201: palette images
// (raw before 0x201, zero-run encoded from 0x201), true-colour images from
// 0x200 and the palette from 0x101.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sprites {

struct PaletteImage {
    uint16_t width = 0, height = 0;
    std::vector<uint8_t> indices;  // width x height, top row first
};

struct TrueColourImage {
    uint16_t width = 0, height = 0;
    std::vector<uint32_t> pixels;  // width x height of 0xAARRGGBB, top row first
};

struct SprFile {
    uint16_t version = 0x201;
    std::vector<PaletteImage> paletteImages;
    std::vector<TrueColourImage> trueColourImages;
    std::array<uint8_t, 1024> palette{};  // red, green, blue, reserved per entry
};

// Palette entry `index` as the colour 0x..RRGGBB.
void SetPaletteColour(SprFile& file, int index, uint32_t rgb);

// The zero-run encoding the writer stores: a zero and a count for each
// stretch of up to 255 transparent pixels.
std::vector<uint8_t> EncodeZeroRuns(const std::vector<uint8_t>& indices);

// The whole file. An image's encoding is written as it comes, even when its
// length does not fit the 16-bit field (it is then cut to the low 16 bits, as
// a malformed file would be).
std::vector<uint8_t> WriteSpr(const SprFile& file);

// The file without a palette block of its own (version 0x101 and later): the
// last 1024 bytes of its last record serve as the palette, and `file.palette`
// is not written. Files made this way exist; the last record should hold at
// least 1024 bytes of pixels for the palette to lie within them.
std::vector<uint8_t> WriteSprSharingPalette(const SprFile& file);

// A record written on its own, to build files by hand.
void AppendU16(std::vector<uint8_t>& out, uint16_t value);
void AppendPaletteImage(std::vector<uint8_t>& out, uint16_t version, const PaletteImage& image);
void AppendTrueColourImage(std::vector<uint8_t>& out, const TrueColourImage& image);

} // namespace sprites
