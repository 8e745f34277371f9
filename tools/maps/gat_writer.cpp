/*
 * Builds the grid file in one pass, a 14-byte header and then 20 bytes per cell, so cell i starts
 * at byte 14 + 20 * i.
 */
#include "maps/gat_writer.h"

#include "maps/byte_writer.h"

namespace maps {

std::vector<uint8_t> WriteGat(const GatData& grid) {
    ByteWriter out;
    out.Bytes("LMAT", 4);
    out.U8(grid.major);
    out.U8(grid.minor);
    out.I32(grid.width);
    out.I32(grid.height);
    for (const GatCell& cell : grid.cells) {
        out.F32s(cell.heights, 4);
        out.I32(cell.type);
    }
    // Out() returns a reference, so without the move the whole buffer would be copied.
    return std::move(out.Out());
}

} // namespace maps
