#pragma once
// Writes a short movie: MPEG-4 video in an AVI file, one picture per frame,
// with a sound track of a 440 Hz tone (16-bit PCM) when asked.
#include <cstdint>
#include <functional>
#include <string>

namespace tools {

struct MovieParams {
    int width = 64, height = 48;  // even sizes
    int frames = 10;
    int framesPerSecond = 25;
    int soundRate = 0;  // 0: no sound track
    int soundChannels = 1;
};

// `pixel(frame, x, y)` gives each pixel as 0xRRGGBB. False when the file
// cannot be written.
bool WriteMovie(const std::string& path, const MovieParams& params,
                const std::function<uint32_t(int frame, int x, int y)>& pixel);

} // namespace tools
