// Entry scrambler: every mode on arbitrary bytes, and the writer's inverse
// steps must give the bytes back.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "archive/pak_encoder.h"
#include "files/pak_scrambler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const unsigned digits = 1 + data[0] % 12;
    ++data;
    --size;
    // Both buffers hold the length rounded up to whole blocks.
    const size_t padded = CPakScrambler::RoundUp8(size);
    std::vector<uint8_t> src(padded, 0), dst(padded, 0), back(padded, 0);
    if (size) std::memcpy(src.data(), data, size);

    size_t n = 0;
    CPakScrambler::DecodeFull(src.data(), size, dst.data(), &n, digits);
    back = dst;
    archive::EncodeFull(back.data(), padded, digits);
    if (back != src) __builtin_trap();

    CPakScrambler::DecodeHead(src.data(), padded, dst.data(), &n);
    back = dst;
    archive::EncodeHead(back.data(), padded);
    if (back != src) __builtin_trap();

    SwapNibbles(dst.data(), dst.size());
    SwapNibbles(dst.data(), dst.size());
    return 0;
}
