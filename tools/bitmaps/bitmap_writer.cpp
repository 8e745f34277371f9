/*
 * Turns in-memory pictures into file bytes, as ordinary BMP or in the hidden layout. Each writer
 * starts with a header helper, BmpHeaders or HiddenHeader, and appends pixel data to the vector it
 * returns; nothing is shared between calls. Both BMP writers and the hidden palette writer flip
 * the top-first rows to bottom first and pad them to four bytes, while the hidden true-colour
 * writer keeps the stored order without padding. Pixel or index vectors must hold width * height
 * elements, since sizes are not checked here.
 */
#include "bitmaps/bitmap_writer.h"

#include "files/formats/bitmap_hidden_layout.h"

namespace bitmaps {

namespace {

// Low byte first, as BMP requires; the casts drop everything above bit 15.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// File header and 40-byte information header.
std::vector<uint8_t> BmpHeaders(int width, int height, int bits, uint32_t usedCount, uint32_t paletteBytes,
                                uint32_t pixelBytes) {
    std::vector<uint8_t> out = {'B', 'M'};
    // 54 is the 14-byte file header plus the 40-byte information header. With 256 palette entries
    // (1024 bytes) the pixels start at 1078.
    const uint32_t offset = 54 + paletteBytes;
    Put32(out, offset + pixelBytes);
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, uint32_t(width));
    Put32(out, uint32_t(height));
    Put16(out, 1);
    Put16(out, uint32_t(bits));
    Put32(out, 0);
    Put32(out, pixelBytes);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, usedCount);
    Put32(out, 0);
    return out;
}

// Counts on from rowBytes to the next multiple of four: 15 adds one zero, 16 adds none.
void PadRow(std::vector<uint8_t>& out, size_t rowBytes) {
    for (size_t i = rowBytes; i % 4; ++i) out.push_back(0);
}

} // namespace

std::vector<uint8_t> WriteBmp24(const Picture& picture) {
    // Must agree with what PadRow produces, because the headers are written before the rows: width
    // 5 gives 15 bytes, rounded up to 16.
    const size_t stride = (size_t(picture.width) * 3 + 3) & ~size_t(3);
    std::vector<uint8_t> out =
        BmpHeaders(picture.width, picture.height, 24, 0, 0, uint32_t(stride * size_t(picture.height)));
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t p = picture.pixels[size_t(y) * size_t(picture.width) + size_t(x)];
            out.insert(out.end(), {uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16)});
        }
        PadRow(out, size_t(picture.width) * 3);
    }
    return out;
}

std::vector<uint8_t> WriteBmp8(const IndexedPicture& picture, uint32_t usedCount) {
    const size_t entries = usedCount == 0 ? 256 : usedCount;
    const size_t stride = (size_t(picture.width) + 3) & ~size_t(3);
    std::vector<uint8_t> out = BmpHeaders(picture.width, picture.height, 8, usedCount, uint32_t(entries * 4),
                                          uint32_t(stride * size_t(picture.height)));
    for (size_t i = 0; i < entries; ++i) {
        // The header promises exactly `entries` colours, so a shorter palette is filled up with
        // black and a longer one is cut off.
        const uint32_t c = i < picture.palette.size() ? picture.palette[i] : 0;
        out.insert(out.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), 0});
    }
    for (int y = picture.height - 1; y >= 0; --y) {
        const uint8_t* row = &picture.indices[size_t(y) * size_t(picture.width)];
        out.insert(out.end(), row, row + picture.width);
        PadRow(out, size_t(picture.width));
    }
    return out;
}

namespace {

std::vector<uint8_t> HiddenHeader(int width, int height, uint8_t kind) {
    using namespace hidden_bitmap;
    std::vector<uint8_t> out(std::begin(kSignature), std::end(kSignature));
    Put32(out, DisguiseSize(uint32_t(width), uint32_t(height)));
    out.push_back(kind);
    return out;
}

} // namespace

std::vector<uint8_t> WriteHiddenTrueColour(const Picture& picture) {
    std::vector<uint8_t> out = HiddenHeader(picture.width, picture.height, hidden_bitmap::kTrueColour);
    // Pixel 0x112233 puts 22 11 in the first plane and 33 in the second, which starts only after
    // every pixel's green and red.
    for (uint32_t p : picture.pixels) out.insert(out.end(), {uint8_t(p >> 8), uint8_t(p >> 16)});  // green, red
    for (uint32_t p : picture.pixels) out.push_back(uint8_t(p));                                  // blue
    return out;
}

std::vector<uint8_t> WriteHiddenPalette(const IndexedPicture& picture) {
    std::vector<uint8_t> out = HiddenHeader(picture.width, picture.height, hidden_bitmap::kPalette);
    const size_t count = picture.palette.size();
    Put32(out, count == 256 ? 0 : uint32_t(count));
    // Entry i: green A[2i], blue A[2i + 1]; red B[2i + 1] (B[2i] unused).
    for (uint32_t c : picture.palette) out.insert(out.end(), {uint8_t(c >> 8), uint8_t(c)});
    for (uint32_t c : picture.palette) out.insert(out.end(), {0, uint8_t(c >> 16)});
    const size_t stride = (size_t(picture.width) + 3) & ~size_t(3);
    for (int y = picture.height - 1; y >= 0; --y) {
        const uint8_t* row = &picture.indices[size_t(y) * size_t(picture.width)];
        out.insert(out.end(), row, row + picture.width);
        for (size_t i = size_t(picture.width); i < stride; ++i) out.push_back(0);
    }
    return out;
}

} // namespace bitmaps
