#pragma once
// Whether a button shows a word, read off a frame: the caption's pixels in
// either caption colour (white on dark pictures, near black on light ones)
// inside the button's rectangle.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace button_words {

// A rectangle of the frame.
struct Area {
    int x, y, w, h;
};

// Fewer caption pixels than this in a button's rectangle: no word on it.
constexpr int kCaptionPixels = 6;

inline bool Near(uint32_t pixel, uint32_t rgb, int tolerance) {
    for (int shift : {0, 8, 16})
        if (std::abs(int(pixel >> shift & 255) - int(rgb >> shift & 255)) > tolerance) return false;
    return true;
}

// The pixels of the rectangle (inside the frame) in either caption colour.
inline int CaptionPixels(const std::vector<uint32_t>& frame, int width, Area a) {
    const int height = width > 0 ? int(frame.size()) / width : 0;
    int count = 0;
    for (int y = std::max(a.y, 0); y < std::min(a.y + a.h, height); ++y)
        for (int x = std::max(a.x, 0); x < std::min(a.x + a.w, width); ++x) {
            const uint32_t p = frame[size_t(y * width + x)];
            count += Near(p, 0xFFFFFF, 24) || Near(p, 0x202020, 24);
        }
    return count;
}

} // namespace button_words
