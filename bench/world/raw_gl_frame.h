#pragma once
// A captured world frame drawn by hand with plain OpenGL calls: the frame's
// triangles uploaded every time, then one draw per run of the same texture
// and state, then glFinish. Lives in the benchmark only.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "frame_capture.h"

namespace platform {
class Window;
}

namespace worldbench {

class RawGlFrame {
public:
    virtual ~RawGlFrame() = default;
    // Uploads the triangles, draws every run into the target, waits.
    virtual void Draw() = 0;
    // Reads the target (top row first, 0xAARRGGBB) for comparisons.
    virtual void ReadPixels(std::vector<uint32_t>& out) = 0;
};

// Null (with `error`) when the window has no GL context or the frame uses
// a state this drawer does not know.
std::unique_ptr<RawGlFrame> CreateRawGlFrame(platform::Window& window, const CapturedFrame& frame,
                                             std::string* error);

// A captured frame replayed by hand once and checked against the picture
// the client drew.
struct CheckedReplay {
    std::unique_ptr<RawGlFrame> raw;  // null when it could not be made
    std::vector<uint32_t> drawn;      // the client's picture, top row first
    size_t differingPixels = 0;       // of the replay against it
};

// The frame `gpu` captured (listed on stderr when QV_BENCH_DESCRIBE is
// set): the client's picture of it read from the target, then the frame
// drawn by hand on the window's context and compared. `error` says why
// when there is no replay.
CheckedReplay ReplayCapturedFrame(CapturingGpu& gpu, platform::Window& window, int width, int height,
                                  std::string* error);

// Pixels (0xAARRGGBB) of two pictures of one size whose colour channels lie
// further apart than filtering differences; every pixel when the sizes
// differ.
size_t CountDifferingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b);

// The frame's distinct states and how many triangles each draws.
void DescribeFrame(const CapturedFrame& frame, FILE* out);

} // namespace worldbench
