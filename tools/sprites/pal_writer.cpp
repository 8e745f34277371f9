/*
 * Copies colours into a zeroed table of fixed size, so a short or empty list still gives a full
 * palette.
 */
#include "sprites/pal_writer.h"

#include <algorithm>

namespace sprites {

std::vector<uint8_t> WritePal(const std::vector<PalColour>& colours) {
    std::vector<uint8_t> out(256 * 4, 0);
    // 300 colours are cut to 256.
    const size_t count = std::min<size_t>(colours.size(), 256);
    for (size_t i = 0; i < count; ++i) {
        const PalColour& c = colours[i];
        out[i * 4] = c.red;
        out[i * 4 + 1] = c.green;
        out[i * 4 + 2] = c.blue;
        out[i * 4 + 3] = c.reserved;
    }
    return out;
}

} // namespace sprites
