// The route finder and world-view data as they exist before start-up.
#include <gtest/gtest.h>

#include "navigation/navi_placeholder.h"

namespace {

TEST(NaviPlaceholderTest, StartsEmptyWithItsEightGridPictures) {
    const CNavi navi;
    EXPECT_TRUE(navi.m_graph.empty());
    EXPECT_TRUE(navi.m_target.empty());
    EXPECT_TRUE(navi.m_route.empty());
    // The user-interface folder's name in the data's code page.
    const std::string folder = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA";
    EXPECT_EQ(navi.m_gridTextures[0], folder + "\\navigation_interface\\Navi_grid_0.tga");
    EXPECT_EQ(navi.m_gridTextures[7], folder + "\\navigation_interface\\Navi_grid_7.tga");

    const CWorldViewData view;
    EXPECT_TRUE(view.m_worlds.empty());
    EXPECT_TRUE(view.m_mapMarks.empty());
    EXPECT_TRUE(view.m_monsterMarks.empty());
}

} // namespace
