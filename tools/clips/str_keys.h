#pragma once
// Key frames of effect clips by their fields, and the hostile clips the
// player must survive: more layers than the reader keeps, a layer without
// keys, a layer without images, ping-pong frames over one image, a
// stopping frame over no image, and a layer of a single key.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "clips/str_writer.h"

namespace clips {

// One key frame: the frame it starts on, its type (0 sets the layer's
// values, any other adds them every frame), then the layer's values.
struct StrKey {
    int32_t frame = 0;
    int32_t type = 0;
    float x = 320, y = 240;
    std::array<float, 8> uv = {0, 0, 1, 1, 0, 0, 0, 0};
    std::array<float, 4> cx = {-16, 16, 16, -16};
    std::array<float, 4> cy = {-16, -16, 16, 16};
    float aniFrame = 0;
    int32_t aniType = 0;
    float aniDelta = 0;
    float angle = 0;
    float red = 255, green = 255, blue = 255, alpha = 255;
    int32_t srcBlend = 5, destBlend = 2;  // source alpha, one
    int32_t stagePreset = 0;
};

std::array<uint8_t, 124> KeyBytes(const StrKey& key);

// An adding key: every value 0 but the frame and the type.
StrKey AddingKey(int32_t frame);

// A layer of the given images and keys.
StrLayer MakeLayer(std::vector<std::string> images, const std::vector<StrKey>& keys);

// The hostile clips by name.
std::vector<std::pair<std::string, StrFile>> HostileClips();

} // namespace clips
