// Route search on small in-memory grids: which cells a route takes, when the
// walker reaches each, the pool bound, and where a walker stands along a
// route at a given time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "files/formats/gat_res.h"
#include "world/path/path_finder.h"

namespace {

// Rows top (y 0) to bottom: '#' is type 1, 'x' type 5 (both closed), any
// other character an open cell of type 0.
std::unique_ptr<C3dAttr> Grid(const std::vector<std::string>& rows) {
    auto grid = std::make_unique<C3dAttr>();
    grid->m_height = int32_t(rows.size());
    grid->m_width = int32_t(rows[0].size());
    for (const std::string& row : rows) {
        for (char c : row) {
            CAttrCell cell;
            cell.type = c == '#' ? 1 : c == 'x' ? 5 : 0;
            grid->m_cells.push_back(cell);
        }
    }
    return grid;
}

std::unique_ptr<C3dAttr> OpenGrid(int width, int height) {
    return Grid(std::vector<std::string>(size_t(height), std::string(size_t(width), '.')));
}

struct Cell {
    int32_t x, y, dir;
    uint32_t time;
    bool operator==(const Cell&) const = default;
};

std::vector<Cell> Steps(const CPathInfo& path) {
    std::vector<Cell> cells;
    for (const PATH_STEP& s : path.m_steps) cells.push_back({s.x, s.y, s.dir, s.time});
    return cells;
}

void PrintTo(const Cell& c, std::ostream* os) {
    *os << "(" << c.x << "," << c.y << " dir " << c.dir << " @" << c.time << ")";
}

constexpr uint32_t kT0 = 1000;

struct RouteCase {
    const char* name;
    std::vector<std::string> rows;
    int32_t startX, startY, goalX, goalY;
    std::vector<Cell> expected;  // at 150 ms per cell from kT0, sub-cell (8, 8)
};

TEST(PathFinderTest, RoutesAndTimes) {
    const std::vector<RouteCase> cases = {
        // Step 1 from the exact start (3.0, 2.0); diagonals add 212.
        {"straight east", {".......", ".......", ".......", "......."}, 3, 2, 5, 2,
         {{3, 2, 0, kT0}, {4, 2, 6, kT0 + 150}, {5, 2, 6, kT0 + 300}}},
        {"two diagonals", {".....", ".....", ".....", ".....", "....."}, 2, 2, 4, 4,
         {{2, 2, 0, kT0}, {3, 3, 7, kT0 + 212}, {4, 4, 7, kT0 + 424}}},
        // The estimate favours the diagonal first, then the straight step.
        {"diagonal then straight", {".....", ".....", ".....", ".....", "....."}, 2, 2, 4, 3,
         {{2, 2, 0, kT0}, {3, 3, 7, kT0 + 212}, {4, 3, 6, kT0 + 362}}},
        // One side cell of the diagonal closed: around through the other.
        {"corner (3,2) closed", {".....", ".....", "...#.", ".....", "....."}, 2, 2, 3, 3,
         {{2, 2, 0, kT0}, {2, 3, 0, kT0 + 150}, {3, 3, 6, kT0 + 300}}},
        {"corner (2,3) closed, type 5", {".....", ".....", ".....", "..x..", "....."}, 2, 2, 3, 3,
         {{2, 2, 0, kT0}, {3, 2, 6, kT0 + 150}, {3, 3, 0, kT0 + 300}}},
        // Equal f on both sides of the block: the order of the neighbours
        // and the heap's rules send the route round the east side.
        {"equal f, round the block", {".....", ".....", ".....", "..#..", ".....", "....."}, 2, 2, 2, 4,
         {{2, 2, 0, kT0}, {3, 2, 6, kT0 + 150}, {3, 3, 0, kT0 + 300}, {3, 4, 0, kT0 + 450},
          {2, 4, 2, kT0 + 600}}},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = Grid(c.rows);
        CPathFinder finder;
        finder.SetAttr(grid.get());
        CPathInfo path;
        ASSERT_TRUE(finder.FindPath(kT0, c.startX, c.startY, 8, 8, c.goalX, c.goalY, 150, path));
        EXPECT_EQ(Steps(path), c.expected);
        EXPECT_EQ(path.GetEndTime(), c.expected.back().time);
    }
}

TEST(PathFinderTest, StartEqualToGoalLeavesTheOutputUntouched) {
    auto grid = OpenGrid(5, 5);
    CPathFinder finder;
    finder.SetAttr(grid.get());
    CPathInfo path;
    path.m_steps = {{1, 1, 3, 77}};
    path.m_cursor = 5;
    path.m_startX = 9.5f;
    EXPECT_FALSE(finder.FindPath(kT0, 2, 2, 8, 8, 2, 2, 150, path));
    EXPECT_EQ(path.m_cursor, 5u);
    EXPECT_EQ(path.m_startX, 9.5f);
    ASSERT_EQ(path.m_steps.size(), 1u);
    EXPECT_EQ(path.m_steps[0].time, 77u);
}

TEST(PathFinderTest, FarGoalInOpenGroundIsFound) {
    auto grid = OpenGrid(40, 40);
    CPathFinder finder;
    finder.SetAttr(grid.get());
    CPathInfo path;
    ASSERT_TRUE(finder.FindPath(kT0, 5, 10, 0, 0, 25, 10, 100, path));
    ASSERT_EQ(path.m_steps.size(), 21u);
    for (size_t i = 1; i < path.m_steps.size(); ++i) {
        EXPECT_EQ(path.m_steps[i].x, int32_t(5 + i));
        EXPECT_EQ(path.m_steps[i].y, 10);
        EXPECT_EQ(path.m_steps[i].dir, 6);
    }
    // From (4.5, 9.5) to (6, 10): 100 x sqrt(2.5) = 158.
    EXPECT_EQ(path.m_steps[1].time, kT0 + 158);
    EXPECT_EQ(path.GetEndTime(), kT0 + 158 + 19 * 100);
}

// A corridor one cell wide, closed behind the start: a search touches
// exactly the cells up to the goal.
std::unique_ptr<C3dAttr> Corridor(int length) {
    return Grid({std::string(size_t(length), '#'), std::string(size_t(length), '.'),
                 std::string(size_t(length), '#')});
}

TEST(PathFinderTest, PoolHoldsAtMost149Nodes) {
    auto grid = Corridor(160);
    CPathFinder finder;
    finder.SetAttr(grid.get());
    CPathInfo path;
    ASSERT_TRUE(finder.FindPath(kT0, 0, 1, 0, 0, 148, 1, 10, path));
    EXPECT_EQ(path.m_steps.size(), size_t(CPathFinder::kMaxNodes));

    CPathInfo failed;
    failed.m_steps = {{7, 7, 1, 5}, {8, 8, 7, 9}};
    failed.m_cursor = 1;
    EXPECT_FALSE(finder.FindPath(kT0, 0, 1, 0, 0, 149, 1, 10, failed));
    EXPECT_EQ(failed.m_cursor, 0u);
    ASSERT_EQ(failed.m_steps.size(), 2u);
    EXPECT_EQ(failed.m_steps[1].x, 8);
}

TEST(PathFinderTest, LongDetourFailsOnceThePoolRunsOut) {
    // A wall between start and goal, open only at the far end.
    std::vector<std::string> rows(40, std::string(40, '.'));
    for (int y = 0; y < 39; ++y) rows[size_t(y)][20] = '#';
    auto grid = Grid(rows);
    CPathFinder finder;
    finder.SetAttr(grid.get());
    CPathInfo path;
    EXPECT_FALSE(finder.FindPath(kT0, 18, 2, 8, 8, 22, 2, 150, path));
    // The same wall with a gap beside the start: found.
    rows[3][20] = '.';
    grid = Grid(rows);
    finder.SetAttr(grid.get());
    EXPECT_TRUE(finder.FindPath(kT0, 18, 2, 8, 8, 22, 2, 150, path));
}

// The grid-sized store finds the long detour the pool cannot, and a route
// across a whole map; searches after it start afresh.
TEST(PathFinderTest, GridSizedStoreFindsRoutesAcrossTheMap) {
    std::vector<std::string> rows(40, std::string(40, '.'));
    for (int y = 0; y < 39; ++y) rows[size_t(y)][20] = '#';
    auto grid = Grid(rows);
    CPathFinder finder;
    finder.SetGridSized(true);
    finder.SetAttr(grid.get());
    CPathInfo path;
    ASSERT_TRUE(finder.FindPath(kT0, 18, 2, 8, 8, 22, 2, 150, path));
    EXPECT_EQ(path.m_steps.back().x, 22);
    EXPECT_GT(path.m_steps.size(), 70u);  // down the wall and back up
    finder.Reset();
    auto open = OpenGrid(300, 2);
    finder.SetAttr(open.get());
    ASSERT_TRUE(finder.FindPath(kT0, 0, 0, 8, 8, 299, 1, 150, path));
    EXPECT_EQ(path.m_steps.size(), 300u);
    EXPECT_FALSE(finder.FindPath(kT0, 0, 0, 8, 8, 300, 1, 150, path));  // off the grid
    // A start on the rim outside the grid still reaches it.
    EXPECT_TRUE(finder.FindPath(kT0, -1, 0, 8, 8, 5, 0, 150, path));
}

TEST(PathFinderTest, UnreachableOrUnsetGridFails) {
    auto grid = Grid({".....", ".###.", ".#.#.", ".###.", "....."});
    CPathFinder finder;
    CPathInfo path;
    EXPECT_FALSE(finder.FindPath(kT0, 0, 0, 0, 0, 4, 4, 150, path));  // no grid yet
    finder.SetAttr(grid.get());
    EXPECT_FALSE(finder.FindPath(kT0, 0, 0, 0, 0, 2, 2, 150, path));  // walled in
    EXPECT_FALSE(finder.FindPath(kT0, 0, 0, 0, 0, 5, 0, 150, path));  // outside the grid
    EXPECT_FALSE(finder.FindPath(kT0, 0, 0, 0, 0, 1, 1, 150, path));  // a closed goal
    EXPECT_TRUE(finder.FindPath(kT0, 0, 0, 0, 0, 4, 4, 150, path));
    // Cells from packets may be anything: far goals and starts fail.
    EXPECT_FALSE(finder.FindPath(kT0, 0, 0, 0, 0, 0x7FFFFFFF, 0x6D6F6F52, 150, path));
    EXPECT_FALSE(finder.FindPath(kT0, int32_t(0x80000000), 0, 0, 0, 4, 4, 150, path));
}

TEST(PathFinderTest, CanMoveNeverCutsCorners) {
    auto grid = Grid({"...", ".#.", "..."});
    CPathFinder finder;
    finder.SetAttr(grid.get());
    struct Move { int32_t fx, fy, tx, ty; bool ok; };
    const Move moves[] = {
        {0, 0, 1, 0, true},   {0, 0, 1, 1, false},  // onto the closed cell
        {1, 0, 2, 1, false},  {1, 0, 0, 1, false},  // (1,1) is a side cell
        {0, 0, 0, 1, true},   {0, 2, 1, 2, true},
        {0, 0, -1, 0, false}, {2, 2, 3, 3, false},  // off the grid
        {2, 0, 2, -1, false},
    };
    for (const Move& m : moves)
        EXPECT_EQ(finder.CanMove(m.fx, m.fy, m.tx, m.ty), m.ok) << m.fx << "," << m.fy << " -> " << m.tx << "," << m.ty;
}

TEST(PathFinderTest, StartPositionInsideTheCell) {
    auto grid = OpenGrid(8, 8);
    CPathFinder finder;
    finder.SetAttr(grid.get());
    struct Start { int32_t cell, sub; float pos; };
    // The first column and row take no half-cell off.
    const Start starts[] = {{0, 0, 0.0f}, {0, 8, 0.5f}, {0, 15, 0.9375f}, {1, 0, 0.5f}, {3, 8, 3.0f}, {3, 0, 2.5f}};
    for (const Start& s : starts) {
        CPathInfo path;
        ASSERT_TRUE(finder.FindPath(kT0, s.cell, s.cell, s.sub, s.sub, 6, 6, 150, path));
        EXPECT_EQ(path.m_startX, s.pos) << s.cell << " " << s.sub;
        EXPECT_EQ(path.m_startY, s.pos) << s.cell << " " << s.sub;
    }
}

// A route laid by hand: start (2, 2) exactly, then east, then south-east.
CPathInfo HandPath() {
    CPathInfo path;
    path.m_steps = {{2, 2, 0, 1000}, {3, 2, 6, 1100}, {4, 3, 7, 1241}};
    path.m_startX = 1.5f;
    path.m_startY = 2.0f;
    return path;
}

TEST(PathInfoTest, GetPosAtAlongTheRoute) {
    struct At { uint32_t time; float x, y; int32_t dir, index; };
    const At table[] = {
        {999, 2.0f, 2.0f, 6, 0},      // before the start: start cell, first direction
        {1000, 1.5f, 2.0f, 0, 0},     // step 0's segment starts at the exact position
        {1050, 2.25f, 2.0f, 6, 0},    // half-way: the next step's direction
        {1100, 3.0f, 2.0f, 6, 1},     // exactly at a step: its cell, outgoing index
        {1169, 3.0f + 69.0f / 141.0f, 2.0f + 69.0f / 141.0f, 6, 1},
        {1170, 3.0f + 70.0f / 141.0f, 2.0f + 70.0f / 141.0f, 7, 1},  // 1100 + 141 / 2
        {1241, 4.0f, 3.0f, 7, -1},    // at the end: the last step
        {5000, 4.0f, 3.0f, 7, -1},
    };
    for (const At& a : table) {
        CPathInfo path = HandPath();
        float x = -1, y = -1;
        int32_t dir = -1;
        EXPECT_EQ(path.GetPosAt(a.time, x, y, dir), a.index) << a.time;
        EXPECT_FLOAT_EQ(x, a.x) << a.time;
        EXPECT_FLOAT_EQ(y, a.y) << a.time;
        EXPECT_EQ(dir, a.dir) << a.time;
    }
}

TEST(PathInfoTest, GetPosAtRemembersTheSegment) {
    CPathInfo path = HandPath();
    float x, y;
    int32_t dir;
    EXPECT_EQ(path.GetPosAt(1200, x, y, dir), 1);
    EXPECT_EQ(path.m_cursor, 1u);
    // Earlier than the remembered segment: not found again, the last step.
    EXPECT_EQ(path.GetPosAt(1010, x, y, dir), -1);
    EXPECT_EQ(x, 4.0f);
    // A cursor past the steps still ends at the last step.
    path.m_cursor = 9;
    EXPECT_EQ(path.GetPosAt(1010, x, y, dir), -1);
    EXPECT_EQ(y, 3.0f);
}

TEST(PathInfoTest, GetNextCell) {
    struct Next { uint32_t time; uint32_t arrival; float x, y; int32_t index; };
    const Next table[] = {
        {500, 1100, 3, 2, 0}, {1000, 1100, 3, 2, 0}, {1100, 1241, 4, 3, 1},
        {1240, 1241, 4, 3, 1}, {1241, 1241, 4, 3, -1}, {9000, 1241, 4, 3, -1},
    };
    const CPathInfo path = HandPath();
    for (const Next& n : table) {
        uint32_t arrival = 0;
        float x = -1, y = -1;
        EXPECT_EQ(path.GetNextCell(n.time, arrival, x, y), n.index) << n.time;
        EXPECT_EQ(arrival, n.arrival) << n.time;
        EXPECT_EQ(x, n.x) << n.time;
        EXPECT_EQ(y, n.y) << n.time;
    }
}

// Paths with no second step, or not yet timed, answer -1 and write nothing.
TEST(PathInfoTest, ShortOrUntimedPathsWriteNothing) {
    CPathInfo empty;
    CPathInfo one;
    one.m_steps = {{5, 5, 0, 1000}};
    CPathInfo untimed = HandPath();
    untimed.m_steps[0].time = 0;
    for (CPathInfo* path : {&empty, &one}) {
        float x = -1, y = -1;
        int32_t dir = -1;
        uint32_t arrival = 42;
        EXPECT_EQ(path->GetPosAt(500, x, y, dir), -1);
        EXPECT_EQ(path->GetPosAt(1500, x, y, dir), -1);
        EXPECT_EQ(path->GetNextCell(500, arrival, x, y), -1);
        EXPECT_EQ(path->GetNextCell(1500, arrival, x, y), -1);
        EXPECT_EQ(x, -1.0f);
        EXPECT_EQ(y, -1.0f);
        EXPECT_EQ(dir, -1);
        EXPECT_EQ(arrival, 42u);
    }
    float x = -1, y = -1;
    uint32_t arrival = 42;
    EXPECT_EQ(untimed.GetNextCell(500, arrival, x, y), -1);
    EXPECT_EQ(arrival, 42u);
    EXPECT_EQ(empty.GetEndTime(), 0u);
    EXPECT_EQ(one.GetEndTime(), 1000u);
}

} // namespace
