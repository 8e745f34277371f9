#pragma once
// One sprite image as a screen quad with its own depths, colour and turn,
// and the two ways it is handed to the renderer.
#include <cstdint>

class CRenderer;
struct CSprImage;

// Render flags the sprites use.
inline constexpr unsigned kSpriteEarlyFlags = 257;  // blended, drawn early with depth writes
inline constexpr unsigned kSpriteBlendFlags = 1;    // blended, sorted by depth
inline constexpr unsigned kSpriteAddFlags = 5;      // additive
inline constexpr unsigned kSpriteLateFlags = 513;   // blended, in front of the scene

// A screen coordinate truncated toward zero, held within ±2^30 (a point
// next to the camera projects far beyond what an int holds); 0 for a value
// that is not a number.
int ScreenInt(float value);

struct SpriteQuad {
    float top = 0;
    float x1 = 0;  // the left edge, or the right one of a mirrored image
    float bottom = 0;
    float x2 = 0;
    float bottomDepth = 0;  // 1 / z of the bottom edge
    float topDepth = 0;     // 1 / z of the top edge
    uint32_t color = 0xFFFFFFFFu;  // 0xAARRGGBB
    float rotation = 0;            // degrees, used whole
    const CSprImage* image = nullptr;
    int imageKind = 0;  // CSprRes::ImageKind
};

// Queues the quad: its corners turned by the whole-degree rotation about
// the quad's centre, then moved by (dx, dy). A palette image is drawn with
// `palette` (256 display words) from the sprite atlases; an image that has
// no texture draws nothing.
void DrawSpriteQuad(CRenderer& renderer, const SpriteQuad& quad, const uint32_t* palette, unsigned flags,
                    float dx, float dy);
// The quad mirrored through the screen point (x, y): turned a further 180
// degrees and moved so that its centre lands opposite (x, y).
void DrawSpriteQuadMirrored(CRenderer& renderer, const SpriteQuad& quad, const uint32_t* palette,
                            unsigned flags, float x, float y);
