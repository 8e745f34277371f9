#pragma once
// A bare OpenGL quad drawer for benchmarks: the calls an application makes
// when it draws screen-space quads by hand, with nothing in between. The
// caller decides everything else (which quads, in which order, with which
// pass), so a benchmark can set the device's cost against the same frame
// drawn by hand.
#include "platform/gl/gpu.h"

#include <memory>
#include <vector>

namespace platform {

class Window;

class RawQuads {
public:
    // How a run of quads is drawn. Blending is source alpha over the target;
    // texels whose alpha (times the diffuse alpha) is below alphaRef / 255
    // are dropped.
    struct Pass {
        bool depthTest = true, depthWrite = true, blend = false;
        uint8_t alphaRef = 0;
    };

    virtual ~RawQuads() = default;
    // A linear-filtered texture of ARGB texels, width x height; its number.
    virtual int AddTexture(const std::vector<uint32_t>& texels, int width, int height) = 0;
    // Clears colour and depth of the target.
    virtual void Clear() = 0;
    // Sends this frame's quads: four vertices each, top left, top right,
    // bottom left, bottom right. Quads are numbered in this order.
    virtual void StreamQuads(const std::vector<ScreenVertex>& vertices) = 0;
    virtual void SetPass(const Pass& pass) = 0;
    // Draws `count` streamed quads from `first` with one texture.
    virtual void DrawQuads(int texture, int first, int count) = 0;
    virtual void Finish() = 0;
    // Reads the target like Gpu::ReadPixels.
    virtual bool ReadPixels(int x, int y, int w, int h, uint32_t* out, int pitch) = 0;
};

// A drawer into a target of the window's size; nullptr without a GL context.
std::unique_ptr<RawQuads> CreateRawQuads(Window& window);

} // namespace platform
