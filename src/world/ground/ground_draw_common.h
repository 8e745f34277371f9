#pragma once
// Helpers shared by the ground, water and decal drawing.
#include <cstdint>

#include "render/renderer.h"

namespace ground_draw {

// The renderer's two-texture capability: a texture and a lightmap in one pass.
bool HasTwoTextures(const CRenderer& renderer);
bool LightmapsOn(const CRenderer& renderer);

// Projects four points; with `cull`, false when the quad lies wholly off
// one side of the screen.
bool ProjectQuad(const CRenderer& renderer, const C3dMatrix& view, const C3dVector points[4], bool cull,
                 D3DTLVERTEX out[4]);

inline uint32_t WithAlpha(uint32_t argb, uint32_t alpha) { return (argb & 0x00FFFFFF) | alpha << 24; }

// Red, green, blue multiplied by the colour (products truncated), alpha kept.
uint32_t Modulate(uint32_t argb, const float rgb[3]);

} // namespace ground_draw
