#pragma once
// Sprite motions and textures as screen quads in front of everything, on
// the renderer's late list (render flags 0x201): how the cursor, the
// overlays and the windows' 3D-free pictures are drawn.
#include <cstdint>

class CRenderer;
class CActRes;
class CSprRes;
class CTexture;

// Every layer of motion (action, frame) at (x, y), scaled by `scale` and
// turned by `angleDeg` (truncated to whole degrees) about (x, y). The
// caller's colour (0xAARRGGBB) applies to every layer; a layer's mirror
// flag applies only without a turn. Layers whose image is missing are left out.
void QueueScreenSprite(CRenderer& renderer, float x, float y, const CActRes& act, const CSprRes& spr, int action,
                       int frame, float scale, float angleDeg, uint32_t color);

// The rectangle turned by whole degrees about its centre, at 1/z `depth`;
// u and v (0..1 of the image) are scaled to the texture's surface.
void QueueScreenTexture(CRenderer& renderer, float left, float top, float right, float bottom, int angleDeg,
                        float depth, uint32_t color, CTexture* texture, float u0, float v0, float u1, float v1);
