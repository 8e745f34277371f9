// Picture decoders on arbitrary bytes. The first byte picks the decoder: BMP
// (which also takes the hidden layout), the same with the emblem condition,
// TGA or JPEG. A decoded picture is within the cap and holds exactly its
// pixels; an emblem is 24 x 24.
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/file_error.h"
#include "files/formats/bitmap_decode.h"
#include "files/formats/bitmap_res.h"

namespace {
void Quiet(const std::string&) {}
const char* const kNames[4] = {"a.bmp", "_emblem.bmp", "a.tga", "a.jpg"};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetFileErrorHandler(Quiet);
    if (size < 1) return 0;
    const int kind = data[0] & 3;
    CBitmapRes bitmap;
    if (!bitmap.LoadFromBuffer(kNames[kind], data + 1, size - 1, kind == 1)) {
        if (bitmap.m_width != 0 || !bitmap.m_pixels.empty()) __builtin_trap();
        return 0;
    }
    if (!bitmap_decode::SizeAllowed(bitmap.m_width, bitmap.m_height)) __builtin_trap();
    if (bitmap.m_pixels.size() != size_t(bitmap.m_width) * size_t(bitmap.m_height)) __builtin_trap();
    if (kind == 1 && (bitmap.m_width != 24 || bitmap.m_height != 24)) __builtin_trap();
    if (bitmap.m_hasAlpha != (kind == 2)) __builtin_trap();
    return 0;
}
