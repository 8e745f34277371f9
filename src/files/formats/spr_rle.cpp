// The zero-run encoding of palette images and the halving of index images.
#include "files/formats/spr_res.h"

#include <algorithm>

namespace {

size_t PixelCount(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    return static_cast<size_t>(width) * static_cast<size_t>(height);
}

} // namespace

std::vector<uint8_t> CSprRes::DecodeRle(const uint8_t* data, size_t size, int width, int height) {
    const size_t total = PixelCount(width, height);
    std::vector<uint8_t> out(total, 0);
    size_t in = 0, at = 0;
    while (at < total && in < size) {
        const uint8_t b = data[in++];
        if (b != 0) {
            out[at++] = b;
            continue;
        }
        // A zero and its count n: n transparent pixels, one when n is 0.
        // The buffer starts transparent, so a run only moves the position.
        size_t run = 1;
        if (in < size) {
            const uint8_t n = data[in++];
            if (n > 1) run = n;
        }
        at += std::min(run, total - at);
    }
    return out;
}

std::vector<uint8_t> CSprRes::EncodeRle(const uint8_t* pixels, int width, int height) {
    const size_t total = PixelCount(width, height);
    std::vector<uint8_t> out;
    out.reserve(total);
    bool inRun = false;
    uint8_t run = 0;
    for (size_t i = 0; i < total; ++i) {
        const uint8_t p = pixels[i];
        if (p == 0) {
            if (!inRun) {
                out.push_back(0);
                inRun = true;
                run = 1;
            } else if (++run == 255) {
                out.push_back(run);
                inRun = false;
            }
            continue;
        }
        if (inRun) {
            out.push_back(run);
            inRun = false;
        }
        out.push_back(p);
    }
    if (inRun) out.push_back(run);
    return out;
}

std::vector<uint8_t> CSprRes::Downsample(const uint8_t* pixels, int width, int height, bool halfWidth,
                                         bool halfHeight) {
    if (width <= 0 || height <= 0) return {};
    const int stepX = halfWidth ? 2 : 1, stepY = halfHeight ? 2 : 1;
    const int outW = width / stepX, outH = height / stepY;
    std::vector<uint8_t> out(PixelCount(outW, outH));
    for (int y = 0; y < outH; ++y) {
        const uint8_t* row = pixels + static_cast<size_t>(y) * stepY * static_cast<size_t>(width);
        for (int x = 0; x < outW; ++x) out[static_cast<size_t>(y) * outW + x] = row[static_cast<size_t>(x) * stepX];
    }
    return out;
}
