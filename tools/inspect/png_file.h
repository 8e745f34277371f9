#pragma once
// Writing and reading 8-bit RGBA PNG files.
#include <cstdint>
#include <string>
#include <vector>

namespace inspect {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // red, green, blue, alpha per pixel, top row first
};

// False (with a reason in `error`) when the file cannot be written or the
// image is empty or its pixels do not match its size.
bool WritePng(const std::string& path, const RgbaImage& image, std::string& error);
// False when the file is missing or not a PNG; any PNG comes back as RGBA.
bool ReadPng(const std::string& path, RgbaImage& image);

} // namespace inspect
