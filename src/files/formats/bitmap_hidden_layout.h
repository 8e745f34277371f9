#pragma once
// The client's own bitmap layout, told apart from a BMP file by a 12-byte
// signature at offset 0 (CP949 text "그림파일QVN1"). Its size field is
// stored disguised: the stored word is size × kSizeFactor + kSizeOffset,
// modulo 2^32; the undisguised size is width × 65536 + (height + 1).
// The reader and the writer in tools/ both take these values from here.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace hidden_bitmap {

inline constexpr uint8_t kSignature[12] = {0xB1, 0xD7, 0xB8, 0xB2, 0xC6, 0xC4,
                                           0xC0, 0xCF, 'Q',  'V',  'N',  '1'};
inline constexpr size_t kSizeAt = 12;
inline constexpr size_t kKindAt = 16;
inline constexpr size_t kBodyAt = 17;
inline constexpr uint8_t kTrueColour = 0;
inline constexpr uint8_t kPalette = 1;

inline constexpr uint32_t kSizeFactor = 0x2F6B9A4Du;  // odd, so the disguise can be undone
inline constexpr uint32_t kSizeOffset = 0x51C3E0B7u;

// The multiplicative inverse of an odd number modulo 2^32 (Newton's iteration).
constexpr uint32_t InverseOdd(uint32_t a) {
    uint32_t x = a;  // correct to 3 bits for any odd a
    for (int i = 0; i < 5; ++i) x *= 2u - a * x;
    return x;
}
static_assert(kSizeFactor * InverseOdd(kSizeFactor) == 1u);

inline bool HasSignature(const uint8_t* data, size_t size) {
    return data && size >= sizeof kSignature && std::memcmp(data, kSignature, sizeof kSignature) == 0;
}

constexpr uint32_t DisguiseSize(uint32_t width, uint32_t height) {
    return (width * 65536u + (height + 1u)) * kSizeFactor + kSizeOffset;
}

// Width and height of a stored size word; false when the height part is 0.
constexpr bool RevealSize(uint32_t stored, uint32_t& width, uint32_t& height) {
    const uint32_t size = (stored - kSizeOffset) * InverseOdd(kSizeFactor);
    width = size >> 16;
    if ((size & 0xFFFFu) == 0) return false;
    height = (size & 0xFFFFu) - 1u;
    return true;
}

} // namespace hidden_bitmap
