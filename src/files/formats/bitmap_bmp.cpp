// BMP files and the client's hidden bitmap layout.
#include <array>

#include "files/formats/bitmap_decode.h"
#include "files/formats/bitmap_hidden_layout.h"

namespace bitmap_decode {

// The sign tests come before the casts, so a negative size cannot turn into a huge unsigned one.
// The product is taken in 64 bits, where two 32-bit sizes cannot wrap.
bool SizeAllowed(int64_t width, int64_t height) {
    return width > 0 && height > 0 && static_cast<uint64_t>(width) * static_cast<uint64_t>(height) <= kMaxPixels;
}

namespace {

constexpr size_t kFileHeader = 14;
constexpr size_t kInfoHeader = 40;
constexpr size_t kPaletteAt = kFileHeader + kInfoHeader;  // 54

using Palette = std::array<uint32_t, 256>;

// `count` entries of blue, green, red, reserved; entries past it stay black.
Palette ReadQuadPalette(const uint8_t* entries, size_t count) {
    Palette palette;
    palette.fill(Opaque(0, 0, 0));
    // Reads count * 4 bytes unchecked: the caller has already limited `count` to 256 and made sure
    // the entries lie within the file.
    for (size_t i = 0; i < count; ++i)
        palette[i] = Opaque(entries[i * 4 + 2], entries[i * 4 + 1], entries[i * 4]);
    return palette;
}

// Applies the pixel cap before any memory is taken. The row readers take width and height from
// `out`, so this has to succeed before they run.
bool Allocate(uint32_t width, uint32_t height, DecodedPixels& out) {
    if (!SizeAllowed(width, height)) return false;
    out.width = static_cast<int32_t>(width);
    out.height = static_cast<int32_t>(height);
    out.hasAlpha = false;
    out.pixels.assign(static_cast<size_t>(width) * height, 0);
    return true;
}

// Rows of `width` palette indices padded to four bytes. `bottomUp`: the
// first stored row is the bottom row.
bool ReadIndexedRows(const uint8_t* rows, size_t available, const Palette& palette, bool bottomUp,
                     DecodedPixels& out) {
    // Rounds up to a multiple of four: width 5 gives 8, width 8 stays 8.
    const uint64_t stride = (static_cast<uint64_t>(out.width) + 3) & ~uint64_t(3);
    // This one check covers the whole loop below, which reads the rows without further tests.
    if (stride * static_cast<uint64_t>(out.height) > available) return false;
    for (int32_t row = 0; row < out.height; ++row) {
        const uint8_t* src = rows + stride * static_cast<uint64_t>(row);
        // With height 3 and `bottomUp`, stored row 0 goes to picture row 2 and stored row 2 to row
        // 0.
        uint32_t* dst = &out.pixels[static_cast<size_t>(bottomUp ? out.height - 1 - row : row) * out.width];
        // Needs no range check, because a byte index cannot go past the palette's 256 entries.
        for (int32_t x = 0; x < out.width; ++x) dst[x] = palette[src[x]];
    }
    return true;
}

bool ReadTrueColourRows(const uint8_t* rows, size_t available, bool bottomUp, DecodedPixels& out) {
    // The padding applies to bytes, not pixels: width 5 has 15 bytes of colour and a stride of 16.
    const uint64_t stride = (static_cast<uint64_t>(out.width) * 3 + 3) & ~uint64_t(3);
    if (stride * static_cast<uint64_t>(out.height) > available) return false;
    for (int32_t row = 0; row < out.height; ++row) {
        const uint8_t* src = rows + stride * static_cast<uint64_t>(row);
        uint32_t* dst = &out.pixels[static_cast<size_t>(bottomUp ? out.height - 1 - row : row) * out.width];
        for (int32_t x = 0; x < out.width; ++x, src += 3) dst[x] = Opaque(src[2], src[1], src[0]);
    }
    return true;
}

// Decodes the disguised layout: the size word, a kind byte, then a body whose form depends on the
// kind. May fail after allocating; DecodeBmp then empties `out`.
bool DecodeHidden(const uint8_t* data, size_t size, bool emblem, DecodedPixels& out) {
    using namespace hidden_bitmap;
    if (size < kBodyAt) return false;
    uint32_t width = 0, height = 0;
    if (!RevealSize(Le32(data + kSizeAt), width, height)) return false;
    const uint8_t kind = data[kKindAt];
    if (kind != kTrueColour && kind != kPalette) return false;  // only true colour or 256 colours
    if (emblem && (kind != kTrueColour || width != 24 || height != 24)) return false;
    if (!Allocate(width, height, out)) return false;
    const uint8_t* body = data + kBodyAt;
    const size_t left = size - kBodyAt;
    if (kind == kPalette) {
        if (left < 4) return false;
        const uint32_t stated = Le32(body);
        // A stored count of 0 stands for a full palette of 256 colours, whose tables take 1024
        // bytes.
        const size_t count = stated == 0 ? 256 : stated;
        if (count > 256) return false;
        const size_t tables = count * 4;  // two arrays of count × 2 bytes
        // `left` is at least 4 here, so the subtraction cannot wrap.
        if (left - 4 < tables) return false;
        const uint8_t* a = body + 4;
        const uint8_t* b = a + count * 2;
        Palette palette;
        palette.fill(Opaque(0, 0, 0));
        // Each colour is split over both tables: green and blue come from `a`, red from the second
        // byte of the pair in `b`. The first byte of that pair is not used.
        for (size_t i = 0; i < count; ++i) palette[i] = Opaque(b[2 * i + 1], a[2 * i], a[2 * i + 1]);
        return ReadIndexedRows(body + 4 + tables, left - 4 - tables, palette, true, out);
    }
    // Two planes without padding, rows top first: red and green pairs, then blue.
    const uint64_t pixelCount = static_cast<uint64_t>(width) * height;
    // Three bytes per pixel in total. A 2 × 2 picture needs 12: 8 in the first plane and 4 in the
    // second, which starts at offset 8.
    if (pixelCount * 3 > left) return false;
    const uint8_t* plane1 = body;
    const uint8_t* plane2 = body + pixelCount * 2;
    // Within a pair of the first plane the green byte comes before the red one.
    for (uint64_t i = 0; i < pixelCount; ++i)
        out.pixels[i] = Opaque(plane1[2 * i + 1], plane1[2 * i], plane2[i]);
    return true;
}

bool DecodeBmpFile(const uint8_t* data, size_t size, bool emblem, DecodedPixels& out) {
    // Requiring 54 bytes up front makes the fixed-offset header reads below stay inside the data.
    if (size < kPaletteAt || data[0] != 'B' || data[1] != 'M') return false;
    // Other information headers (and compressed pixels) place their fields
    // elsewhere: they would decode to wrong colours, so they are refused.
    if (Le32(data + kFileHeader) != kInfoHeader || Le32(data + 30) != 0) return false;
    const uint32_t pixelOffset = Le32(data + 10);
    const int64_t width = static_cast<int32_t>(Le32(data + 18));
    // Read as signed 32 bits, then widened, so that negating even the lowest value, -2147483648,
    // does not overflow.
    const int64_t storedHeight = static_cast<int32_t>(Le32(data + 22));
    const uint16_t bits = Le16(data + 28);
    if (bits != 24 && bits != 8) return false;  // only true colour or 256 colours
    const bool bottomUp = storedHeight > 0;  // a negative height stores the top row first
    const int64_t height = bottomUp ? storedHeight : -storedHeight;
    if (emblem && (bits != 24 || width != 24 || height != 24)) return false;
    // The size is tested while still signed and 64 bits wide; after the cast to uint32_t a width
    // of -1 would read as 4294967295. A height of 0 is refused here too.
    if (!SizeAllowed(width, height) || !Allocate(uint32_t(width), uint32_t(height), out)) return false;
    if (bits == 8) {
        const uint32_t used = Le32(data + 46);
        const size_t count = used == 0 ? 256 : used;
        if (count > 256 || size - kPaletteAt < count * 4) return false;
        // With 2 colours the rows start at 54 + 8 = 62.
        const size_t rowsAt = kPaletteAt + count * 4;
        // Rows are read from directly after the palette whatever the header says, so a larger
        // offset is refused, while a smaller one is accepted and not used.
        if (pixelOffset > rowsAt) return false;  // a gap after the palette
        return ReadIndexedRows(data + rowsAt, size - rowsAt, ReadQuadPalette(data + kPaletteAt, count), bottomUp,
                               out);
    }
    if (pixelOffset > kPaletteAt) return false;
    return ReadTrueColourRows(data + kPaletteAt, size - kPaletteAt, bottomUp, out);
}

} // namespace

// The signature decides the layout, and data without it is tried as a BMP file. `out` is emptied
// again on failure because a decoder may already have set its size and pixels.
bool DecodeBmp(const uint8_t* data, size_t size, bool emblem, DecodedPixels& out) {
    out = {};
    if (!data) return false;
    const bool ok = hidden_bitmap::HasSignature(data, size) ? DecodeHidden(data, size, emblem, out)
                                                            : DecodeBmpFile(data, size, emblem, out);
    if (!ok) out = {};
    return ok;
}

} // namespace bitmap_decode
