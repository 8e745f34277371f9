#pragma once
// qv-inspect for pictures (BMP, TGA, JPEG) and guild emblems as decoded PNG
// files, effect clips and image layers as JSON.
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "inspect/png_file.h"

class CBitmapRes;
class CEZeffectRes;
class CImfRes;

namespace inspect {

using FileHandler = int (*)(const std::string& input, const uint8_t* data, size_t size, const std::string& outDir,
                            std::ostream& out, std::ostream& err);

// The handler of ".bmp", ".tga", ".jpg", ".ebm", ".str" and ".imf" (a
// lower-case extension with its dot); null for any other.
FileHandler PictureHandler(const std::string& extension);

// The picture's pixels with their alpha; pictures without alpha (BMP, JPEG)
// are opaque except JPEG's transparent key.
RgbaImage BitmapRgba(const CBitmapRes& bitmap);
nlohmann::json ClipJson(const CEZeffectRes& clip);
nlohmann::json ImageLayersJson(const CImfRes& imf);

} // namespace inspect
