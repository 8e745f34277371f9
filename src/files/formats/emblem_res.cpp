#include "files/formats/emblem_res.h"

#include <algorithm>
#include <vector>

#include <zlib.h>

#include "files/file.h"

bool CEmblemRes::Load(const char* path) {
    CFile file;
    if (!path || !file.Open(path)) return false;
    return ReadFrom(file.GetData(), file.GetSize());
}

bool CEmblemRes::ReadFrom(const uint8_t* data, size_t size) {
    m_bitmap.Reset();
    if (size > kMaxBytes || (!data && size > 0)) return false;
    std::vector<uint8_t> picture(kMaxBytes);
    uLongf length = kMaxBytes;
    // A stream that does not end within the buffer, or fills it exactly,
    // is no emblem.
    const bool unpacked = uncompress(picture.data(), &length, data, static_cast<uLong>(size)) == Z_OK &&
                          length < kMaxBytes;
    if (!unpacked || !m_bitmap.LoadFromBuffer("_emblem.bmp", picture.data(), length, true)) {
        m_bitmap.Create(kSide, kSide);
        return true;
    }
    m_bitmap.m_width = std::min(m_bitmap.m_width, kSide);
    m_bitmap.m_height = std::min(m_bitmap.m_height, kSide);
    return true;
}
