#pragma once
// Window fills (0xAABBGGRR) and the read-back pixel check of the manager's
// screen tests; read-back pixels are 0x00RRGGBB.
#include <cstdint>
#include <cstdlib>

constexpr uint32_t kRed = 0xFF0000FF, kGreen = 0xFF00FF00, kBlue = 0xFFFF0000, kGrey = 0xFF808080;

inline bool Near(uint32_t pixel, int r, int g, int b, int tolerance = 10) {
    return std::abs(static_cast<int>(pixel >> 16 & 255) - r) <= tolerance &&
           std::abs(static_cast<int>(pixel >> 8 & 255) - g) <= tolerance &&
           std::abs(static_cast<int>(pixel & 255) - b) <= tolerance;
}
