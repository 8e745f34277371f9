// The camera per map (indoor, outdoor, view point), the mouse wheel's zoom
// and tilt within their limits, the map fog, and the profile kept on leaving.
#include "game_fakes.h"

#include "actors/player.h"
#include "fake_actor_neighbours.h"
#include "world_player_fakes.h"  // the user's character
#include "game/game_camera.h"
#include "session/session_records.h"
#include "world/camera/view.h"

using namespace gametest;

namespace {

// Checks which camera limits and fog a map gets on Enter, how ProcessMouseWheel changes distance
// and pitch within those limits, and what OnExit writes back. Row builds the session table rows
// that mark a map as indoor, view point or foggy; CameraTest installs them before a test enters a
// map, since Enter looks the map up there. The view globals carry a distance and pitch pair per
// map kind between visits. The last test checks the fog colour parser alone.
TEXT_TABLE_ROW Row(const std::string& key, std::initializer_list<const char*> words) {
    TEXT_TABLE_ROW row;
    row.m_key = key;
    int i = 0;
    for (const char* word : words) row.m_words[i++] = word;
    return row;
}

class CameraTest : public GameModeTest {
protected:
    // The session tables and view globals outlive a test, and several tests change them, so they
    // are set anew here. A pitch of -45 and a distance of 300 are the common starting point.
    CameraTest() {
        g_session.m_indoorMapTable = {Row("orla_in01.rsw", {})};
        g_session.m_viewPointTable = {Row("ebonreach.rsw", {"250", "100", "280", "-30", "30", "15", "-20", "-70", "-65"})};
        g_session.m_fogTable = {Row("tarnwick_fld01.rsw", {"0.1", "0.9", "0x00A0B0C0", "0.5"})};
        g_indoorViewLatitude = g_outdoorViewLatitude = g_currentViewLatitude = -45;
        g_indoorViewDistance = g_outdoorViewDistance = g_currentViewDistance = 300;
        g_session.m_isQuickSpell2 = 0;
    }
    CView& View() { return *mode->View(); }
    void Wheel(int wheel, bool shift = false, bool ctrl = false, bool overWindow = false) {
        mode->ProcessMouseWheel({wheel, shift, ctrl, overWindow});
    }
};

} // namespace

TEST_F(CameraTest, OutdoorMapUsesTheOutdoorProfileWithinItsLimits) {
    // The global keeps a value past the limit until Enter applies it to the view.
    g_outdoorViewLatitude = -80;  // below -65: held at the limit
    g_outdoorViewDistance = 390;
    Enter("tarnwick_fld01.rsw");
    EXPECT_EQ(mode->m_outdoorCamera, 1);
    EXPECT_EQ(mode->m_hasViewPoint, 0);
    EXPECT_FLOAT_EQ(View().m_destLatitude, -65);
    // The view's present pitch already equals its destination, so the camera does not glide into
    // place after entering.
    EXPECT_FLOAT_EQ(View().m_latitude, -65);
    EXPECT_FLOAT_EQ(View().m_destDistance, 390);
    EXPECT_FLOAT_EQ(g_currentViewDistance, 390);
}

TEST_F(CameraTest, IndoorMapTurnsToFortyFiveAndHoldsTheCameraClose) {
    g_indoorViewDistance = 390;  // past the indoor 300
    g_indoorViewLatitude = -50;
    Enter("orla_in01.rsw");
    EXPECT_EQ(mode->m_outdoorCamera, 0);
    EXPECT_FLOAT_EQ(mode->m_fixedLongitude, 45);
    EXPECT_FLOAT_EQ(View().m_destLongitude, 45);
    EXPECT_FLOAT_EQ(View().m_destDistance, 300);
    EXPECT_FLOAT_EQ(View().m_destLatitude, -50);
}

TEST_F(CameraTest, InstanceNamesFindTheirBaseMapRow) {
    // The three bytes that begin four before the last "@" are dropped.
    g_session.m_indoorMapTable = {Row("orla@in01.rsw", {})};
    Enter("orl123a@in01.rsw");
    EXPECT_EQ(mode->m_outdoorCamera, 0);
}

TEST_F(CameraTest, ViewPointRowOverridesTheStartValuesOutsideTheLimits) {
    Enter("ebonreach.rsw");
    EXPECT_EQ(mode->m_hasViewPoint, 1);
    // The row's words are kept in order as numbers: distance minimum, span and start, turn
    // minimum, maximum and start, then pitch top, bottom and start.
    EXPECT_EQ(mode->m_viewPoint[0], 250);
    EXPECT_FLOAT_EQ(View().m_destDistance, 280);
    EXPECT_FLOAT_EQ(View().m_destLongitude, 15);
    EXPECT_FLOAT_EQ(View().m_destLatitude, -65);

    // Its own limits hold the wheel.
    for (int i = 0; i < 10; ++i) Wheel(1);
    // Ten steps of about 24.3 would take 280 past 500, so the result is the limit, 250 + 100.
    EXPECT_FLOAT_EQ(View().m_destDistance, 350);
    for (int i = 0; i < 10; ++i) Wheel(-1);
    EXPECT_FLOAT_EQ(View().m_destDistance, 250);
    Wheel(-1, true);
    EXPECT_FLOAT_EQ(View().m_destLatitude, -70);
    // Twenty steps of 5 degrees would pass 0 from -70; the row's top of -20 stops them.
    for (int i = 0; i < 20; ++i) Wheel(1, true);
    EXPECT_FLOAT_EQ(View().m_destLatitude, -20);
}

// One wheel step changes the distance by 24.3, or the pitch by 5 with Shift. Being over a window
// blocks the zoom unless Ctrl is held, but does not block the tilt; aiming a skill blocks both.
// Indoors the pitch has the single value -60, so either direction ends there. Outdoors without
// Ctrl the top is -50, so an upward step from -45 lowers the pitch.
TEST_F(CameraTest, WheelTable) {
    struct Case {
        const char* map;
        float distance, latitude;
        int wheel;
        bool shift, ctrl, overWindow;
        int aiming;
        float wantDistance, wantLatitude;
    } cases[] = {
        {"tarnwick_fld01.rsw", 300, -45, 1, false, false, false, 0, 324.3f, -45},   // up: farther
        {"tarnwick_fld01.rsw", 300, -45, -1, false, false, false, 0, 275.7f, -45},  // down: closer
        {"tarnwick_fld01.rsw", 390, -45, 1, false, false, false, 0, 400, -45},      // outdoor maximum
        {"orla_in01.rsw", 290, -45, 1, false, false, false, 0, 300, -45},           // indoor maximum
        {"tarnwick_fld01.rsw", 240, -45, -1, false, false, false, 0, 230, -45},     // minimum
        {"tarnwick_fld01.rsw", 300, -45, 1, false, false, true, 0, 300, -45},       // over a window
        {"tarnwick_fld01.rsw", 300, -45, 1, false, true, true, 0, 324.3f, -45},     // over a window with Ctrl
        {"tarnwick_fld01.rsw", 300, -45, 1, false, false, false, 1, 300, -45},      // aiming a skill
        {"tarnwick_fld01.rsw", 300, -45, 1, true, false, false, 1, 300, -45},       // aiming, Shift
        {"tarnwick_fld01.rsw", 300, -45, 0, false, false, false, 0, 300, -45},      // no turn
        {"orla_in01.rsw", 300, -40, 1, true, false, false, 0, 300, -60},            // indoor Shift: -60
        {"orla_in01.rsw", 300, -55, -1, true, false, false, 0, 300, -60},           // indoor Shift: -60
        {"tarnwick_fld01.rsw", 300, -45, -1, true, false, true, 0, 300, -50},       // tilt down 5, over a window
        {"tarnwick_fld01.rsw", 300, -64, -1, true, false, false, 0, 300, -65},      // outdoor lowest
        {"tarnwick_fld01.rsw", 300, -45, 1, true, false, false, 0, 300, -50},       // outdoor top without Ctrl
        {"tarnwick_fld01.rsw", 300, -45, 1, true, true, false, 0, 300, -40},        // Ctrl near: up to -25
        {"tarnwick_fld01.rsw", 300, -26, 1, true, true, false, 0, 300, -25},
    };
    for (const Case& c : cases) {
        // Entering sets the limits for the map and its own start values, so the case's distance,
        // pitch and aiming mode must be written afterwards.
        Enter(c.map);
        View().m_destDistance = c.distance;
        View().m_destLatitude = c.latitude;
        mode->m_skillUseMode = c.aiming;
        Wheel(c.wheel, c.shift, c.ctrl, c.overWindow);
        EXPECT_NEAR(View().m_destDistance, c.wantDistance, 1e-3) << c.map << " " << c.distance << " " << c.wheel;
        EXPECT_FLOAT_EQ(View().m_destLatitude, c.wantLatitude) << c.map << " " << c.latitude << " " << c.wheel;
        mode->OnExit();
    }
}

TEST_F(CameraTest, QuickSpellTwoHandsTheWheelToTheShortcutBar) {
    Enter();
    g_session.m_isQuickSpell2 = 1;
    // Both directions are reported as handled and send the same message to window 36; the camera
    // distance must stay as it was.
    EXPECT_TRUE(mode->ProcessMouseWheel({1, false, false, false}));
    EXPECT_TRUE(mode->ProcessMouseWheel({-1, false, false, false}));
    g_session.m_isQuickSpell2 = 0;
    EXPECT_FLOAT_EQ(View().m_destDistance, 300);
    EXPECT_EQ(windows.windowMsgs, (std::vector<std::pair<int, int>>{{36, 41}, {36, 41}}));
}

TEST_F(CameraTest, FarZoomForTheOneJobThatSitsAndLowersThePitch) {
    FakeActorNeighbours actors;
    // These fakes must exist before CreatePlayer builds the character.
    WorldPlayerFakes playerFakes;  // the user's character
    Enter();
    const int keptJob = g_session.m_job;
    g_session.m_job = 4047;
    mode->World()->CreatePlayer();
    mode->World()->m_player->m_state = 6;
    // One step gives 1180 + 24.3 = 1204.3, held at 1200, and the pitch drops from -45 to -50. Both
    // the job and state 6 are needed for this far limit.
    View().m_destDistance = 1180;
    Wheel(1);
    EXPECT_FLOAT_EQ(View().m_destDistance, 1200);
    EXPECT_FLOAT_EQ(View().m_destLatitude, -50);
    mode->World()->m_player->m_state = 0;  // standing: the normal limit
    // The wheel turns toward farther, yet the distance falls from 1200 to 400, because the
    // ordinary outdoor maximum applies again.
    Wheel(1);
    EXPECT_FLOAT_EQ(View().m_destDistance, 400);
    g_session.m_job = keptJob;
    // Left here while the local fakes still exist; they are destroyed before the fixture is torn
    // down.
    mode->OnExit();
}

TEST_F(CameraTest, LeavingKeepsThePairOfTheMapKind) {
    Enter("orla_in01.rsw");
    Wheel(-1);
    mode->OnExit();
    // The indoor step, 300 - 24.3 = 275.7, goes to the indoor global alone, so the outdoor map
    // entered next still starts at 300.
    EXPECT_NEAR(g_indoorViewDistance, 275.7f, 1e-3);
    EXPECT_FLOAT_EQ(g_outdoorViewDistance, 300);
    Enter("tarnwick_fld01.rsw");
    EXPECT_FLOAT_EQ(View().m_destDistance, 300);
}

TEST_F(CameraTest, FogFromTheMapRowOrOff) {
    // Set before Enter, which applies the map's fog. An empty client.fog means fog is off.
    g_session.m_isFog = 1;
    Enter("tarnwick_fld01.rsw");
    ASSERT_TRUE(client.fog.has_value());
    EXPECT_FLOAT_EQ(client.fog->nearFraction, 0.1f);
    EXPECT_FLOAT_EQ(client.fog->farFraction, 0.9f);
    EXPECT_EQ(client.fog->colour, 0x00A0B0C0u);
    EXPECT_FLOAT_EQ(client.fog->density, 0.5f);

    mode->ApplyMapFog(false);
    EXPECT_FALSE(client.fog.has_value());
    mode->OnExit();
    // With the option still on, a map without a row must leave the fog off.
    Enter("orla_in01.rsw");  // no row
    EXPECT_FALSE(client.fog.has_value());
    g_session.m_isFog = 0;
}

// The first two characters are skipped whatever they are, so "12ABCD" gives 0xABCD. In "0xZZ10"
// the letters that are no hex digits add nothing, leaving 0x10, and text with nothing after the
// second character gives 0.
TEST(FogColour, ReadFromTheEndBackToTheThirdCharacter) {
    const struct {
        const char* text;
        uint32_t colour;
    } cases[] = {
        {"0xFFA0B0C0", 0xFFA0B0C0u}, {"0x00ff00", 0x00FF00u}, {"12ABCD", 0xABCDu},
        {"0xZZ10", 0x10u},           {"0x", 0u},              {"", 0u},
    };
    for (const auto& c : cases) EXPECT_EQ(game::ParseFogColour(c.text), c.colour) << c.text;
}
