#pragma once
// A fixed scene for the moving primitives: a camera 100 units behind the
// origin that maps world x and y to screen pixels at scale 1, a flat ground
// at a height the test sets, a 640 x 480 screen, and every sprite quad
// recorded, and a ground of 5-unit cells round the origin whose decals are
// recorded.
#include <cmath>
#include <vector>

#include "actors/sprite_quad.h"
#include "effects/prim/prim_scene.h"

class FakePrimScene final : public IPrimScene {
public:
    static constexpr float kCameraDistance = 100.0f;
    struct Clip {
        SpriteQuad quad;
        unsigned flags;
    };
    float CameraLongitude() override { return longitude; }
    float CameraLatitude() override { return latitude; }
    float GroundHeight(float, float) override { return ground; }
    C3dVector ListenerPos() override { return listener; }
    bool ProjectPoint(const C3dVector& point, const C3dMatrix&, float* x, float* y, float* rhw, float* depth) override
    {
        const float z = point.z + kCameraDistance;
        if (!(z > 0)) return false;
        *x = point.x;
        *y = point.y;
        *rhw = 1.0f / z;
        *depth = z;
        return true;
    }
    float ScreenScale(float) override { return 1.0f; }
    float BillboardDepthFactor() override { return 0.16f; }
    int ScreenWidth() override { return 640; }
    int ScreenHeight() override { return 480; }
    void DrawSpriteClip(const SpriteQuad& quad, const uint32_t*, unsigned flags) override
    {
        clips.push_back({quad, flags});
    }

    bool CellAt(float x, float z, int32_t* cellX, int32_t* cellZ) override
    {
        if (!hasCells) return false;
        *cellX = int32_t(std::floor(x / kCellSize));
        *cellZ = int32_t(std::floor(z / kCellSize));
        return true;
    }
    void DrawCellDecal(const C3dMatrix&, int32_t cellX, int32_t cellZ, uint32_t argb, CTexture* texture,
                       const float uv[4][2]) override
    {
        Decal d{cellX, cellZ, argb, texture, {}};
        for (int i = 0; i < 4; ++i) d.uv[i][0] = uv[i][0], d.uv[i][1] = uv[i][1];
        decals.push_back(d);
    }

    static constexpr float kCellSize = 5.0f;
    struct Decal {
        int32_t cellX, cellZ;
        uint32_t argb;
        CTexture* texture;
        float uv[4][2];
    };
    float longitude = 0, latitude = -45.0f, ground = 0;
    C3dVector listener{};
    std::vector<Clip> clips;
    bool hasCells = true;  // false: no game mode to convert positions to cells
    std::vector<Decal> decals;
};
