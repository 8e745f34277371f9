#pragma once
// Pictures ("bmp", "tga" and "jpg" files in "texture\"): decoded into plain
// 0xAARRGGBB pixels. The texture cache makes textures of them; interface
// code reads single pixels and tinted copies. Emblems decode from memory.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "files/res.h"

class CBitmapRes : public CRes {
public:
    // GetColor's answer outside the picture.
    static constexpr uint32_t kOutside = 0x00FF0000u;

    CRes* Clone() override;
    // Reads the whole file and decodes it by its extension.
    bool Load(const char* path) override;
    // Frees both pixel arrays; width and height become 0.
    void Reset() override;

    // Decodes `data` by the extension of `name` (".bmp", ".tga" or ".jpg",
    // any case). Another extension shows "Unsupport fileformat!"; a name
    // without a dot fails quietly. `emblem` takes only a 24-bit 24 × 24 BMP.
    // On failure the picture is empty.
    virtual bool LoadFromBuffer(const char* name, const uint8_t* data, size_t size, bool emblem);

    // The pixel at (x, y), or kOutside.
    uint32_t GetColor(int32_t x, int32_t y) const;
    // A new opaque white picture of that size (nothing for sizes below 1).
    void Create(int32_t width, int32_t height);
    // A grey copy of the picture, tinted red (kind 1), green (2), blue (3) or
    // left grey (any other); magenta pixels stay as they are. False when
    // there are no pixels or a copy exists.
    bool MakeTintedCopy(int kind);
    void FreeTintedCopy() { m_tinted.clear(); }

    bool m_hasAlpha = false;  // set by the TGA decoder
    int32_t m_width = 0;
    int32_t m_height = 0;
    std::vector<uint32_t> m_pixels;  // m_width × m_height, row 0 at the top
    std::vector<uint32_t> m_tinted;  // empty until MakeTintedCopy
};
