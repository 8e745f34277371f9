#pragma once
// The shockwaves round the master: stars of flat rays, tapered rays, rows
// of arrowheads that creep inward, bending spiral rows and two rings of
// flowing spiral arms. Each routine launches one primitive (the double
// wave two) on each of its first frames, four rays a primitive, so that
// the frames together cover the full circle. All follow the master.
#include <string_view>

class CQvnEffect;

// Frames 0..2: twelve thin blue wedges 30 degrees apart, 100 long.
void LaunchShockwave(CQvnEffect& effect, std::string_view texture);
// Frames 0..2: twelve tapered rays, 50 long, their texture frames cycling.
void LaunchShockwaveNarrow(CQvnEffect& effect, std::string_view texture);
// Frames 0..2: twelve rows of arrowheads 15 apart, creeping inward.
void LaunchShockwaveRolling(CQvnEffect& effect, std::string_view texture);
// Frames 0..2: twelve pairs of bending rows that fade in.
void LaunchShockwaveFading(CQvnEffect& effect, std::string_view texture);
// Frames 0 and 1: two primitives each, eight flowing arms 45 degrees apart
// in two rings (radius 6 and 10.5).
void LaunchShockwaveDouble(CQvnEffect& effect, std::string_view texture);
