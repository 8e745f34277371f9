#pragma once
// The four edges of a window rectangle, for snapping a moving window onto
// the edges of the screen and of other windows.
#include <cstdint>

struct CRectEdges {
    // A vertical edge: its x and its top and bottom y; a horizontal edge:
    // its y and its left and right x.
    struct Edge {
        int32_t at, from, to;
    };
    Edge left{}, right{}, top{}, bottom{};

    void Set(int x, int y, int w, int h);
    // Exchanges left with right and top with bottom (the screen as a frame
    // whose inner sides windows snap to).
    void Mirror();
    // Called on a fixed rectangle: the shifts that put an edge of `moving` on
    // the matching edge of this one when they are at most 10 pixels apart;
    // 0 where nothing is within reach.
    void GetSnapDelta(const CRectEdges& moving, int* dx, int* dy) const;

    static constexpr int kSnapReach = 10;
};
