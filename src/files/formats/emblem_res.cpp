#include "files/formats/emblem_res.h"

#include <algorithm>
#include <vector>

#include <zlib.h>

#include "files/file.h"

namespace {

// Far above any picture of 24 x 24 pixels; keeps the length within zlib's.
constexpr size_t kMaxPackSource = size_t(1) << 20;

} // namespace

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

std::vector<uint8_t> PackEmblemFile(const uint8_t* data, size_t size, size_t maxBytes) {
    if (!data || size == 0 || size > kMaxPackSource) return {};
    uLongf length = compressBound(static_cast<uLong>(size));
    std::vector<uint8_t> packed(length);
    if (compress(packed.data(), &length, data, static_cast<uLong>(size)) != Z_OK || length > maxBytes) return {};
    packed.resize(length);
    return packed;
}
