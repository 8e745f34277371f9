/*
 * Checks a ground file once and then decodes its records on request. Parse walks the sections in
 * file order and stores pointers into the bytes, which m_file holds after Load and m_image after
 * ReadFrom, so those bytes must stay put while the getters are used. Sizes and pointers are set
 * only when the whole file fits, and the getters answer an index out of range with an empty or
 * zeroed result.
 */
#include "files/formats/gnd_res.h"

#include <cstring>

#include "files/formats/field_cursor.h"

namespace {

constexpr int kTexels = 64;

// Value n of a packed block: 5 bits from bit 5n of the stream, counted from
// the top bit of the first byte; v unpacks to v x 8.
uint8_t PackedTexel(const uint8_t* block, int n) {
    // Two bytes are joined because a value can straddle them: n = 3 starts at bit 15 and takes the
    // last bit of byte 1 and four bits of byte 2. The last value, n = 63, ends in byte 39, so 0
    // replaces the byte after the block.
    const int bit = 5 * n;
    const unsigned pair = unsigned(block[bit / 8]) << 8 | (bit / 8 + 1 < 40 ? block[bit / 8 + 1] : 0);
    const unsigned value = (pair >> (11 - bit % 8)) & 31u;
    return uint8_t(value * 8);
}

// Copies the record out, since it may start at any byte offset and a cast pointer could be
// misaligned; T must be laid out exactly as stored.
template <class T> T ReadRecord(const uint8_t* p) {
    T out;
    FieldCursor in(p, sizeof(T));
    in.Bytes(&out, sizeof(T));
    return out;
}

} // namespace

CRes* CGndRes::Clone() { return new CGndRes; }

bool CGndRes::Load(const char* path) {
    if (!m_file.Open(path ? path : "")) return false;
    if (Parse(m_file.GetData(), m_file.GetSize())) return true;
    m_file.Close();
    return false;
}

void CGndRes::Reset() {
    m_textureNames = m_lightmaps = m_lightmapIndex = m_blocks = m_surfaces = m_cells = nullptr;
    m_width = m_height = m_textureCount = m_nameLength = m_lightmapCount = m_blockCount = m_surfaceCount = 0;
}

bool CGndRes::ReadFrom(std::vector<uint8_t> image) {
    m_image = std::move(image);
    if (Parse(m_image.data(), m_image.size())) return true;
    m_image.clear();
    return false;
}

bool CGndRes::Parse(const uint8_t* data, size_t size) {
    Reset();
    FieldCursor in(data, size);
    const uint8_t* magic = in.Take(4);
    if (!magic || std::memcmp(magic, "LMGN", 4) != 0) return false;
    m_isLoaded = true;
    if (!in.U8(m_major) || !in.U8(m_minor) || m_major != 1 || m_minor < 7) return false;

    uint32_t width = 0, height = 0, textures = 0, nameLength = 0, lightmaps = 0;
    float zoom = 0;
    if (!in.U32(width) || !in.U32(height) || !in.F32(zoom) || !in.U32(textures) || !in.U32(nameLength))
        return false;
    if (!in.Holds(textures, nameLength)) return false;
    // Names are read where they stand: a count of empty fields costs nothing.
    const uint8_t* names = in.Take(uint64_t(textures) * nameLength);

    // Lightmap width, height and cells per grid are not used.
    if (!in.U32(lightmaps) || !in.Skip(12)) return false;
    const uint8_t *plain = nullptr, *index = nullptr, *blocks = nullptr;
    uint32_t blockCount = 0;
    // Minor version 7 stores whole lightmaps; later ones store four block numbers for each
    // lightmap, followed by the shared packed blocks.
    if (m_minor == 7) {
        if (!in.Holds(lightmaps, kLightmapBytes)) return false;
        plain = in.Take(uint64_t(lightmaps) * kLightmapBytes);
    } else {
        if (!in.Holds(lightmaps, kIndexRecordBytes)) return false;
        index = in.Take(uint64_t(lightmaps) * kIndexRecordBytes);
        if (!in.U32(blockCount) || !in.Holds(blockCount, kPackedBlockBytes)) return false;
        blocks = in.Take(uint64_t(blockCount) * kPackedBlockBytes);
    }

    uint32_t surfaces = 0;
    if (!in.U32(surfaces) || !in.Holds(surfaces, kSurfaceBytes)) return false;
    const uint8_t* surfaceRecords = in.Take(uint64_t(surfaces) * kSurfaceBytes);
    // Two 32-bit factors cannot overflow 64 bits, and Holds divides instead of multiplying by the
    // record size.
    if (!in.Holds(uint64_t(width) * height, kCellBytes)) return false;

    m_width = width;
    m_height = height;
    m_zoom = zoom;
    m_textureCount = textures;
    m_textureNames = names;
    m_nameLength = nameLength;
    m_lightmapCount = lightmaps;
    m_lightmaps = plain;
    m_lightmapIndex = index;
    m_blocks = blocks;
    m_blockCount = blockCount;
    m_surfaceCount = surfaces;
    m_surfaces = surfaceRecords;
    m_cells = data + in.Position();
    return true;
}

void CGndRes::GetLightmap(int32_t index, uint8_t* out) const {
    std::memset(out, 0, kLightmapBytes);
    if (index < 0 || uint32_t(index) >= m_lightmapCount) return;
    if (m_lightmaps) {
        std::memcpy(out, m_lightmaps + size_t(index) * kLightmapBytes, kLightmapBytes);
        return;
    }
    if (!m_lightmapIndex) return;
    int32_t numbers[4];
    std::memcpy(numbers, m_lightmapIndex + size_t(index) * kIndexRecordBytes, sizeof numbers);
    // All four numbers are checked before a texel is written, so one bad number leaves the whole
    // lightmap zero.
    for (int32_t number : numbers)
        if (number < 0 || uint32_t(number) >= m_blockCount) return;
    const uint8_t* block[4];
    for (int k = 0; k < 4; ++k) block[k] = m_blocks + size_t(numbers[k]) * kPackedBlockBytes;
    // The 8 x 8 blocks are stored transposed.
    for (int q = 0; q < kTexels; ++q) {
        // Stored value q = 10 is row 1, column 2 and lands at p = 1 + 2 * 8 = 17, row 2, column 1;
        // its bytes from blocks 1 to 3 go to 64 + 51 = 115 up to 117.
        const int p = q / 8 + (q % 8) * 8;
        out[p] = PackedTexel(block[0], q);
        for (int c = 0; c < 3; ++c) out[kTexels + 3 * p + c] = PackedTexel(block[c + 1], q);
    }
}

CGndSurface CGndRes::GetSurface(int32_t index) const {
    if (index < 0 || uint32_t(index) >= m_surfaceCount) return {};
    return ReadRecord<CGndSurface>(m_surfaces + size_t(index) * kSurfaceBytes);
}

CGndCell CGndRes::GetCell(uint32_t column, uint32_t row) const {
    if (!m_cells || column >= m_width || row >= m_height) return {};
    return ReadRecord<CGndCell>(m_cells + (size_t(row) * m_width + column) * kCellBytes);
}

std::string_view CGndRes::GetTextureName(size_t index) const {
    if (!m_textureNames || index >= m_textureCount) return {};
    const uint8_t* field = m_textureNames + index * m_nameLength;
    // The view points into the file's bytes, and a name without a zero ends at the field's width.
    return {reinterpret_cast<const char*>(field), FieldCursor::TextLength(field, m_nameLength)};
}
