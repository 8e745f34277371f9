#pragma once
// What the motion blitter reads of a sprite and of an action's motion. The
// sprite and action readers implement these; the blitter itself only decodes
// zero-run palette images into 32-bit pixels.
#include <cstddef>
#include <cstdint>

class CTexture;

// A zero-run encoded palette image: width x height indices, where index 0 is
// transparent and is followed by a count of transparent pixels (0 counts as 1).
struct DcPaletteImage {
    int width = 0, height = 0;
    const uint8_t* rle = nullptr;
    size_t rleSize = 0;
};

// One layer of a motion as the blitter needs it.
struct DcMotionLayer {
    int imageIndex = -1;  // -1: no image
    int imageKind = 0;    // 0 palette, 1 true colour
    uint32_t flags = 0;   // non-zero: mirrored
    // Used by the scaled drawing only.
    float x = 0, y = 0;   // offset from the motion's origin
    float scaleX = 1, scaleY = 1;
    uint32_t color = 0xFFFFFFFF;  // ARGB tint
};

// Where an image of a sprite is held as texels: its texture (a palette
// image's place in a sprite atlas, or a true-colour image's own texture),
// the image's size, and its top-left corner as texture coordinates of a
// 256-texel page.
struct DcImageTexture {
    CTexture* texture = nullptr;
    int width = 0, height = 0;
    float u = 0, v = 0;
};

class IDcSprite {
public:
    virtual ~IDcSprite() = default;
    // The palette image of that index; false when there is none.
    virtual bool PaletteImage(int index, DcPaletteImage& out) const = 0;
    // The texture of the image of that kind and index, through the sprite's
    // own palette; false when there is none.
    virtual bool ImageTexture(int kind, int index, DcImageTexture& out) const = 0;
};

class IDcMotion {
public:
    virtual ~IDcMotion() = default;
    virtual int LayerCount() const = 0;
    virtual DcMotionLayer Layer(int index) const = 0;
};

// A 32-bit view of pixels the blitters write into.
struct DcPixels {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0;  // rows of width words
};

// Draws one palette image centred on (x, y), clipped to the target; with
// mirror the image is flipped left to right. Decoding stops at the end of the
// data, leaving the rest transparent.
void DrawPaletteImage(DcPixels target, int x, int y, const DcPaletteImage& image, const uint32_t* palette,
                      bool mirror);
// An A1R5G5B5 palette word as an opaque 0xAARRGGBB pixel.
uint32_t PaletteWordToArgb(uint32_t word);
