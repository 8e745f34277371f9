/*
 * Lays out an effect clip front to back in one growing buffer, with counts ahead of the records
 * they count. A layer of one texture and two keys takes 4 + 128 + 4 + 248 = 384 bytes.
 */
#include "clips/str_writer.h"
#include "clips/put_le.h"

#include <algorithm>

namespace clips {

std::vector<uint8_t> WriteStr(const StrFile& file) {
    std::vector<uint8_t> out = {'S', 'T', 'R', 'M'};
    Put32(out, file.version);
    Put32(out, file.valueA);
    Put32(out, file.valueB);
    Put32(out, uint32_t(file.layers.size()));
    out.resize(out.size() + 16, 0);
    for (const StrLayer& layer : file.layers) {
        Put32(out, uint32_t(layer.textures.size()));
        for (const std::string& name : layer.textures) {
            const size_t at = out.size();
            out.resize(at + 128, 0);
            // The field is zeroed first and at most 127 bytes are copied, so a zero ends even the
            // longest name.
            std::copy_n(name.begin(), std::min<size_t>(name.size(), 127), out.begin() + long(at));
        }
        Put32(out, uint32_t(layer.keyFrames.size()));
        for (const auto& frame : layer.keyFrames) out.insert(out.end(), frame.begin(), frame.end());
    }
    return out;
}

} // namespace clips
