/*
 * Flattens the nested layer, action and motion lists into one little-endian stream, with a count
 * before each list of actions or motions.
 */
#include "clips/imf_writer.h"
#include "clips/put_le.h"

#include <cstring>

namespace clips {

std::vector<uint8_t> WriteImf(const ImfFile& file) {
    std::vector<uint8_t> out;
    // The bits are copied, not the value converted: 1.1f goes out as 0x3F8CCCCD.
    uint32_t version = 0;
    std::memcpy(&version, &file.version, 4);
    Put32(out, version);
    Put32(out, file.checksum);
    // Three layers give 2; no layers give -1, stored as 0xFFFFFFFF.
    Put32(out, uint32_t(int32_t(file.layers.size()) - 1));
    for (const auto& actions : file.layers) {
        Put32(out, uint32_t(actions.size()));
        for (const auto& motions : actions) {
            Put32(out, uint32_t(motions.size()));
            for (const ImfMotion& m : motions) {
                Put32(out, uint32_t(m.priority));
                Put32(out, uint32_t(m.x));
                Put32(out, uint32_t(m.y));
            }
        }
    }
    return out;
}

} // namespace clips
