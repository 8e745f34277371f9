// Image-layer reader on arbitrary bytes: the counts agree with the lists,
// and every query answers within them.
#include <cstddef>
#include <cstdint>

#include "files/formats/imf_res.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CImfRes imf;
    if (!imf.ReadFrom(data, size)) {
        if (!imf.m_layers.empty()) __builtin_trap();
        return 0;
    }
    if (imf.m_layers.size() > size_t(CImfRes::kMaxLayers)) __builtin_trap();
    for (int32_t l = -1; l <= int32_t(imf.m_layers.size()); ++l)
        for (int32_t a = -1; a < 4; ++a)
            for (int32_t m = -1; m < 4; ++m) {
                imf.GetOffset(l, a, m);
                const int32_t layer = imf.GetLayerByPriority(l, a, m);
                if (layer < -1 || layer >= int32_t(imf.m_layers.size())) __builtin_trap();
            }
    return 0;
}
