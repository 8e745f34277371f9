#pragma once
// JPEG files of pictures, as the client reads its water frames and other
// ".jpg" textures.
#include <cstdint>
#include <vector>

#include "bitmaps/bitmap_writer.h"

namespace bitmaps {

// The picture (alpha ignored) as a baseline or progressive JPEG file of the
// given quality (1..100). Empty when the picture is empty, its pixels do not
// match its size, or the library reports an error.
std::vector<uint8_t> WriteJpeg(const Picture& picture, int quality = 90, bool progressive = false);

} // namespace bitmaps
