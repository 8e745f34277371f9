#pragma once
// A clip (one layer image of a motion) on its way to the screen: where its
// object stands on the screen, and where the clip lands.
#include "actors/sprite_quad.h"

// The object's place for the clips of one draw.
struct ClipFrame {
    int index = 0;          // the clip's index in its motion
    int depthIndex = 0;     // its rank among the layers drawn at this place
    float scale = 0;        // the on-screen scale p at the foot point
    float screenX = 0;      // the foot point on the screen
    float screenY = 0;
    float depth = 0;        // the foot point's camera-space depth
    float shift = 0;        // the horizontal shift X added to the quad
    float extraX = 0;       // an offset of the layer, in image pixels
    float extraY = 0;
    bool altDepth = false;  // the depth slope of flat objects lying on the ground
};

// A clip placed on the screen: the quad drawn, the box it covers (first
// x, top, second x, bottom, truncated, without the shift) and its two depths.
struct ClipPlacement {
    SpriteQuad quad;
    int box[4] = {};
    float nearDepth = 0;  // 1 / z of the bottom edge
    float farDepth = 0;   // 1 / z of the top edge
};
