// The music file opener on arbitrary bytes: a file it accepts gives 16-bit
// frames of one or two channels at a positive rate, plays each of its two
// passes to the end and then stays ended.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "files/formats/music_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<platform::PcmSource> music = OpenMusic(std::make_unique<MemoryBytes>(data, size), 2);
    if (!music) return 0;
    if (music->Rate() <= 0 || (music->Channels() != 1 && music->Channels() != 2)) __builtin_trap();
    std::vector<int16_t> frames(1024 * 2);
    size_t total = 0;
    while (size_t n = music->Read(frames.data(), 1024)) {
        if (n > 1024) __builtin_trap();
        total += n;
        if (total > (size_t(1) << 26)) break;  // a long file: enough of it
    }
    if (music->Read(frames.data(), 1024) != 0 && total <= (size_t(1) << 26)) __builtin_trap();
    return 0;
}
