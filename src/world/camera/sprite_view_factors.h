#pragma once
// Factors the camera publishes with each view: the depth step and the
// scale-depth step added to every sprite depth, the two slopes of depth
// along the screen's vertical, and the camera's distance from its target.
struct SpriteViewFactors {
    float depthScale = 0;
    float depthBias = 0;
    float tanFactor = 0;
    float cotFactor = 0;
    float cameraDistance = 400;
};
