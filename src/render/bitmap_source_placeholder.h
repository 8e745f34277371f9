#pragma once
// Stands in for the bitmap resources until their readers are registered:
// no picture can be read, so logos are left out.
#include "render/bitmap_source.h"

class BitmapSourcePlaceholder final : public IBitmapSource {
public:
    bool LoadBitmap(const char*, TexBitmap&) override { return false; }
};
