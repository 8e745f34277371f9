// Effect clip reader on arbitrary bytes: a loaded clip's names stay within
// their fields and its key frames within the file image.
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/file_error.h"
#include "files/formats/ezeffect_res.h"

namespace {
void Quiet(const std::string&) {}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetFileErrorHandler(Quiet);
    CEZeffectRes clip;
    if (!clip.ReadFrom(data, size, "fuzz.str")) {
        if (clip.m_layerCount != 0) __builtin_trap();
        return 0;
    }
    if (clip.m_layerCount < 0 || clip.m_layerCount > CEZeffectRes::kMaxLayers) __builtin_trap();
    volatile uint8_t sink = 0;
    for (const CEZeffectRes::Layer& layer : clip.m_layers) {
        if (layer.textureCount > CEZeffectRes::kMaxTextures) __builtin_trap();
        for (std::string_view name : layer.names) {
            if (name.size() > CEZeffectRes::kNameField) __builtin_trap();
            for (char c : name) sink = sink + uint8_t(c);
        }
        for (int32_t i = 0; i < layer.keyFrameCount; ++i)
            sink = sink + layer.keyFrames[size_t(i) * CEZeffectRes::kKeyFrameSize + CEZeffectRes::kKeyFrameSize - 1];
    }
    return 0;
}
