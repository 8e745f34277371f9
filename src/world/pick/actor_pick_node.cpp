/*
 * Keeps the pick records of drawn objects in a tree of screen quadrants and finds the one under a
 * point. Insert walks down to a leaf by the record's top-left corner, and Pick follows the same
 * Quadrant rule before it tries the other branches. Each node owns its records and children, so a
 * pointer returned by Pick is good only until the next Clear or Build of that tree.
 */
#include "world/pick/actor_pick_node.h"

#include <cmath>
#include <limits>

namespace {

// Screen coordinates toward zero; values beyond the integers (an object
// projected from just beside the eye) stop at their ends.
int32_t Truncate(float v) {
    constexpr float kLow = float(std::numeric_limits<int32_t>::min());
    // Converting a float outside the int32_t range is undefined, hence the clamps. Floats just
    // below 2^31 are 128 apart, which gives 2147483520.
    constexpr float kHigh = 2147483520.0f;  // the largest float below 2^31
    if (std::isnan(v)) return 0;
    if (v <= kLow) return std::numeric_limits<int32_t>::min();
    if (v >= kHigh) return int32_t(kHigh);
    return int32_t(v);
}

} // namespace

CActorPickNode::~CActorPickNode() { Clear(); }

void CActorPickNode::Build(int depth, int x0, int y0, int x1, int y1) {
    Clear();
    m_x0 = x0;
    m_y0 = y0;
    m_x1 = x1;
    m_y1 = y1;
    if (depth <= 0) return;
    // Quadrant splits at these same halves, so the two must change together. With x1 = 639 the
    // half is 319: x = 319 goes left and x = 320 goes right.
    const int32_t hx = m_x1 / 2;
    const int32_t hy = m_y1 / 2;
    const int32_t rects[4][4] = {
        {m_x0, m_y0, hx, hy},
        {hx + 1, m_y0, m_x1, hy},
        {hx + 1, hy + 1, m_x1, m_y1},
        {m_x0, hy + 1, hx, m_y1},
    };
    for (int q = 0; q < 4; ++q) {
        m_child[q] = std::make_unique<CActorPickNode>();
        m_child[q]->Build(depth - 1, rects[q][0], rects[q][1], rects[q][2], rects[q][3]);
    }
}

void CActorPickNode::Clear() {
    m_records.clear();
    for (auto& child : m_child) child.reset();
}

int CActorPickNode::Quadrant(int32_t x, int32_t y) const {
    const bool right = x > m_x1 / 2;
    const bool below = y > m_y1 / 2;
    if (right) return below ? 2 : 1;
    return below ? 3 : 0;
}

void CActorPickNode::Insert(std::unique_ptr<PICK_RECORD> record) {
    if (!record) return;
    const int32_t a = Truncate(record->left);
    const int32_t b = Truncate(record->top);
    CActorPickNode* node = this;
    while (node->m_child[0]) node = node->m_child[node->Quadrant(a, b)].get();
    node->m_records.push_back(std::move(record));
}

const PICK_RECORD* CActorPickNode::Pick(float x, float y) const {
    if (!m_child[0]) return PickHere(x, y);
    const int q = Quadrant(Truncate(x), Truncate(y));
    // A hit in the pointer's own quadrant ends the search, even if another quadrant holds a record
    // of higher priority.
    if (const PICK_RECORD* found = m_child[q]->Pick(x, y)) return found;
    // A record is filed by its corner alone and may reach across the split, so the other quadrants
    // can also hold a match.
    for (int other = 0; other < 4; ++other) {
        if (other == q) continue;
        if (const PICK_RECORD* found = m_child[other]->Pick(x, y)) return found;
    }
    return nullptr;
}

const PICK_RECORD* CActorPickNode::PickHere(float x, float y) const {
    const PICK_RECORD* best = nullptr;
    float bestPriority = 0;
    for (const auto& record : m_records) {
        const bool inside = record->left < x && x < record->right && record->top < y && y < record->bottom;
        if (inside && record->Priority() > bestPriority) {
            best = record.get();
            bestPriority = record->Priority();
        }
    }
    return best;
}
