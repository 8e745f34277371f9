#include "files/formats/pal_res.h"

#include <cstring>
#include <string>

#include "files/file.h"
#include "files/file_error.h"

void ConvertPalette555(uint32_t* out, const uint8_t* palette, int count) {
    for (int i = 0; i < count; ++i) {
        const uint8_t r = palette[i * 4], g = palette[i * 4 + 1], b = palette[i * 4 + 2];
        if (r >= 254 && g <= 3 && b >= 254)
            out[i] = 0x0421;
        else
            out[i] = 0x8000u | static_cast<uint32_t>(r >> 3) << 10 | static_cast<uint32_t>(g >> 3) << 5 |
                     static_cast<uint32_t>(b >> 3);
    }
}

CRes* CPaletteRes::Clone() { return new CPaletteRes; }

bool CPaletteRes::Load(const char* path) {
    CFile file;
    if (!file.Open(path ? path : "")) {
        ShowFileError(std::string("CPaletteRes :: Cannot find File : ") + (path ? path : ""));
        return false;
    }
    // A short file used to load as an all-black palette; it is refused, and
    // the resource manager reports it like any file that cannot be loaded.
    return ReadFrom(file.GetData(), file.GetSize());
}

bool CPaletteRes::ReadFrom(const uint8_t* bytes, size_t size) {
    if (!bytes || size < kFileSize) return false;
    std::memcpy(m_rawPalette, bytes, kFileSize);
    ConvertPalette555(m_palette, m_rawPalette, kColours);
    return true;
}
