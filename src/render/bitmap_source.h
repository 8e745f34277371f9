#pragma once
// Where named pictures (logos, window pictures) are read from: the bitmap
// resources of the resource manager.
#include "render/tex_mgr.h"

class IBitmapSource {
public:
    virtual ~IBitmapSource() = default;
    // Decodes the named picture; false when it cannot be read.
    virtual bool LoadBitmap(const char* name, TexBitmap& out) = 0;
};
