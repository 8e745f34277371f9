#pragma once
// Pictures made by ImageMagick's `convert`, a producer independent of the
// client's readers: the test writes a PPM of known pixels and converts it.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/temp_dir.h"

namespace convert_tool {

inline bool Available() { return std::system("command -v convert >/dev/null 2>&1") == 0; }

// Pixels as 0xRRGGBB, row 0 at the top; `options` go before the output
// name, `output` carries the format prefix ("BMP3:x.bmp"). Empty when
// convert fails.
inline std::vector<uint8_t> Convert(const TempDir& dir, int width, int height, const std::vector<uint32_t>& rgb,
                                    const std::string& options, const std::string& output) {
    std::string ppm = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    for (uint32_t p : rgb) ppm += {char(p >> 16), char(p >> 8), char(p)};
    if (!dir.Write("in.ppm", ppm)) return {};
    const std::string command = "cd '" + dir.Path() + "' && convert in.ppm " + options + " '" + output + "'";
    if (std::system(command.c_str()) != 0) return {};
    const size_t colon = output.find(':');
    std::ifstream in(dir / output.substr(colon == std::string::npos ? 0 : colon + 1), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace convert_tool

#define SKIP_WITHOUT_CONVERT()                                                          \
    do {                                                                                \
        if (!convert_tool::Available()) GTEST_SKIP() << "ImageMagick convert is absent"; \
    } while (0)
