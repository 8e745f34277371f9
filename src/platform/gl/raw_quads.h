#pragma once
// A reference drawer for benchmarks: draws one prepared vertex buffer of
// screen-space triangles with one texture and the plainest shader into a
// target of the window's size, with nothing in between. It measures what
// the device costs on top of the bare driver.
#include "platform/gl/gpu.h"

#include <memory>
#include <vector>

namespace platform {

class Window;

class RawQuads {
public:
    virtual ~RawQuads() = default;
    // Clears the target and draws every triangle.
    virtual void Draw() = 0;
    virtual void Finish() = 0;
    // Reads the target like Gpu::ReadPixels.
    virtual bool ReadPixels(int x, int y, int w, int h, uint32_t* out, int pitch) = 0;
};

// triangles: a triangle list; texels: ARGB, width x height.
std::unique_ptr<RawQuads> CreateRawQuads(Window& window, const std::vector<ScreenVertex>& triangles,
                                         const std::vector<uint32_t>& texels, int width, int height);

} // namespace platform
