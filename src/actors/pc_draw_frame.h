#pragma once
// One drawing of a player character: the foot point with the sprite scale,
// the pick box grown by every drawn clip, and the count of drawn slots that
// raises each later clip's depth a step.
#include "actors/sprite_draw_common.h"

struct PcDrawFrame {
    FootPlacement foot;
    int box[4] = {};
    int count = 0;
    bool drawnAny = false;
};
