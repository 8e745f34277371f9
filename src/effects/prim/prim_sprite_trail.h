#pragma once
// The sprite trail's drawing as the kinds that draw copies of it share it:
// every segment of the trail projected, the current act motion's clips
// placed on it, and each clip drawn in the looks the caller gives it
// (shifted, grown, coloured, raised in depth). Also kind 5's flight, which
// the flying copies reuse whole.
#include <cstdint>
#include <functional>

#include "shell/math/math3d.h"

class CEffectPrim;
struct CActLayer;
struct PrimSegment;

// One drawing of a trail clip: its rectangle moved by (dx, dy) screen
// pixels and grown by `grow` pixels on every side, in `color` (0xAARRGGBB)
// with the render `flags`, its edges' 1 / z raised by `depthRaise`.
struct TrailClipLook {
    float dx = 0, dy = 0, grow = 0;
    uint32_t color = 0;
    unsigned flags = 1;
    float depthRaise = 0.0001f;
};

// The most looks one clip may be given.
inline constexpr int kMaxTrailLooks = 6;
// Fills `looks` (room for kMaxTrailLooks) for a clip of a segment and
// returns how many it filled.
using TrailLooks = std::function<int(const PrimSegment& segment, const CActLayer& clip, TrailClipLook* looks)>;

// Every segment position plus `shift`, every clip of the current motion in
// the looks `looksOf` gives it; a drawing wholly off the screen is skipped.
// Nothing without the act and sprite resources.
void DrawTrailClips(CEffectPrim& prim, const C3dMatrix& view, const C3dVector& shift, const TrailLooks& looksOf);

// The clip's own colour, alpha included.
uint32_t ClipColour(const CActLayer& clip);

// Kind 5's step: the flight along its direction with its wander, jumps,
// turns, arrival end and camera turn, then the trail's last steps; false
// once it arrived or its play-once motion ran out.
bool ProcessFlyingSprite(CEffectPrim& prim);
