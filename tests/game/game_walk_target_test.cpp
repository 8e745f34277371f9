// Which cell a click walks to, the approach cells of the movement logic,
// the cell a ray from the camera meets first, and the pick-up list.
#include <algorithm>
#include <cmath>
#include <list>

#include "game/mode_messages.h"
#include "game_input_fixture.h"
#include "shell/math/intersect.h"

using namespace gametest;

namespace {

class WalkTargetTest : public GameInputTest {
protected:
    void Close(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t type = 1) {
        for (int32_t y = y0; y <= y1; ++y)
            for (int32_t x = x0; x <= x1; ++x) SetType(x, y, type);
    }
    // Where a click on (x, y) walks; (-1, -1) when it walks nowhere.
    std::pair<int32_t, int32_t> WalkFor(int32_t x, int32_t y) {
        if (mode->IsWalkTargetValid(x, y) || mode->FindReachableCellToward(x, y)) return {x, y};
        return {-1, -1};
    }
};

} // namespace

TEST_F(WalkTargetTest, ClosedOrOccupiedCellsGiveWayToAFreeCellTowardThePlayer) {
    EXPECT_EQ(WalkFor(26, 20), (std::pair<int32_t, int32_t>{26, 20}));
    // A wall three cells thick: nothing free around its far side, so the
    // next point of the line toward the player decides.
    Close(25, 17, 27, 23);
    EXPECT_FALSE(mode->IsWalkTargetValid(26, 20));
    EXPECT_EQ(WalkFor(26, 20), (std::pair<int32_t, int32_t>{24, 20}));
    Close(25, 17, 27, 23, 5);
    EXPECT_EQ(WalkFor(26, 20), (std::pair<int32_t, int32_t>{24, 20}));
    Close(25, 17, 27, 23, 0);
    // A standing actor holds its cell; the first free cell around it wins.
    mode->SendMsg(mode_msg::kMarkActorCell, 70001, 26, 20);
    EXPECT_FALSE(mode->IsWalkTargetValid(26, 20));
    EXPECT_EQ(WalkFor(26, 20), (std::pair<int32_t, int32_t>{27, 20}));
    mode->SendMsg(mode_msg::kUnmarkActorCell, 70001);
    EXPECT_TRUE(mode->IsWalkTargetValid(26, 20));
    // Along the longer axis (y here): x follows the line, truncating.
    // From (24, 30) the fourth point is (24 - 12 / 10, 27) = (23, 27).
    Close(23, 27, 25, 31);
    EXPECT_EQ(WalkFor(24, 30), (std::pair<int32_t, int32_t>{24, 26}));
}

TEST_F(WalkTargetTest, AClosedCellNextToThePlayerGivesNoWalk) {
    // Around (21, 20) only the player's own cell is open: no path to it.
    Close(21, 19, 22, 21, 5);
    Close(20, 19, 20, 19);
    Close(20, 21, 20, 21);
    EXPECT_EQ(WalkFor(21, 20), (std::pair<int32_t, int32_t>{-1, -1}));
    PointAtCell(21, 20);
    Press();
    EXPECT_TRUE(Got().empty());
    // The player's own cell is no target either.
    EXPECT_EQ(WalkFor(20, 20), (std::pair<int32_t, int32_t>{-1, -1}));
}

TEST_F(WalkTargetTest, TheLastDestinationAndCellsOffTheGridAreNoValidTargets) {
    input.walk = {true, 25, 20, false, false};
    EXPECT_FALSE(mode->IsWalkTargetValid(25, 20));
    EXPECT_TRUE(mode->IsWalkTargetValid(25, 21));
    EXPECT_FALSE(mode->IsWalkTargetValid(-1, 20));
    EXPECT_FALSE(mode->IsWalkTargetValid(20, kSize));
    EXPECT_EQ(mode->GetCellType(-1, 0), 1);
    EXPECT_EQ(mode->GetCellType(0, kSize), 1);
}

TEST_F(WalkTargetTest, ApproachCellAtRangeOrTheFirstOpenNeighbour) {
    float px = 0, pz = 0, tx = 0, tz = 0;
    mode->CellFineToWorld(20, 20, 8, 8, px, pz);
    mode->CellFineToWorld(30, 20, 8, 8, tx, tz);
    int32_t x = 0, y = 0;
    // Range 2: ten units (two cells) from the target on the player's side.
    EXPECT_EQ(mode->GetApproachCell(px, pz, tx, tz, x, y, 2), 0);
    EXPECT_EQ((std::pair{x, y}), (std::pair<int32_t, int32_t>{28, 20}));
    SetType(28, 20, 16);
    EXPECT_EQ(mode->GetApproachCell(px, pz, tx, tz, x, y, 2), 16);  // the cell's type word
    SetType(28, 20, 1);
    EXPECT_EQ(mode->GetApproachCell(px, pz, tx, tz, x, y, 2), CGameMode::kApproachNear);
    EXPECT_EQ((std::pair{x, y}), (std::pair<int32_t, int32_t>{29, 20}));
    Close(29, 19, 29, 21);
    SetType(27, 20, 5);
    EXPECT_EQ(mode->GetApproachCell(px, pz, tx, tz, x, y, 2), CGameMode::kApproachFar);
    EXPECT_EQ((std::pair{x, y}), (std::pair<int32_t, int32_t>{27, 21}));
    Close(27, 19, 29, 21);
    EXPECT_EQ(mode->GetApproachCell(px, pz, tx, tz, x, y, 2), CGameMode::kApproachNone);
    EXPECT_EQ((std::pair{x, y}), (std::pair<int32_t, int32_t>{28, 19}));  // the last one tried
}

// A player standing on the target has no direction to step back along: the
// point is the target's own cell (no division by a zero length).
TEST_F(WalkTargetTest, ApproachFromTheTargetsOwnPositionIsTheTargetCell) {
    float tx = 0, tz = 0;
    mode->CellFineToWorld(30, 20, 8, 8, tx, tz);
    int32_t x = -1, y = -1;
    EXPECT_EQ(mode->GetApproachCell(tx, tz, tx, tz, x, y, 3), 0);
    EXPECT_EQ((std::pair{x, y}), (std::pair<int32_t, int32_t>{30, 20}));
}

TEST_F(WalkTargetTest, StepTowardMovesOneCellOnEachDifferingAxis) {
    int32_t x = 0, y = 0;
    EXPECT_EQ(mode->StepCellToward(20, 20, 25, 22, x, y), 0);
    EXPECT_EQ((std::pair{x, y}), (std::pair<int32_t, int32_t>{21, 21}));
    EXPECT_EQ(mode->StepCellToward(20, 20, 20, 10, x, y), 0);
    EXPECT_EQ((std::pair{x, y}), (std::pair<int32_t, int32_t>{20, 19}));
    SetType(21, 21, 3);
    EXPECT_EQ(mode->StepCellToward(20, 20, 25, 22, x, y), 3);
    // Closed: the neighbours are taken around the start, not the step.
    SetType(21, 21, 1);
    EXPECT_EQ(mode->StepCellToward(20, 20, 25, 22, x, y), CGameMode::kApproachNear);
    EXPECT_EQ((std::pair{x, y}), (std::pair<int32_t, int32_t>{21, 20}));
    Close(19, 19, 21, 21);
    SetType(20, 20, 0);
    EXPECT_EQ(mode->StepCellToward(20, 20, 25, 22, x, y), CGameMode::kApproachNone);
}

// A ridge across the map, rising from column 10 to its top at corner 20
// and falling to column 30: a level ray meets both slopes, and the cell
// nearer the camera is the one under the pointer.
TEST_F(WalkTargetTest, TheCellUnderThePointerIsTheNearestOneTheRayMeets) {
    const auto ridge = [](int32_t corner) { return -5.0f * float(std::max(0, std::min(corner - 10, 30 - corner))); };
    for (int32_t y = 0; y < kSize; ++y)
        for (int32_t x = 0; x < kSize; ++x) {
            CAttrCell& cell = grid.m_cells[size_t(y * kSize + x)];
            cell.h1 = cell.h3 = ridge(x);
            cell.h2 = cell.h4 = ridge(x + 1);
        }
    BuildQuadTree();
    float x0 = 0, z = 0, x1 = 0;
    mode->CellFineToWorld(1, 20, 8, 8, x0, z);
    mode->CellFineToWorld(38, 20, 8, 8, x1, z);
    int32_t x = 0, y = 0;
    C3dRay fromWest;
    fromWest.origin = {x0, -27.0f, z};
    fromWest.direction = C3dVector{1.0f, 0.001f, 0.0001f};
    fromWest.direction.Normalize();
    input.PointAt(fromWest);
    ASSERT_TRUE(mode->GetCellUnderPointer(x, y));
    EXPECT_EQ((std::pair{x, y}), (std::pair<int32_t, int32_t>{15, 20}));
    C3dRay fromEast = fromWest;
    fromEast.origin.x = x1;
    fromEast.direction = C3dVector{-1.0f, 0.001f, 0.0001f};
    fromEast.direction.Normalize();
    input.PointAt(fromEast);
    ASSERT_TRUE(mode->GetCellUnderPointer(x, y));
    EXPECT_EQ((std::pair{x, y}), (std::pair<int32_t, int32_t>{24, 20}));
    // Straight down onto the flat ground; and a ray into the sky hits nothing.
    PointAtCell(3, 7);
    ASSERT_TRUE(mode->GetCellUnderPointer(x, y));
    EXPECT_EQ((std::pair{x, y}), (std::pair<int32_t, int32_t>{3, 7}));
    // From inside the ridge the ray leaves it on the far slope; the near
    // slope lies behind the origin and is no cell under the pointer.
    float inside = 0;
    mode->CellFineToWorld(15, 20, 12, 8, inside, z);
    C3dRay buried = fromWest;
    buried.origin.x = inside;
    input.PointAt(buried);
    ASSERT_TRUE(mode->GetCellUnderPointer(x, y));
    EXPECT_EQ((std::pair{x, y}), (std::pair<int32_t, int32_t>{24, 20}));
    C3dRay up = fromWest;
    up.direction = C3dVector{0.01f, -1.0f, 0.01f};
    up.direction.Normalize();
    input.PointAt(up);
    EXPECT_FALSE(mode->GetCellUnderPointer(x, y));
}

TEST_F(WalkTargetTest, ThePickUpListAddsAtTheEndAndRemovesTheFirstEqual) {
    mode->AddPickupRequest(7);
    mode->AddPickupRequest(9);
    mode->AddPickupRequest(7);
    EXPECT_TRUE(mode->IsPickupRequested(9));
    mode->RemovePickupRequest(7);
    EXPECT_EQ(mode->m_pickupRequested, (std::list<int32_t>{9, 7}));
    mode->RemovePickupRequest(5);
    EXPECT_FALSE(mode->IsPickupRequested(5));
}
