#pragma once
// The 256-colour palettes that recolour indexed sprites ("pal" files in
// "palette\"). A palette file is 256 entries of red, green, blue and one
// unused byte; the palette keeps those bytes and the same colours as the
// 16-bit display words sprites are drawn with.
#include <cstddef>
#include <cstdint>

#include "files/res.h"

// Palette entries (red, green, blue, unused bytes) into A1R5G5B5 words in the
// low half; near-magenta entries become the transparent 0x0421.
void ConvertPalette555(uint32_t* out, const uint8_t* palette, int count);

class CPaletteRes : public CRes {
public:
    static constexpr int kColours = 256;
    static constexpr size_t kFileSize = kColours * 4;

    CRes* Clone() override;
    // Reads the first 1024 bytes of the file. A file that cannot be opened or
    // holds fewer bytes fails and leaves both tables as they were.
    bool Load(const char* path) override;
    // The tables live inside the object: nothing to free.
    void Reset() override {}

    // Fills both tables from the first 1024 bytes of `bytes`; false (tables
    // untouched) when there are fewer.
    bool ReadFrom(const uint8_t* bytes, size_t size);

    // The entries as read, and the same colours converted for drawing (the
    // near-magenta entries become the transparent word). Read directly by
    // the sprite drawing code.
    uint8_t m_rawPalette[kFileSize] = {};
    uint32_t m_palette[kColours] = {};
};
