#include "world/path/path_finder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "files/formats/gat_res.h"

namespace {

// Neighbours are tried in this order of directions.
constexpr std::array<int32_t, 8> kSearchOrder = {5, 6, 7, 0, 1, 2, 3, 4};

constexpr double kDiagonalFactor = 1.414;

bool IsDiagonal(int32_t dir) { return (dir & 1) != 0; }

// Start position along one axis in cell units: the cell less half a cell
// (not in the first column or row), plus the offset in sixteenths.
float StartPosition(int32_t cell, int32_t sixteenths) {
    return float(sixteenths) / 16.0f + (cell > 0 ? float(cell) - 0.5f : 0.0f);
}

} // namespace

CPathFinder::CPathFinder() { m_open.reserve(kPoolSlots); }

void CPathFinder::Reset() {
    m_nodeIndex.Clear();
    m_open.clear();
}

bool CPathFinder::Walkable(int32_t x, int32_t y) const { return m_attr->IsPassable(x, y); }

// In 64 bits: a start far off the grid (cells come from packets) must not
// overflow; such an estimate is held at the int range.
int32_t CPathFinder::Estimate(int32_t x, int32_t y) const {
    const int64_t cells = std::abs(int64_t(x) - m_goalX) + std::abs(int64_t(y) - m_goalY);
    return int32_t(std::min<int64_t>(cells * kStraightCost, INT32_MAX));
}

bool CPathFinder::CanMove(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) const {
    if (!m_attr || !Walkable(toX, toY)) return false;
    if (fromX == toX || fromY == toY) return true;
    return Walkable(fromX, toY) && Walkable(toX, fromY);
}

PATH_NODE* CPathFinder::GetNode(int32_t x, int32_t y) {
    if (m_gridSized) return GetGridNode(x, y);
    // Unsigned arithmetic: a start far outside the grid wraps instead of
    // overflowing; every other cell searched lies inside the grid.
    const int32_t key = int32_t(uint32_t(y) * uint32_t(m_attr->m_width) + uint32_t(x));
    if (PATH_NODE* node = m_nodeIndex.Find(key)) return node;
    if (m_nodeCount >= kMaxNodes) return nullptr;
    PATH_NODE* node = &m_pool[m_nodeCount++];
    *node = PATH_NODE{};
    node->x = x;
    node->y = y;
    m_nodeIndex.Add(key, node);
    return node;
}

// Cells of the grid and its one-cell rim (a start may stand there); the
// store never grows past its reserve, so the nodes' addresses hold.
PATH_NODE* CPathFinder::GetGridNode(int32_t x, int32_t y) {
    if (x < -1 || y < -1 || x > m_attr->m_width || y > m_attr->m_height) return nullptr;
    const size_t key = size_t(y + 1) * size_t(m_gridStride) + size_t(x + 1);
    if (key >= m_gridIndex.size()) return nullptr;
    if (const uint32_t at = m_gridIndex[key]) return &m_gridNodes[at - 1];
    if (m_gridNodes.size() >= m_gridNodes.capacity()) return nullptr;
    PATH_NODE& node = m_gridNodes.emplace_back();
    node.x = x;
    node.y = y;
    m_gridIndex[key] = uint32_t(m_gridNodes.size());
    return &node;
}

bool CPathFinder::FindPath(uint32_t startTime, int32_t startX, int32_t startY, int32_t subX,
                           int32_t subY, int32_t goalX, int32_t goalY, int32_t msPerCell,
                           CPathInfo& out) {
    m_goalX = goalX;
    m_goalY = goalY;
    if (startX == goalX && startY == goalY) return false;
    out.m_cursor = 0;
    Reset();
    m_nodeCount = 0;
    if (!m_attr) return false;
    // The search enters passable cells only: a goal that is not one is
    // never reached.
    if (!Walkable(goalX, goalY)) return false;
    // A start can only reach the grid from at most one cell outside it.
    const auto beyond = [](int32_t cell, int32_t size) { return cell < -1 || cell > size; };
    if (beyond(startX, m_attr->m_width) || beyond(startY, m_attr->m_height)) return false;
    if (m_gridSized) {
        m_gridStride = std::max(m_attr->m_width, 0) + 2;
        const size_t cells = size_t(m_gridStride) * size_t(std::max(m_attr->m_height, 0) + 2);
        m_gridIndex.assign(cells, 0);
        m_gridNodes.clear();
        m_gridNodes.reserve(cells);
    }

    PATH_NODE* start = GetNode(startX, startY);
    start->state = kOpen;
    start->f = Estimate(startX, startY);
    PushOpen(start);

    while (!m_open.empty()) {
        PATH_NODE* node = PopOpen();
        if (node->x == goalX && node->y == goalY) {
            out.m_startX = StartPosition(startX, subX);
            out.m_startY = StartPosition(startY, subY);
            BuildPath(startTime, *node, msPerCell, out);
            return true;
        }
        for (int32_t dir : kSearchOrder) {
            const int32_t x = node->x + kStepX[dir];
            const int32_t y = node->y + kStepY[dir];
            if (!CanMove(node->x, node->y, x, y)) continue;
            const int32_t cost = IsDiagonal(dir) ? kDiagonalCost : kStraightCost;
            if (!Relax(*node, cost, x, y, dir)) return false;
        }
        node->state = kClosed;
    }
    return false;
}

bool CPathFinder::Relax(PATH_NODE& parent, int32_t cost, int32_t x, int32_t y, int32_t dir) {
    const int32_t g = parent.g + cost;
    PATH_NODE* node = GetNode(x, y);
    if (!node) return false;
    if (node->state == kNew) {
        node->parent = &parent;
        node->g = g;
        node->dir = dir;
        node->state = kOpen;
        node->f = g + Estimate(x, y);
        PushOpen(node);
        return true;
    }
    if (g >= node->g) return true;
    node->parent = &parent;
    node->g = g;
    node->dir = dir;
    node->f = g + Estimate(x, y);
    if (node->state == kClosed) {
        // Reopened in name only: it is not expanded again.
        node->state = kOpen;
        return true;
    }
    for (size_t i = 0; i < m_open.size(); ++i) {
        if (m_open[i]->x == x && m_open[i]->y == y) {
            MoveUp(i);
            break;
        }
    }
    return true;
}

void CPathFinder::BuildPath(uint32_t startTime, const PATH_NODE& goal, int32_t msPerCell,
                            CPathInfo& out) const {
    size_t count = 0;
    for (const PATH_NODE* node = &goal; node; node = node->parent) ++count;
    out.m_steps.resize(count);
    size_t k = count;
    for (const PATH_NODE* node = &goal; node; node = node->parent) {
        PATH_STEP& step = out.m_steps[--k];
        step.x = node->x;
        step.y = node->y;
        step.dir = node->parent ? node->dir : 0;
    }
    out.m_steps[0].time = startTime;
    const double dx = double(out.m_steps[1].x) - double(out.m_startX);
    const double dy = double(out.m_steps[1].y) - double(out.m_startY);
    out.m_steps[1].time = startTime + uint32_t(int64_t(msPerCell * std::sqrt(dx * dx + dy * dy)));
    const uint32_t straight = uint32_t(msPerCell);
    const uint32_t diagonal = uint32_t(int64_t(msPerCell * kDiagonalFactor));
    for (size_t i = 2; i < count; ++i)
        out.m_steps[i].time = out.m_steps[i - 1].time + (IsDiagonal(out.m_steps[i].dir) ? diagonal : straight);
}

void CPathFinder::PushOpen(PATH_NODE* node) {
    m_open.push_back(node);
    MoveUp(m_open.size() - 1);
}

void CPathFinder::MoveUp(size_t index) {
    PATH_NODE* node = m_open[index];
    while (index > 0) {
        const size_t parent = (index - 1) / 2;
        if (m_open[parent]->f <= node->f) break;
        m_open[index] = m_open[parent];
        index = parent;
    }
    m_open[index] = node;
}

PATH_NODE* CPathFinder::PopOpen() {
    PATH_NODE* top = m_open.front();
    PATH_NODE* last = m_open.back();
    m_open.pop_back();
    if (m_open.empty()) return top;
    const size_t size = m_open.size();
    size_t hole = 0;
    for (size_t left = 1; left < size; left = 2 * hole + 1) {
        const size_t right = left + 1;
        const size_t child = right < size && m_open[right]->f <= m_open[left]->f ? right : left;
        m_open[hole] = m_open[child];
        hole = child;
    }
    m_open[hole] = last;
    MoveUp(hole);
    return top;
}
