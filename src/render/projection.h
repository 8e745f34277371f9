#pragma once
// The camera model of the renderer: a 15-degree vertical field of view over
// depths 10 to 1500, and the sprite scale that follows from the screen
// height. CRenderer::SetSize derives its constants; the projection and pick
// ray members of CRenderer use them (projection.cpp).

// Half the vertical field of view and the culling half angle, in radians.
constexpr float kFovHalfAngle = 0.1308997f;
constexpr float kCullHalfAngle = 1.4398963f;
// Depths mapped to z-buffer values 0 and 1.
constexpr float kNearDepth = 10.0f;
constexpr float kFarDepth = 1500.0f;

// Sprite scale for the screen height (h x 1.34 / 768); set by SetSize.
extern float g_spriteScale;
// World units per sprite pixel: g_spritePixelBase / the height ratio to 480.
// SetSize sets both; the camera recomputes them whenever it moves.
extern float g_spritePixelRatioX;
extern float g_spritePixelRatioY;
extern float g_spritePixelBase;  // 0.16

// The z-buffer value of a point at 1 / depth `rhw`: 0 at the near depth,
// 1 at the far depth.
float CalcZValue(float rhw);

// --- The camera's published view factors ---
// Read by sprite drawing and the effect primitives; the camera recomputes
// them at every update. The two ground depth slopes are the sprite pixel
// ratios above under the names the 3D side uses (0.16 / the height ratio
// until the camera first moves).
inline float& g_viewTanFactor = g_spritePixelRatioX;
inline float& g_viewCotFactor = g_spritePixelRatioY;
// Depth step and scale-depth step of sprites (0.000009 and 0.000036 until
// the camera first moves).
extern float g_viewDepthScale;
extern float g_viewDepthBias;
// --- end of the camera's published view factors ---
