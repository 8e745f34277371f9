// Palette reader on arbitrary bytes: it loads exactly when there are 1024
// bytes or more, and then holds the first 1024 as read.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "files/formats/pal_res.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CPaletteRes pal;
    const bool loaded = pal.ReadFrom(data, size);
    if (loaded != (size >= CPaletteRes::kFileSize)) __builtin_trap();
    if (loaded && std::memcmp(pal.m_rawPalette, data, CPaletteRes::kFileSize) != 0) __builtin_trap();
    for (uint32_t word : pal.m_palette)
        if (word > 0xFFFF) __builtin_trap();
    return 0;
}
