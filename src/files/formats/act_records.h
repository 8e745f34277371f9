#pragma once
// The records of an action file as the drawing code reads them: an action
// is a list of motions (animation frames), a motion a list of layers, each
// layer one image of the sprite placed, mirrored, tinted, scaled and turned.
#include <cstdint>
#include <vector>

struct CActLayer {
    // Top-left corner of the unscaled image relative to the motion's origin,
    // divided by the scale.
    int32_t x = 0;
    int32_t y = 0;
    int32_t imageIndex = -1; // within the images of `imageKind`; -1 for none
    uint32_t flags = 0;      // bit 0 mirrors the image left to right
    uint8_t red = 255, green = 255, blue = 255, alpha = 255;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    int32_t angle = 0;
    int32_t imageKind = 0; // 0 palette image, 1 true-colour image
};

struct CActAttachPoint {
    int32_t x = 0;
    int32_t y = 0;
    int32_t attribute = 0;
};

struct CActMotion {
    int32_t rect1[4] = {};
    int32_t rect2[4] = {};
    std::vector<CActLayer> layers;
    uint32_t layerCount = 0;
    int32_t eventId = -1; // index into the event names, -1 for none
    std::vector<CActAttachPoint> attachPoints;
    uint32_t attachPointCount = 0;
};

struct CActAction {
    std::vector<CActMotion> motions;
};
