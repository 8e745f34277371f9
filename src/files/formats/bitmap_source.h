#pragma once
// Where named pictures (logos, window pictures, the texture cache's images)
// are read from: the bitmap resources of the resource manager.
#include <cstdint>
#include <vector>

// A decoded image: top-down 0xAARRGGBB pixels.
struct TexBitmap {
    int width = 0, height = 0;
    bool hasAlpha = false;
    std::vector<uint32_t> pixels;
};

class IBitmapSource {
public:
    virtual ~IBitmapSource() = default;
    // Decodes the named picture; false when it cannot be read.
    virtual bool LoadBitmap(const char* name, TexBitmap& out) = 0;
};
