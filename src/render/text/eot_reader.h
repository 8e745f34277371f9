#pragma once
// Embedded OpenType (.eot) files: a header naming the font, then the font
// data, stored plainly or XOR-masked (0x50 per byte). Compressed font data
// is not read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class EotStatus { kOk, kCompressed, kMalformed };

struct EotFont {
    uint32_t version = 0;
    uint32_t flags = 0;
    std::u16string familyName;
    std::vector<uint8_t> fontData;  // unmasked
};

constexpr uint32_t kEotFlagCompressed = 0x4;
constexpr uint32_t kEotFlagXorMasked = 0x10000000;
constexpr uint8_t kEotXorKey = 0x50;
constexpr uint16_t kEotMagic = 0x504C;

EotStatus ReadEot(const uint8_t* data, size_t size, EotFont& out);
// The same from a whole file's bytes, which become the font data: the font
// is unmasked where it lies, with no second copy of a large file.
EotStatus ReadEot(std::vector<uint8_t>&& file, EotFont& out);
