/*
 * Holds one picture as plain pixels and chooses its decoder by the extension of the name. Load
 * passes a file's bytes to LoadFromBuffer, which empties the object first and fills it only when
 * decoding succeeds. GetColor and MakeTintedCopy then work on those pixels, or on the white ones
 * from Create.
 */
#include "files/formats/bitmap_res.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <strings.h>

#include "files/file.h"
#include "files/file_error.h"
#include "files/formats/bitmap_decode.h"

// The clone starts empty; no pixels are copied.
CRes* CBitmapRes::Clone() { return new CBitmapRes; }

bool CBitmapRes::Load(const char* path) {
    CFile file;
    if (!path || !file.Open(path)) return false;
    return LoadFromBuffer(path, file.GetData(), file.GetSize(), false);
}

void CBitmapRes::Reset() {
    // clear() alone would keep the capacity, so shrink_to_fit asks for the memory back.
    m_pixels.clear();
    m_pixels.shrink_to_fit();
    m_tinted.clear();
    m_tinted.shrink_to_fit();
    m_width = 0;
    m_height = 0;
    m_hasAlpha = false;
}

bool CBitmapRes::LoadFromBuffer(const char* name, const uint8_t* data, size_t size, bool emblem) {
    Reset();
    // The last dot counts, so "a.b.TGA" is decoded as TGA.
    const char* dot = name ? std::strrchr(name, '.') : nullptr;
    if (!dot) return false;
    DecodedPixels decoded;
    bool ok = false;
    if (strcasecmp(dot, ".bmp") == 0) {
        ok = bitmap_decode::DecodeBmp(data, size, emblem, decoded);
    } else if (strcasecmp(dot, ".tga") == 0) {
        ok = bitmap_decode::DecodeTga(data, size, decoded);
    } else if (strcasecmp(dot, ".jpg") == 0) {
        ok = bitmap_decode::DecodeJpeg(data, size, decoded);
    } else {
        ShowFileError("Unsupport fileformat!");
        return false;
    }
    if (!ok) return false;
    m_width = decoded.width;
    m_height = decoded.height;
    m_hasAlpha = decoded.hasAlpha;
    m_pixels = std::move(decoded.pixels);
    return true;
}

uint32_t CBitmapRes::GetColor(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || m_pixels.empty()) return kOutside;
    return m_pixels[size_t(y) * size_t(m_width) + size_t(x)];
}

void CBitmapRes::Create(int32_t width, int32_t height) {
    Reset();
    // A size over the pixel cap also leaves the picture empty.
    if (!bitmap_decode::SizeAllowed(width, height)) return;
    m_width = width;
    m_height = height;
    m_pixels.assign(size_t(width) * size_t(height), 0xFFFFFFFFu);
}

bool CBitmapRes::MakeTintedCopy(int kind) {
    // To change the tint, call FreeTintedCopy first.
    if (m_pixels.empty() || !m_tinted.empty()) return false;
    m_tinted.resize(m_pixels.size());
    for (size_t i = 0; i < m_pixels.size(); ++i) {
        const uint32_t pixel = m_pixels[i];
        const uint32_t r = pixel >> 16 & 0xFF, g = pixel >> 8 & 0xFF, b = pixel & 0xFF;
        // Alpha is not compared, so magenta of any opacity is kept.
        if (r == 255 && g == 0 && b == 255) {
            m_tinted[i] = pixel;
            continue;
        }
        // The floor of 100 lifts dark pixels: (30, 60, 90) averages 60, becomes grey 100, and with
        // kind 1 ends as (200, 100, 100).
        const uint32_t grey = std::max<uint32_t>((r + g + b) / 3, 100);
        uint32_t tr = grey, tg = grey, tb = grey;
        if (kind == 1) tr = 200;
        if (kind == 2) tg = 200;
        if (kind == 3) tb = 200;
        m_tinted[i] = (pixel & 0xFF000000u) | tr << 16 | tg << 8 | tb;
    }
    return true;
}
