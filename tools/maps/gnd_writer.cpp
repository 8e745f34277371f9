/*
 * Packs lightmaps and writes ground files in memory. For versions with packed lightmaps,
 * AddPackedLightmap has to run before WriteGnd, since it fills the record and block lists that
 * WriteGnd writes out. The plain versions take their lightmaps from a separate list and ignore
 * those two. Surfaces name a lightmap by number, which is what AddPackedLightmap returns.
 */
#include "maps/gnd_writer.h"

#include "maps/byte_writer.h"

namespace maps {
namespace {

void AppendPacked(ByteWriter& out, const PackedBlock& block) {
    // 64 five-bit values as one bit stream, most significant bit first.
    uint8_t bytes[40] = {};
    for (int n = 0; n < 64; ++n)
        for (int b = 0; b < 5; ++b)
            if ((block[size_t(n)] >> (4 - b)) & 1) {
                // Value 1 covers bits 5 to 9: its top bit gets the mask 0x80 >> 5 = 0x04 in byte
                // 0, and its last two bits fall into byte 1. In total 64 * 5 = 320 bits fill the
                // 40 bytes exactly.
                const int bit = 5 * n + b;
                bytes[bit / 8] = uint8_t(bytes[bit / 8] | 0x80 >> (bit % 8));
            }
    out.Bytes(bytes, sizeof bytes);
}

} // namespace

uint16_t AddPackedLightmap(GndData& ground, const Lightmap& lightmap) {
    std::array<int32_t, 4> record{};
    for (int k = 0; k < 4; ++k) {
        PackedBlock block{};
        // Blocks are stored transposed: block texel q is lightmap texel p.
        for (int q = 0; q < 64; ++q) {
            const int p = q / 8 + (q % 8) * 8;
            // Block 0 takes the intensities and blocks 1 to 3 one colour channel each. For k = 2
            // and q = 1, p is 8 and the source index is 64 + 24 + 1 = 89, a green value.
            const uint8_t value = k == 0 ? lightmap[size_t(p)] : lightmap[size_t(64 + 3 * p + k - 1)];
            block[size_t(q)] = uint8_t(value >> 3);
        }
        // Taken before the push, so it is the number the new block is about to get.
        record[size_t(k)] = int32_t(ground.blocks.size());
        ground.blocks.push_back(block);
    }
    ground.lightmapIndex.push_back(record);
    return uint16_t(ground.lightmapIndex.size() - 1);
}

std::vector<uint8_t> WriteGnd(const GndData& ground) {
    ByteWriter out;
    out.Bytes("LMGN", 4);
    out.U8(ground.major);
    out.U8(ground.minor);
    out.U32(ground.width);
    out.U32(ground.height);
    out.F32(ground.zoom);
    out.U32(uint32_t(ground.textures.size()));
    out.U32(ground.nameLength);
    for (const std::string& name : ground.textures) out.Text(name, ground.nameLength);
    // Decides which lightmap list is used; the count and the data below must come from the same
    // one.
    const bool plain = ground.major == 1 && ground.minor <= 7;
    out.U32(uint32_t(plain ? ground.lightmaps.size() : ground.lightmapIndex.size()));
    out.U32(8);  // lightmap width, height and cells per grid
    out.U32(8);
    out.U32(1);
    if (plain) {
        for (const Lightmap& lightmap : ground.lightmaps) out.Bytes(lightmap.data(), lightmap.size());
    } else {
        for (const auto& record : ground.lightmapIndex)
            for (int32_t number : record) out.I32(number);
        out.U32(uint32_t(ground.blocks.size()));
        for (const PackedBlock& block : ground.blocks) AppendPacked(out, block);
    }
    out.U32(uint32_t(ground.surfaces.size()));
    for (const GndSurface& s : ground.surfaces) {
        out.F32s(s.uv, 8);
        out.U16(s.textureIndex);
        out.U16(s.lightmapIndex);
        out.Bytes(s.colour, 4);
    }
    for (const GndCell& cell : ground.cells) {
        out.F32s(cell.heights, 4);
        for (int32_t s : cell.surfaces) out.I32(s);
    }
    return std::move(out.Out());
}

} // namespace maps
