// Emblem reader on arbitrary bytes: up to 8,192 bytes it always gives a
// 24 x 24 picture; longer files fail.
#include <cstddef>
#include <cstdint>

#include "files/formats/emblem_res.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CEmblemRes emblem;
    const bool loaded = emblem.ReadFrom(data, size);
    if (loaded != (size <= CEmblemRes::kMaxBytes)) __builtin_trap();
    if (loaded && (emblem.m_bitmap.m_width != 24 || emblem.m_bitmap.m_height != 24 ||
                   emblem.m_bitmap.m_pixels.size() != 24 * 24))
        __builtin_trap();
    return 0;
}
