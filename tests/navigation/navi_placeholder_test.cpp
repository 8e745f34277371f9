// The route finder and world-view data as they exist before start-up.
#include <gtest/gtest.h>

#include "navigation/navi_placeholder.h"
#include "shell/pending_routes.h"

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

// Requests are kept for what asked them, the latest only, however long the
// session; the first says once that navigation is not built.
TEST(NaviPlaceholderTest, KeepsTheLatestRequestsAndSaysOnceItIsNotBuilt) {
    std::vector<std::string> log;
    SetPendingLog([&](const std::string& line) { log.push_back(line); });
    CNavi navi;
    for (int i = 0; i < 1000; ++i) {
        NAVI_REQUEST request;
        request.m_x = i;
        navi.NavigateTo(request);
    }
    SetPendingLog(nullptr);
    ASSERT_EQ(navi.m_requests.size(), CNavi::kKeptRequests);
    EXPECT_EQ(navi.m_requests.front().m_x, 1000 - int(CNavi::kKeptRequests));
    EXPECT_EQ(navi.m_requests.back().m_x, 999);
    EXPECT_EQ(log, std::vector<std::string>{"not built yet: navigation (no route is followed)"});
}

} // namespace
