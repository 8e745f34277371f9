#pragma once
// The picture decoders behind CBitmapRes: each turns the bytes of one file
// into top-down 0xAARRGGBB pixels, or fails and leaves `out` empty.
#include <cstddef>
#include <cstdint>
#include <vector>

struct DecodedPixels {
    int32_t width = 0;
    int32_t height = 0;
    bool hasAlpha = false;
    std::vector<uint32_t> pixels;  // width × height, row 0 at the top
};

namespace bitmap_decode {

// No picture may hold more pixels than this (4096 × 4096); larger sizes are
// refused before anything is allocated.
inline constexpr uint64_t kMaxPixels = 4096ull * 4096ull;

// True when width and height are positive and their product is within the cap.
bool SizeAllowed(int64_t width, int64_t height);

// BMP files (8 or 24 bits, 40-byte information header) and the client's own
// hidden layout. With `emblem` only a 24-bit picture of 24 × 24 is taken.
bool DecodeBmp(const uint8_t* data, size_t size, bool emblem, DecodedPixels& out);
// Uncompressed and run-length compressed true-colour TGA files.
bool DecodeTga(const uint8_t* data, size_t size, DecodedPixels& out);
// JPEG files; a broken file fails the load, never the process.
bool DecodeJpeg(const uint8_t* data, size_t size, DecodedPixels& out);

inline uint32_t Opaque(uint32_t red, uint32_t green, uint32_t blue) {
    return 0xFF000000u | red << 16 | green << 8 | blue;
}
// A decoded JPEG colour: near-magenta (red and blue 254 or more, green 3 or
// less; compression blurs the exact key) becomes transparent 0x000A0A0A.
inline uint32_t JpegPixel(uint32_t red, uint32_t green, uint32_t blue) {
    return red >= 254 && blue >= 254 && green <= 3 ? 0x000A0A0Au : Opaque(red, green, blue);
}
inline uint32_t Le32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
inline uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

} // namespace bitmap_decode
