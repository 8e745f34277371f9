#pragma once
// What the moving primitives (flying sprites, pyramids, panels) read of the
// scene: the game mode's camera angles and ground, the listener of effect
// sounds, the renderer's projection and screen, and the sprite quads of the
// actors' drawing, and the ground's cells. The client installs the game mode's and the renderer's
// (src/app); tests install a fixed one that records the sprite quads.
#include <cstdint>

#include "shell/math/math3d.h"
#include "shell/neighbour_slot.h"

class CTexture;
struct SpriteQuad;

class IPrimScene {
public:
    static constexpr const char* kRole = "scene of the moving effect primitives";
    virtual ~IPrimScene() = default;
    // The game mode's camera longitude and latitude in degrees (0 and -45
    // without a game mode).
    virtual float CameraLongitude() = 0;
    virtual float CameraLatitude() = 0;
    // The ground height at (x, z) on the world's attribute grid (y grows
    // downward); 0 without one.
    virtual float GroundHeight(float x, float z) = 0;
    // The reference point of effect sounds: the user's character.
    virtual C3dVector ListenerPos() = 0;
    // Screen x, y and 1 / depth of a point seen through `view`, and its
    // camera-space depth; false for a point at or behind the camera.
    virtual bool ProjectPoint(const C3dVector& point, const C3dMatrix& view, float* x, float* y, float* rhw,
                              float* depth) = 0;
    // The on-screen scale at 1 / depth `rhw`.
    virtual float ScreenScale(float rhw) = 0;
    // Depth added per pixel between a sprite edge and its foot point.
    virtual float BillboardDepthFactor() = 0;
    virtual int ScreenWidth() = 0;
    virtual int ScreenHeight() = 0;
    // Queues one sprite clip as a turned screen quad (actors/sprite_quad.h).
    virtual void DrawSpriteClip(const SpriteQuad& quad, const uint32_t* palette, unsigned flags) = 0;
    // The attribute cell under world (x, z) as the game mode converts it;
    // false without a game mode.
    virtual bool CellAt(float x, float z, int32_t* cellX, int32_t* cellZ) = 0;
    // A quad over the ground cell (cx, cz) following its heights, blended
    // over the ground; uv holds the corners' texture coordinates in the
    // order (low x, low z), (high x, low z), (low x, high z), (high x,
    // high z). Nothing without a ground.
    virtual void DrawCellDecal(const C3dMatrix& view, int32_t cellX, int32_t cellZ, uint32_t argb,
                               CTexture* texture, const float uv[4][2]) = 0;
};
