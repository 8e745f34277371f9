#pragma once
// Small inputs for the drawing-target tests: a sprite and a motion made of
// given images and layers, and 16-bit textures filled with one texel.
#include "render/dc_motion.h"
#include "files/pixel_kind.h"
#include "render/texture.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

struct FakeImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rle;
};

class FakeSprite : public IDcSprite {
public:
    std::vector<FakeImage> images;
    std::vector<DcImageTexture> textures;  // by index, for either kind
    bool ImageTexture(int kind, int index, DcImageTexture& out) const override {
        (void)kind;
        if (index < 0 || index >= static_cast<int>(textures.size())) return false;
        out = textures[static_cast<size_t>(index)];
        return true;
    }
    bool PaletteImage(int index, DcPaletteImage& out) const override {
        if (index < 0 || index >= static_cast<int>(images.size())) return false;
        const FakeImage& i = images[static_cast<size_t>(index)];
        out = {i.width, i.height, i.rle.data(), i.rle.size()};
        return true;
    }
};

class FakeMotion : public IDcMotion {
public:
    std::vector<DcMotionLayer> layers;
    int LayerCount() const override { return static_cast<int>(layers.size()); }
    DcMotionLayer Layer(int index) const override { return layers[static_cast<size_t>(index)]; }
};

// An image of w x h pixels all of one palette index (not 0).
inline FakeImage SolidImage(int w, int h, uint8_t index) {
    return {w, h, std::vector<uint8_t>(static_cast<size_t>(std::max(w, 0)) * std::max(h, 0), index)};
}

// A texture of the kind whose every texel is the given word.
inline std::unique_ptr<CTexture> FilledTexture(int w, int h, int kind, uint16_t texel) {
    auto mem = std::make_unique<SurfaceMemory>(w, h, 2);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) std::memcpy(mem->Row(y) + x * 2, &texel, 2);
    return std::make_unique<CTexture>(w, h, kind, std::move(mem));
}

inline void SetTexel(CTexture& t, int x, int y, uint16_t texel) { std::memcpy(t.Memory()->Row(y) + x * 2, &texel, 2); }
