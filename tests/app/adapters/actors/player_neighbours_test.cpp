// The user's character's neighbours in the client: the statuses that
// darken the world dim the weather's light, and the end of the screen
// effects runs the renderer's screen-effect counter out.
#include <gtest/gtest.h>

#include "app/adapters/actors/client_player_neighbours.h"
#include "render/overlays.h"
#include "session/session.h"
#include "world/weather_mgr.h"

namespace {

TEST(ClientPlayerNeighboursTest, DarkeningDimsTheWeatherLightAndScreenEffectsEnd) {
    ClientPlayerNeighbours neighbours;
    g_weatherMgr.ClearDimmed();
    neighbours.SetDarkening(true);
    EXPECT_EQ(g_weatherMgr.m_dimmed, 1);
    neighbours.SetDarkening(false);
    EXPECT_EQ(g_weatherMgr.m_dimmed, 0);

    // An upside-down view and a row distortion both end.
    for (uint8_t mode : {uint8_t(2), uint8_t(0)}) {
        g_distortionCycles = 10000;
        g_distortionMode = mode;
        neighbours.ClearScreenEffects();
        EXPECT_EQ(g_distortionCycles, 0) << int(mode);
        EXPECT_EQ(g_session.IsViewUpsideDown(), 0) << int(mode);
    }
    g_distortionMode = 0;
}

} // namespace
