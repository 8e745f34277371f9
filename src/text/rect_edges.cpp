/*
 * Holds a rectangle as four edges and works out how far a moving rectangle must shift to line up
 * with a fixed one. GetSnapDelta compares the edges in pairs and only reports the shift; the
 * caller applies it.
 */
#include "text/rect_edges.h"

#include <cstdlib>

namespace {

// The subtraction is done in 64 bits, so coordinates far apart cannot overflow; a gap of exactly
// 10 still counts.
bool WithinReach(int a, int b) { return std::llabs(static_cast<long long>(a) - b) <= CRectEdges::kSnapReach; }

bool Intersect(int aFrom, int aTo, int bFrom, int bTo) { return aFrom <= bTo && bFrom <= aTo; }

} // namespace

void CRectEdges::Set(int x, int y, int w, int h) {
    left = {x, y, y + h};
    right = {x + w, y, y + h};
    top = {y, x, x + w};
    bottom = {y + h, x, x + w};
}

void CRectEdges::Mirror() {
    // Copied first, since the next line overwrites it.
    const Edge l = left;
    left = right;
    right = l;
    const Edge t = top;
    top = bottom;
    bottom = t;
}

void CRectEdges::GetSnapDelta(const CRectEdges& moving, int* dx, int* dy) const {
    const CRectEdges& m = moving;
    *dx = 0;
    *dy = 0;
    if (Intersect(left.from, left.to, m.left.from, m.left.to)) {
        bool set = true;
        // Side by side: a fixed left edge at 100 and a moving right edge at 93 give a dx of 7.
        if (WithinReach(left.at, m.right.at)) *dx = left.at - m.right.at;
        else if (WithinReach(right.at, m.left.at)) *dx = right.at - m.left.at;
        else set = false;
        if (set) {
            if (WithinReach(top.at, m.top.at)) *dy = top.at - m.top.at;
            else if (WithinReach(bottom.at, m.bottom.at)) *dy = bottom.at - m.bottom.at;
        }
    }
    // Runs even when the block above found a shift and may replace it; the early return keeps what
    // was found there.
    if (Intersect(top.from, top.to, m.top.from, m.top.to)) {
        if (WithinReach(top.at, m.bottom.at)) *dy = top.at - m.bottom.at;
        else if (WithinReach(bottom.at, m.top.at)) *dy = bottom.at - m.top.at;
        else return;
        if (WithinReach(left.at, m.left.at)) *dx = left.at - m.left.at;
        else if (WithinReach(right.at, m.right.at)) *dx = right.at - m.right.at;
    }
}
