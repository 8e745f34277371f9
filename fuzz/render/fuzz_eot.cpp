// The Embedded OpenType reader on arbitrary bytes.
#include "render/text/eot_reader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EotFont font;
    if (ReadEot(data, size, font) == EotStatus::kOk && font.fontData.size() > size) __builtin_trap();
    return 0;
}
