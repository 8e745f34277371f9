#include "files/formats/pal_res.h"

#include <cstring>
#include <string>

#include "files/file.h"
#include "files/file_error.h"
#include "render/device.h"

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
