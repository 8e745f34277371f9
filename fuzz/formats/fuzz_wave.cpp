// Wave reader with its decoders on arbitrary bytes: a load either fails
// with nothing kept or holds an image; a decoded image is always playable
// PCM, and the samples a playable header names lie inside the image.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "files/formats/wave_res.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CWave wave;
    const bool loaded = wave.LoadImage(std::vector<uint8_t>(data, data + size), "fuzz.wav");
    if (!loaded) {
        if (!wave.Data().empty()) __builtin_trap();
        return 0;
    }
    WaveHeader h;
    const bool playable = wave.PlayablePcm(&h);
    if (wave.IsDecoded() && !playable) __builtin_trap();
    if (playable && (h.dataOffset > wave.Data().size() || h.dataBytes > wave.Data().size() - h.dataOffset))
        __builtin_trap();
    return 0;
}
