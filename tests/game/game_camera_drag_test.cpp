// The secondary button turns, tilts and moves the camera within the map's
// limits; a double click puts a value back; a press ends aiming and drags.
#include <algorithm>

#include "game/game_camera.h"
#include "game_input_fixture.h"
#include "world/camera/view.h"

using namespace gametest;

namespace {

// Feeds button states and pointer offsets through Pass and checks the camera's destination turn,
// pitch and distance. UseMap chooses which set of limits applies by writing the mode's fields
// directly, without loading a map. The tests then set the view's destination values, the modifier
// keys and the pointer before the pass, since the pass reads them all. Held drags change a value
// within its limits, a double click resets one, and a press ends aiming and records the pointer.
enum class Map { Outdoor, Indoor, ViewPoint };

// One drag with the destination values set before it and expected after it. Pitches are negative,
// and a lower number looks down more steeply.
struct DragCase {
    const char* what;
    Map map;
    game::ModifierKeys keys;
    int dx, dy;
    float turn, pitch, distance;              // before
    float wantTurn, wantPitch, wantDistance;  // after
};

class CameraDragTest : public GameInputTest {
protected:
    // A view point map also has the outdoor flag at 0, so the view point flag is what sets it
    // apart from an indoor map. In the distance triple the second number is a span added to the
    // first: 250 + 100 = 350.
    void UseMap(Map map) {
        mode->m_outdoorCamera = map == Map::Outdoor ? 1 : 0;
        mode->m_hasViewPoint = map == Map::ViewPoint ? 1 : 0;
        // Distances 250..350, turns -30..30, pitches -70..-20.
        mode->m_viewPoint = {250, 100, 280, -30, 30, 15, -20, -70, -65};
        // Indoor turns are held within 20 degrees of this value, so 45 allows 25 to 65.
        mode->m_fixedLongitude = 45;
    }
    CView& View() { return *mode->View(); }
};

} // namespace

TEST_F(CameraDragTest, HeldSecondaryButtonTurnsTiltsAndMovesWithinTheLimits) {
    const game::ModifierKeys none, shift{true, false, false}, ctrl{false, true, false},
        shiftCtrl{true, true, false}, alt{false, false, true};
    // A plain drag turns one degree per pixel, so 30 pixels take 10 to 40. Ctrl changes the
    // distance by half the pixels: 100 down gives 300 - 50 = 250. With Shift and Ctrl, -3 halves
    // to -1, which raises the pitch from -45 to -44 and the distance from 300 to 301. A limit also
    // pulls in a start value outside it: outdoors, Shift brings -45 to -50 even when dragged
    // upward.
    const DragCase cases[] = {
        {"outdoor turn is free", Map::Outdoor, none, 30, 0, 10, -45, 300, 40, -45, 300},
        {"outdoor turn past a full circle", Map::Outdoor, none, -400, 0, 0, -45, 300, -400, -45, 300},
        {"indoor turn held at 45 + 20", Map::Indoor, none, 30, 0, 45, -45, 300, 65, -45, 300},
        {"indoor turn held at 45 - 20", Map::Indoor, none, -30, 0, 45, -45, 300, 25, -45, 300},
        {"view point turn limit", Map::ViewPoint, none, 30, 0, 15, -45, 300, 30, -45, 300},
        {"indoor tilt ends at -60 from above", Map::Indoor, shift, 0, 40, 45, -45, 300, 45, -60, 300},
        {"indoor tilt ends at -60 from below", Map::Indoor, shift, 0, -40, 45, -70, 300, 45, -60, 300},
        {"outdoor tilt is at most -50", Map::Outdoor, shift, 0, -20, 0, -45, 300, 0, -50, 300},
        {"outdoor tilt is at least -65", Map::Outdoor, shift, 0, 100, 0, -45, 300, 0, -65, 300},
        {"odd steps halve toward zero", Map::Outdoor, shiftCtrl, 0, -3, 0, -45, 300, 0, -44, 301},
        {"Ctrl lifts the top to -25 up to 400", Map::Outdoor, shiftCtrl, 0, -40, 0, -30, 300, 0, -25, 320},
        {"view point pitch limits", Map::ViewPoint, shift, 0, -100, 0, -30, 300, 0, -20, 300},
        {"Ctrl nearer", Map::Outdoor, ctrl, 0, 100, 0, -45, 300, 0, -45, 250},
        {"Ctrl farther outdoors up to 400", Map::Outdoor, ctrl, 0, -400, 0, -45, 300, 0, -45, 400},
        {"Ctrl farther indoors up to 300", Map::Indoor, ctrl, 0, -400, 45, -45, 280, 45, -45, 300},
        {"Ctrl never nearer than 230", Map::Indoor, ctrl, 0, 400, 45, -45, 280, 45, -45, 230},
        {"view point distance range", Map::ViewPoint, ctrl, 0, 400, 0, -45, 300, 0, -45, 250},
        {"Alt neither turns nor tilts", Map::Outdoor, alt, 30, 30, 5, -45, 300, 5, -45, 300},
    };
    for (const DragCase& c : cases) {
        UseMap(c.map);
        View().m_destLongitude = c.turn;
        View().m_destLatitude = c.pitch;
        View().m_destDistance = c.distance;
        input.keys = c.keys;
        // The drag is measured from the pointer position the mode remembers, so adding to it gives
        // exactly this offset wherever the previous case left the pointer.
        input.mouse.x = mode->m_oldMouseX + c.dx;
        input.mouse.y = mode->m_oldMouseY + c.dy;
        // Emptied for each case because exactly one listener turn is expected; a drag with Ctrl
        // alone still reports the unchanged turn.
        input.listenerTurns.clear();
        Pass(0, game::kButtonHeld);
        // The sound listener turns with every plain drag.
        if (!c.keys.shift && !c.keys.alt) EXPECT_EQ(input.listenerTurns, std::vector<float>{c.wantTurn}) << c.what;
        EXPECT_FLOAT_EQ(View().m_destLongitude, c.wantTurn) << c.what;
        EXPECT_FLOAT_EQ(View().m_destLatitude, c.wantPitch) << c.what;
        EXPECT_FLOAT_EQ(View().m_destDistance, c.wantDistance) << c.what;
        // The current view globals must follow the drag as well, pitch with Shift and distance
        // with Ctrl.
        if (c.keys.shift) EXPECT_FLOAT_EQ(g_currentViewLatitude, c.wantPitch) << c.what;
        if (c.keys.ctrl) EXPECT_FLOAT_EQ(g_currentViewDistance, c.wantDistance) << c.what;
    }
}

TEST_F(CameraDragTest, DoubleClickPutsBackDistancePitchOrTurn) {
    struct Case {
        const char* what;
        Map map;
        game::ModifierKeys keys;
        float wantTurn, wantPitch, wantDistance;
    } cases[] = {
        {"Ctrl: distance 300", Map::Outdoor, {false, true, false}, 30, -40, 300},
        {"Shift: pitch -50", Map::Outdoor, {true, false, false}, 30, -50, 380},
        {"outdoors: turn 0", Map::Outdoor, {}, 0, -40, 380},
        {"indoors the turn stays", Map::Indoor, {}, 30, -40, 380},
        {"a view point keeps all", Map::ViewPoint, {true, true, false}, 30, -40, 380},
    };
    // The start values 30, -40 and 380 differ from the reset values 0, -50 and 300, so a reset of
    // the wrong value shows up.
    for (const Case& c : cases) {
        UseMap(c.map);
        View().m_destLongitude = 30;
        View().m_destLatitude = -40;
        View().m_destDistance = 380;
        input.keys = c.keys;
        Pass(0, game::kButtonDouble);
        EXPECT_FLOAT_EQ(View().m_destLongitude, c.wantTurn) << c.what;
        EXPECT_FLOAT_EQ(View().m_destLatitude, c.wantPitch) << c.what;
        EXPECT_FLOAT_EQ(View().m_destDistance, c.wantDistance) << c.what;
    }
    // "/camera" keeps the turn.
    UseMap(Map::Outdoor);
    // Outdoors without modifiers the turn would go back to 0; this flag must prevent that. It is
    // global, so it is cleared before the check and cannot leak into later tests.
    g_isFixedCamera = 1;
    View().m_destLongitude = 30;
    input.keys = {};
    Pass(0, game::kButtonDouble);
    g_isFixedCamera = 0;
    EXPECT_FLOAT_EQ(View().m_destLongitude, 30);
}

TEST_F(CameraDragTest, APressEndsAimingAndDragsAndAnchorsThePointer) {
    // Window 18 is listed as open before the press, which is expected to close it.
    windows.open = {18};
    mode->m_skillUseMode = 1;
    input.mouse.x = 123;
    input.mouse.y = 45;
    Pass(0, game::kButtonPressed);
    EXPECT_NE(std::find(windows.closed.begin(), windows.closed.end(), 18), windows.closed.end());
    // The ids are kept in one vector because both iterators given to find must come from the same
    // container.
    const std::vector<int> posted = PostedIds();
    EXPECT_NE(std::find(posted.begin(), posted.end(), 18), posted.end());
    EXPECT_NE(std::find(posted.begin(), posted.end(), 71), posted.end());
    EXPECT_EQ(mode->m_skillUseMode, 0);
    EXPECT_EQ(mode->m_anchorMouseX, 123);
    EXPECT_EQ(mode->m_anchorMouseY, 45);
}
