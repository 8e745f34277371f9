#pragma once
// Read-back spots around a drawn sprite: each given by its offset from the
// foot point in image pixels and the colour expected there.
#include <gtest/gtest.h>

#include <cstdint>
#include <ios>
#include <vector>

#include "../render/gl_fixture.h"

struct SpriteSpot {
    const char* what;
    float dx, dy;  // from the foot point, in image pixels
    int r, g, b;
};

// Each spot, placed from the foot point (fx, fy) at `scale` screen pixels
// per image pixel, lies on the screen and within 12 of its colour.
inline void ExpectSpriteSpots(const std::vector<uint32_t>& px, int width, int height, int fx, int fy, float scale,
                              const std::vector<SpriteSpot>& spots)
{
    for (const SpriteSpot& s : spots) {
        const int x = fx + int(s.dx * scale), y = fy + int(s.dy * scale);
        ASSERT_TRUE(x >= 0 && x < width && y >= 0 && y < height) << s.what;
        const uint32_t pixel = px[size_t(y) * size_t(width) + size_t(x)] & 0xFFFFFF;
        EXPECT_TRUE(Near(pixel, s.r, s.g, s.b, 12)) << s.what << std::hex << " " << pixel;
    }
}
