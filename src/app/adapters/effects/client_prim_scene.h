#pragma once
// The moving effect primitives' scene in the client: the current game
// mode's camera, ground and player, and the renderer's projection, screen
// and sprite quads.
#include "effects/prim/prim_scene.h"

class ClientPrimScene final : public IPrimScene {
public:
    float CameraLongitude() override;
    float CameraLatitude() override;
    float GroundHeight(float x, float z) override;
    C3dVector ListenerPos() override;
    bool ProjectPoint(const C3dVector& point, const C3dMatrix& view, float* x, float* y, float* rhw,
                      float* depth) override;
    float ScreenScale(float rhw) override;
    float BillboardDepthFactor() override;
    int ScreenWidth() override;
    int ScreenHeight() override;
    void DrawSpriteClip(const SpriteQuad& quad, const uint32_t* palette, unsigned flags) override;
};
