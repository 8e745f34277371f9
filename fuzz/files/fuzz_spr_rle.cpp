// The zero-run decoder, halving and encoder on arbitrary sizes and data: the
// decoder fills exactly width x height, and what the encoder writes decodes
// back to the same pixels.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "files/formats/spr_res.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5) return 0;
    // Signed sizes, so negative ones are tried too.
    const int width = int16_t(data[0] | data[1] << 8), height = int16_t(data[2] | data[3] << 8);
    const bool halfW = data[4] & 1, halfH = data[4] & 2;
    data += 5;
    size -= 5;
    const size_t area = width > 0 && height > 0 ? size_t(width) * size_t(height) : 0;
    // Sprite images are small; a larger area takes the same paths, only slower.
    if (area > (1u << 16)) return 0;
    const std::vector<uint8_t> pixels = CSprRes::DecodeRle(data, size, width, height);
    if (pixels.size() != area) __builtin_trap();
    const std::vector<uint8_t> small = CSprRes::Downsample(pixels.data(), width, height, halfW, halfH);
    const int w = width <= 0 ? 0 : halfW ? width / 2 : width;
    const int h = height <= 0 ? 0 : halfH ? height / 2 : height;
    if (small.size() != (w > 0 && h > 0 ? size_t(w) * size_t(h) : 0)) __builtin_trap();
    const std::vector<uint8_t> encoded = CSprRes::EncodeRle(small.data(), w, h);
    if (encoded.size() > 2 * small.size()) __builtin_trap();
    if (CSprRes::DecodeRle(encoded.data(), encoded.size(), w, h) != small) __builtin_trap();
    return 0;
}
