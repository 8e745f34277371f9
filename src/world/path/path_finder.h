#pragma once
// Walking routes between two cells of a map's attribute grid: an A* search
// over the eight neighbours of a cell, bounded by a fixed pool of nodes, so
// only short routes are found. The result is a CPathInfo timed in
// milliseconds per cell. One finder serves the actors; the navigation
// system keeps its own.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "world/path/path_info.h"
#include "world/path/path_node_index.h"

class C3dAttr;

struct PATH_NODE {
    int32_t x = 0;
    int32_t y = 0;
    PATH_NODE* parent = nullptr;
    int32_t g = 0;      // cost from the start
    int32_t f = 0;      // g plus the estimate to the goal
    int32_t state = 0;  // kNew, kOpen or kClosed
    int32_t dir = 0;    // direction of the step that reached the node
};

class CPathFinder {
public:
    // Slots of the node pool; the last one is never handed out, so a search
    // touches at most kPoolSlots - 1 cells.
    static constexpr uint32_t kPoolSlots = 150;
    static constexpr uint32_t kMaxNodes = kPoolSlots - 1;
    enum NodeState : int32_t { kNew = 0, kOpen = 1, kClosed = 2 };

    CPathFinder();

    // Grid-sized node store: nodes come from a store as large as the grid
    // (and its one-cell rim), so a route across a whole map is found; off,
    // the fixed pool bounds every search to short routes.
    void SetGridSized(bool on) { m_gridSized = on; }
    bool IsGridSized() const { return m_gridSized; }

    // The grid searched from now on (each map, or the navigation system's).
    void SetAttr(const C3dAttr* attr) { m_attr = attr; }
    // Forgets the cells of the last search.
    void Reset();
    // A route from the start cell to the goal cell; subX and subY place the
    // walker inside its start cell in sixteenths. True with `out` filled;
    // false when start equals goal (`out` untouched), when the goal cannot
    // be reached, when more nodes than the pool holds would be needed, or
    // when no grid is set. After a failed search `out.m_cursor` is 0 and
    // its steps are unchanged.
    bool FindPath(uint32_t startTime, int32_t startX, int32_t startY, int32_t subX, int32_t subY,
                  int32_t goalX, int32_t goalY, int32_t msPerCell, CPathInfo& out);
    // A step onto a walkable cell inside the grid; a diagonal step also
    // needs both side cells walkable, so corners are never cut.
    bool CanMove(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) const;

    // Step of each direction and its cost: even directions are straight
    // steps (10), odd ones diagonal (14).
    static constexpr std::array<int32_t, 8> kStepX = {0, -1, -1, -1, 0, 1, 1, 1};
    static constexpr std::array<int32_t, 8> kStepY = {1, 1, 0, -1, -1, -1, 0, 1};
    static constexpr int32_t kStraightCost = 10;
    static constexpr int32_t kDiagonalCost = 14;

private:
    bool Walkable(int32_t x, int32_t y) const;
    int32_t Estimate(int32_t x, int32_t y) const;
    // The cell's node; a fresh one from the pool when the cell has none;
    // null once the pool is used up.
    PATH_NODE* GetNode(int32_t x, int32_t y);
    // False only when the pool is used up.
    bool Relax(PATH_NODE& parent, int32_t cost, int32_t x, int32_t y, int32_t dir);
    void BuildPath(uint32_t startTime, const PATH_NODE& goal, int32_t msPerCell, CPathInfo& out) const;

    // The open list is a binary min-heap on f. Among equal f: a pushed node
    // rises only past strictly greater parents; a pop moves the hole down
    // through the smaller child (the right one when both are equal).
    void PushOpen(PATH_NODE* node);
    void MoveUp(size_t index);
    PATH_NODE* PopOpen();

    PATH_NODE* GetGridNode(int32_t x, int32_t y);

    const C3dAttr* m_attr = nullptr;
    bool m_gridSized = false;
    // The grid-sized store: one node per cell touched, and per cell of the
    // grid with its rim the node's place in the store plus one (0: none).
    std::vector<PATH_NODE> m_gridNodes;
    std::vector<uint32_t> m_gridIndex;
    int32_t m_gridStride = 0;
    int32_t m_goalX = 0;
    int32_t m_goalY = 0;
    uint32_t m_nodeCount = 0;
    std::array<PATH_NODE, kPoolSlots> m_pool;
    CPathNodeIndex m_nodeIndex;
    std::vector<PATH_NODE*> m_open;
};
