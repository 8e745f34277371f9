// Attribute grids: versions, the world-to-cell mapping with its truncation
// and extrapolation, bilinear heights, cell types, the ray test, height
// ranges, positions far outside, and files that claim more cells than they
// hold.
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "files/formats/gat_res.h"
#include "maps/gat_writer.h"
#include "map_test_env.h"
#include "shell/math/intersect.h"

namespace {

using GatTest = MapReaderTest;

// A grid whose cell (c, r) has corners 10r + c + {0, 1, 2, 3} and type c + r.
maps::GatData Grid(int32_t width, int32_t height, uint8_t minor = 2) {
    maps::GatData grid;
    grid.minor = minor;
    grid.width = width;
    grid.height = height;
    // Cells are stored row by row, so cell (c, r) is at index r x width + c. In a 3 x 2 grid, cell
    // (2, 1) is the last, index 5, with heights 12 to 15 and type 3.
    for (int32_t r = 0; r < height; ++r)
        for (int32_t c = 0; c < width; ++c) {
            const float base = float(10 * r + c);
            grid.cells.push_back({{base, base + 1, base + 2, base + 3}, c + r});
        }
    return grid;
}

std::unique_ptr<C3dAttr> Read(const maps::GatData& grid) {
    auto attr = std::make_unique<C3dAttr>();
    const auto bytes = maps::WriteGat(grid);
    // An EXPECT, because ASSERT needs a function that returns void. After a failure the caller
    // still gets an object, just not the grid it asked for.
    EXPECT_TRUE(attr->ReadFrom(bytes.data(), bytes.size()));
    return attr;
}

TEST_F(GatTest, ReadsEveryVersionThroughTheResourceFile) {
    for (uint8_t minor : {0, 1, 2}) {
        WriteData("plain.gat", maps::WriteGat(Grid(3, 2, minor)));
        C3dAttr attr;
        ASSERT_TRUE(attr.Load("plain.gat")) << int(minor);
        EXPECT_EQ(attr.m_width, 3);
        EXPECT_EQ(attr.m_height, 2);
        EXPECT_EQ(attr.m_zoom, 5);
        ASSERT_NE(attr.GetCell(2, 1), nullptr);
        EXPECT_EQ(attr.GetCell(2, 1)->h1, 12.0f);
        EXPECT_EQ(attr.GetCell(2, 1)->h4, 15.0f);
        EXPECT_EQ(attr.GetCell(2, 1)->type, 3);
        // Column 3 is one past the last of three; without a check on the column, index 1 x 3 + 3
        // would lie past the end, and in a higher grid it would name a cell of the next row.
        EXPECT_EQ(attr.GetCell(3, 1), nullptr);
        EXPECT_EQ(attr.GetCell(-1, 0), nullptr);
    }
    EXPECT_TRUE(Shown().empty());
}

TEST_F(GatTest, MissingFileOrOtherMagicShowsTheOldFormatMessage) {
    C3dAttr attr;
    EXPECT_FALSE(attr.Load("none.gat"));
    auto bytes = maps::WriteGat(Grid(2, 2));
    // Spoils the last byte of the four-byte magic and nothing else.
    bytes[3] = 'X';
    EXPECT_FALSE(attr.ReadFrom(bytes.data(), bytes.size()));
    ASSERT_EQ(Shown().size(), 2u);
    // rfind with position 0 tests for a beginning. The missing file and the wrong magic give the
    // same text, so the message does not tell them apart.
    EXPECT_EQ(Shown()[0].rfind("Block Attr \xC0\xCC ", 0), 0u);
    EXPECT_NE(Shown()[0].find(" GAT "), std::string::npos);
    EXPECT_EQ(Shown()[0], Shown()[1]);
}

TEST_F(GatTest, UnsupportedVersionSucceedsEmptyWithEveryHeightZero) {
    // A newer minor, a newer major, and an older major with a minor that is otherwise accepted.
    for (auto [major, minor] : {std::pair{1, 3}, {2, 0}, {0, 2}}) {
        Shown().clear();
        maps::GatData grid = Grid(2, 2);
        grid.major = uint8_t(major);
        grid.minor = uint8_t(minor);
        C3dAttr attr;
        const auto bytes = maps::WriteGat(grid);
        // The read reports success although nothing was taken in, so a caller has to look at the
        // size or the message to notice.
        EXPECT_TRUE(attr.ReadFrom(bytes.data(), bytes.size()));
        EXPECT_EQ(Shown(), std::vector<std::string>{"C3dAttr::Unsupported Version"});
        EXPECT_EQ(attr.m_width, 0);
        EXPECT_EQ(attr.GetHeight(-5, -5), 0.0f);
        EXPECT_EQ(attr.GetCell(0, 0), nullptr);
    }
}

TEST_F(GatTest, WorldPositionsMapToCellsOfTwoByTwoGrid) {
    maps::GatData grid = Grid(2, 2);
    for (auto& cell : grid.cells) cell.heights[0] = cell.heights[1] = cell.heights[2] = cell.heights[3] = float(cell.type * 7 + 1);
    // Index 1 is cell (1, 0). It shares type 1 with cell (0, 1), and the height of 100 tells the
    // two apart, so swapped axes would be seen.
    grid.cells[1].heights[0] = grid.cells[1].heights[1] = grid.cells[1].heights[2] = grid.cells[1].heights[3] = 100;
    const auto attrRes = Read(grid);
    const C3dAttr& attr = *attrRes;
    // Cell types: (0, 0) 0, (1, 0) 1, (0, 1) 1, (1, 1) 2; flat heights 7 x type + 1,
    // except cell (1, 0) at 100.
    struct Case {
        float x, z, height;
    };
    // The column is x / 5 + 1 here, cut toward zero. -9 gives -0.8 and so column 0, while -10
    // gives -1 and is outside; 4.9 gives 1.98, column 1, and 5 gives 2, past the last column.
    for (const Case& c : {Case{-5, -5, 1}, {4.9f, 4.9f, 15}, {0, -5, 100}, {-5, 0, 8}, {5, 0, 0}, {0, 5, 0},
                          {-9, -9, 1}, {-10, -10, 0}, {-10.1f, 0, 0}}) {
        EXPECT_FLOAT_EQ(attr.GetHeight(c.x, c.z), c.height) << c.x << ", " << c.z;
    }
    EXPECT_EQ(attr.GetCellType(-5, -5), 0);
    EXPECT_EQ(attr.GetCellType(4.9f, 4.9f), 2);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(GatTest, HeightIsBilinearAndExtrapolatesLessThanOneCellBelowTheLowEdge) {
    maps::GatData grid;
    grid.width = grid.height = 1;
    // The corners run low x, high x at low z and then the same at high z, so this cell rises by 10
    // along x and is level along z.
    grid.cells.push_back({{0, 10, 0, 10}, 0});
    auto attrRes = Read(grid);
    const C3dAttr& attr = *attrRes;
    // Cell (0, 0) spans x and z from -2.5 to 2.5.
    EXPECT_FLOAT_EQ(attr.GetHeight(0, 0), 5);
    EXPECT_FLOAT_EQ(attr.GetHeight(-2.5f, 1), 0);
    // One unit in from the low edge is 1 / 5 of the cell, and 0.2 x 10 = 2.
    EXPECT_FLOAT_EQ(attr.GetHeight(-1.5f, 2), 2);
    EXPECT_FLOAT_EQ(attr.GetHeight(2.4f, -2), 9.8f);
    // fx between -5 and 0 truncates to column 0: the cell's slope continues.
    EXPECT_FLOAT_EQ(attr.GetHeight(-4.5f, 0), -4);
    EXPECT_FLOAT_EQ(attr.GetHeight(-7.5f, 0), 0);  // a whole cell below: outside
    EXPECT_FLOAT_EQ(attr.GetHeight(2.5f, 0), 0);   // the high edge is outside

    grid.cells[0] = {{0, 0, 20, 20}, 0};  // rising in z
    // This frees the grid that attr refers to, so the lines below go through attrRes.
    attrRes = Read(grid);
    EXPECT_FLOAT_EQ(attrRes->GetHeight(0, 0), 10);
    // 3.75 / 5 = 0.75 of the way along z, and 0.75 x 20 = 15.
    EXPECT_FLOAT_EQ(attrRes->GetHeight(0, 1.25f), 15);
}

TEST_F(GatTest, PositionsThatAreNotFiniteOrFarOutAreOutside) {
    const auto attrRes = Read(Grid(4, 4));
    const C3dAttr& attr = *attrRes;
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Converting a float that does not fit to an integer is undefined in C++, so the range has to
    // be checked before a cell index is made from these.
    for (float v : {nan, inf, -inf, 1e30f, -1e30f, 3e9f, -3e9f}) {
        EXPECT_EQ(attr.GetHeight(v, 0), 0.0f) << v;
        EXPECT_EQ(attr.GetHeight(0, v), 0.0f) << v;
    }
    Shown().clear();
    EXPECT_EQ(attr.GetCellType(nan, -1e30f), 1);
    EXPECT_EQ(attr.GetCellType(1e30f, -7.9f), 1);
    // The texts show the positions as integers: NaN becomes 0, values too large stop at the ends
    // of the 32-bit range, and -7.9 loses its fraction. Both coordinates are shown even though
    // -7.9 itself is inside the grid.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"0\n", "-2147483648\n", "2147483647\n", "-7\n"}));
}

TEST_F(GatTest, CellTypeOutsideShowsBothCoordinatesAndIsClosed) {
    const auto attrRes = Read(Grid(2, 2));
    const C3dAttr& attr = *attrRes;
    // 5 is the high edge of a grid two cells wide, while -3.7 is inside. The answer is 1, a type
    // that IsPassable treats as closed.
    EXPECT_EQ(attr.GetCellType(5, -3.7f), 1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"5\n", "-3\n"}));
}

TEST_F(GatTest, TypesOneAndFiveAreClosed) {
    maps::GatData grid;
    grid.width = 7;
    grid.height = 1;
    // One cell per type in a single row, so that the column number is also the type.
    for (int32_t type = 0; type < 7; ++type) grid.cells.push_back({{}, type});
    const auto attrRes = Read(grid);
    const C3dAttr& attr = *attrRes;
    for (int32_t type = 0; type < 7; ++type) EXPECT_EQ(attr.IsPassable(type, 0), type != 1 && type != 5) << type;
    // IsPassable takes cell numbers, not world positions, and cells outside the grid count as
    // closed.
    EXPECT_FALSE(attr.IsPassable(7, 0));
    EXPECT_FALSE(attr.IsPassable(0, -1));
}

TEST_F(GatTest, RayMeetsTheNearerOfTheCellsTwoTriangles) {
    maps::GatData grid;
    grid.width = 3;
    grid.height = 2;
    grid.cells.resize(6);
    // Cell (2, 1) spans x 5..10 (column - 3 / 2 = 1) and z 0..5 (row - 1).
    grid.cells[5].heights[0] = 0;   // (5, 0)
    grid.cells[5].heights[1] = 10;  // (10, 0)
    grid.cells[5].heights[2] = 0;   // (5, 5)
    grid.cells[5].heights[3] = 10;  // (10, 5)
    const auto attrRes = Read(grid);
    const C3dAttr& attr = *attrRes;

    // Straight down at x = 7 from y = 50: the plane y = 2 (x - 5) is at 4.
    C3dRay down;
    down.origin = {7, 50, 1};
    down.direction = {0, -1, 0};
    // The result is the distance along the ray: from 50 down to 4 is 46.
    EXPECT_FLOAT_EQ(attr.RayIntersectCell(down, 2, 1), 46);
    down.origin = {9, 50, 4};  // over the second triangle: height 8
    EXPECT_FLOAT_EQ(attr.RayIntersectCell(down, 2, 1), 42);
    // Along x at y = 5 from x = -100 it meets the slope at x = 7.5.
    C3dRay across;
    across.origin = {-100, 5, 2};
    across.direction = {1, 0, 0};
    // The slope reaches height 5 at x = 5 + 5 / 2 = 7.5, which is 107.5 from the start.
    EXPECT_FLOAT_EQ(attr.RayIntersectCell(across, 2, 1), 107.5f);
    // Beside the cell, and cells outside the grid.
    down.origin = {11, 50, 1};
    // Two different answers for no hit: 999999 when the ray misses an existing cell, and 0 when
    // the cell is not in the grid. A caller looking for the nearest hit must not take that 0 for a
    // distance.
    EXPECT_EQ(attr.RayIntersectCell(down, 2, 1), 999999.0f);
    EXPECT_EQ(attr.RayIntersectCell(down, 3, 1), 0.0f);
    EXPECT_EQ(attr.RayIntersectCell(down, 2, -1), 0.0f);
    // A NaN origin counts as a miss, so it must not slip through the comparisons as a hit.
    down.origin = {std::numeric_limits<float>::quiet_NaN(), 50, 1};
    EXPECT_EQ(attr.RayIntersectCell(down, 2, 1), 999999.0f);
}

TEST_F(GatTest, HeightRangeCoversTheRectangleInsideTheGrid) {
    const auto attrRes = Read(Grid(4, 3));  // cell (c, r): 10r + c .. 10r + c + 3
    const C3dAttr& attr = *attrRes;
    float low = 0, high = 0;
    // Both ends of the rectangle belong to it: columns 1 to 2 and rows 0 to 1. The lowest corner
    // is that of cell (1, 0), 1, and the highest that of cell (2, 1), 12 + 3 = 15.
    attr.GetHeightRange({1, 0, 2, 1}, low, high);
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 15);
    // The rectangle is cut to the grid; the top is cell (3, 2) with 23 + 3 = 26.
    attr.GetHeightRange({-100, -100, 100, 100}, low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 26);
    attr.GetHeightRange({3, 2, 3, 2}, low, high);
    EXPECT_EQ(low, 23);
    EXPECT_EQ(high, 26);
    attr.GetHeightRange({4, 0, 9, 9}, low, high);  // wholly outside
    // With no cell visited the start values remain and low is greater than high, which is how a
    // caller can tell an empty range from a flat one.
    EXPECT_EQ(low, 999999.0f);
    EXPECT_EQ(high, -999999.0f);
    attr.GetHeightRange({2, 0, 1, 0}, low, high);  // empty
    EXPECT_EQ(low, 999999.0f);
}

TEST_F(GatTest, HeightRangeOfAGridWithoutColumnsVisitsNoRows) {
    // No cells, but two billion rows declared: a walk over the rows alone
    // would take seconds.
    std::vector<uint8_t> bytes = maps::WriteGat(Grid(0, 0));
    const uint32_t rows = 0x7FFFFFFF;
    // The height is at byte 10, behind the magic, the version and the width. Zero columns times
    // this many rows is still no cells, so the file holds all it claims and the read succeeds.
    std::memcpy(&bytes[10], &rows, 4);
    C3dAttr attr;
    ASSERT_TRUE(attr.ReadFrom(bytes.data(), bytes.size()));
    ASSERT_EQ(attr.m_height, int32_t(rows));
    float low = 0, high = 0;
    const auto start = std::chrono::steady_clock::now();
    // The widest rectangle there is, so just the grid's own size can limit the walk.
    attr.GetHeightRange({INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, low, high);
    // The steady clock is not moved by changes to the system time, which could spoil the
    // measurement.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    EXPECT_EQ(low, 999999.0f);
    EXPECT_EQ(high, -999999.0f);
}

TEST_F(GatTest, FilesClaimingMoreCellsThanTheyHoldFailUnchanged) {
    const auto good = maps::WriteGat(Grid(3, 3));
    // Starts behind the magic and the version, so these cuts fall in the size fields or in the
    // cells.
    for (size_t size = 6; size < good.size(); ++size) {
        C3dAttr attr;
        EXPECT_FALSE(attr.ReadFrom(good.data(), size)) << size;
        EXPECT_EQ(attr.m_width, 0);
        EXPECT_TRUE(attr.m_cells.empty());
    }
    struct Case {
        uint32_t width, height;
    };
    // 65536 x 65536 is 2 to the 32nd, which becomes 0 in 32 bits and would look like a grid
    // without cells. 0xFFFFFFFF and 0x80000000 are negative when read as signed numbers, and 4 x 3
    // asks for 12 cells where the file holds 9.
    for (const Case& c : {Case{0x7FFFFFFF, 0x7FFFFFFF}, {0xFFFFFFFF, 3}, {3, 0x80000000}, {65536, 65536}, {4, 3}}) {
        auto bytes = good;
        Patch32(bytes, 6, c.width);
        Patch32(bytes, 10, c.height);
        // Starts from a loaded 1 x 1 grid, so the checks below show that a failed read keeps the
        // old size and cells.
        auto attr = Read(Grid(1, 1));
        EXPECT_FALSE(attr->ReadFrom(bytes.data(), bytes.size())) << c.width << " x " << c.height;
        EXPECT_EQ(attr->m_width, 1);
        EXPECT_EQ(attr->m_cells.size(), 1u);
    }
    // An empty grid is a grid.
    maps::GatData empty;
    C3dAttr attr;
    const auto bytes = maps::WriteGat(empty);
    EXPECT_TRUE(attr.ReadFrom(bytes.data(), bytes.size()));
    EXPECT_EQ(attr.GetHeight(0, 0), 0.0f);
}

} // namespace

namespace {

// A grid whose size is set before its cells are read answers as if outside:
// no cell, height 0, no rise in a height range.
TEST(GatSizeWithoutCells, NothingIsReadPastTheCells) {
    C3dAttr attr;
    // The size is set by hand and m_cells stays empty. Cell (1, 1), index 5, passes a check
    // against 4 x 4, so a lookup has to compare with the number of cells held as well.
    attr.m_width = 4;
    attr.m_height = 4;
    EXPECT_EQ(attr.GetCell(1, 1), nullptr);
    EXPECT_EQ(attr.GetHeight(0.0f, 0.0f), 0.0f);
    EXPECT_FALSE(attr.IsPassable(1, 1));
    float low = 0, high = 0;
    attr.GetHeightRange(CAttrCellRect{0, 0, 3, 3}, low, high);
    EXPECT_EQ(low, 999999.0f);
    EXPECT_EQ(high, -999999.0f);
}

} // namespace
