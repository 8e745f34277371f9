// The sprite quality option sets the sprite halving flags.
#include <gtest/gtest.h>

#include "files/formats/spr_res.h"
#include "session/session.h"

namespace {

TEST(SpriteMode, SetsTheHalvingFlags) {
    const struct {
        int mode;
        int halfWidth, halfHeight;
    } cases[] = {{0, 1, 1}, {1, 0, 1}, {2, 0, 0}, {3, 0, 0}, {-1, 0, 0}};
    for (const auto& c : cases) {
        // Start from the opposite, so a flag left alone shows.
        g_spriteHalfWidth = 1 - c.halfWidth;
        g_spriteHalfHeight = 1 - c.halfHeight;
        ApplySpriteMode(c.mode);
        EXPECT_EQ(g_spriteHalfWidth, c.halfWidth) << c.mode;
        EXPECT_EQ(g_spriteHalfHeight, c.halfHeight) << c.mode;
    }
}

TEST(SpriteMode, LoadOptionsUsesTheDefaultFullSize) {
    g_spriteHalfWidth = g_spriteHalfHeight = 1;
    CSession session;
    session.LoadOptions();
    EXPECT_EQ(g_spriteHalfWidth, 0);
    EXPECT_EQ(g_spriteHalfHeight, 0);
}

} // namespace
