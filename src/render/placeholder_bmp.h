#pragma once
// PLACEHOLDER image reader until the bitmap resources land: reads only
// uncompressed 24- and 32-bit BMP files through the file layer (archives or
// the data folder), enough for the texture cache and its tests. The real reader (BMP, TGA, JPEG through the resource
// manager) replaces it via CTexMgr::SetBitmapLoader.
#include "render/tex_mgr.h"

#include <cstddef>
#include <cstdint>

bool PlaceholderDecodeBmp(const uint8_t* data, size_t size, TexBitmap& out);
bool PlaceholderLoadBmpFile(const char* path, TexBitmap& out);  // by data path
