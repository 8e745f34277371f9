/*
 * Packs bytes into one zlib stream, allocating the worst-case size before trimming; a failed
 * compression gives an empty vector.
 */
#include "bitmaps/emblem_writer.h"

#include <zlib.h>

namespace bitmaps {

std::vector<uint8_t> WriteEbm(const std::vector<uint8_t>& picture) {
    uLongf length = compressBound(static_cast<uLong>(picture.size()));
    std::vector<uint8_t> out(length);
    if (compress(out.data(), &length, picture.data(), static_cast<uLong>(picture.size())) != Z_OK) return {};
    out.resize(length);
    return out;
}

} // namespace bitmaps
