#pragma once
// Effect clip files: a 36-byte header (magic, version, two header values,
// layer count, 16 reserved bytes), then per layer its texture names in
// 128-byte fields and its 124-byte key frames.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace clips {

struct StrLayer {
    std::vector<std::string> textures;  // each cut to 127 bytes and zero-ended
    std::vector<std::array<uint8_t, 124>> keyFrames;
};

struct StrFile {
    uint32_t version = 148;
    uint32_t valueA = 30;
    uint32_t valueB = 60;
    std::vector<StrLayer> layers;
};

std::vector<uint8_t> WriteStr(const StrFile& file);

} // namespace clips
