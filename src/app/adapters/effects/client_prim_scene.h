#pragma once
// The moving effect primitives' scene in the client: the current game
// mode's camera, ground, cells and player, and the renderer's projection, screen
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
    bool CellAt(float x, float z, int32_t* cellX, int32_t* cellZ) override;
    void DrawCellDecal(const C3dMatrix& view, int32_t cellX, int32_t cellZ, uint32_t argb, CTexture* texture,
                       const float uv[4][2]) override;
};
