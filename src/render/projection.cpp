/*
 * Maps world points to screen positions and screen positions back to world rays. SetSize must run
 * first, because projection, pick rays and screen scale all use the focal lengths and centre it
 * derives; it also sets the global sprite scales. The directional light is only stored here for
 * later use.
 */
#include "render/projection.h"

#include "shell/math/intersect.h"
#include "render/renderer.h"

#include <cmath>

float g_spriteScale = 0.0f;
float g_spritePixelRatioX = 0.0f;
float g_spritePixelRatioY = 0.0f;
float g_spritePixelBase = 0.16f;
// --- The camera's published view factors ---
float g_viewDepthScale = 0.000009f;
float g_viewDepthBias = 0.000036f;
// --- end of the camera's published view factors ---

float CalcZValue(float rhw) { return (1.0f - kNearDepth * rhw) * (kFarDepth / (kFarDepth - kNearDepth)); }

void CRenderer::SetSize(int width, int height) {
    m_width = width;
    m_height = height;
    m_halfWidth = m_centerX = width / 2;
    m_halfHeight = m_centerY = height / 2;
    m_aspect = width ? static_cast<float>(height) / static_cast<float>(width) : 0.0f;
    // With square pixels both focal lengths come out the same.
    const float fovSlope = std::tan(kFovHalfAngle);
    // At 800 x 600 the vertical focal length is 300 / 0.13165, about 2279, and the horizontal one
    // is 400 / 0.13165 x 0.75, the same.
    m_focalY = static_cast<float>(m_halfHeight) / fovSlope;
    m_focalX = static_cast<float>(m_halfWidth) / fovSlope * m_aspect;
    m_cullSlopeY = std::tan(kCullHalfAngle);
    m_cullSlopeX = m_cullSlopeY * m_aspect;
    m_xRatio = static_cast<float>(width) / 640.0f;
    m_yRatio = static_cast<float>(height) / 480.0f;
    g_spriteScale = static_cast<float>(height) * 1.34f / 768.0f;
    // Depends on m_yRatio set above: height 600 gives 0.16 / 1.25 = 0.128.
    g_spritePixelRatioX = g_spritePixelRatioY = g_spritePixelBase / m_yRatio;
}

void CRenderer::ProjectPoint(const C3dVector& point, const C3dMatrix& view, float* x, float* y, float* rhw) const {
    C3dVector camera;
    camera.Transform(point, view);
    // Depth is not checked: a point behind the camera gets a negative rhw and a mirrored position,
    // so callers must test rhw.
    const float r = 1.0f / camera.z;
    *x = camera.x * r * m_focalX + static_cast<float>(m_centerX);
    *y = camera.y * r * m_focalY + static_cast<float>(m_centerY);
    *rhw = r;
}

const C3dMatrix* CRenderer::ProjectVertex(const C3dVector& point, const C3dMatrix& view, D3DTLVERTEX* out) const {
    ProjectPoint(point, view, &out->x, &out->y, &out->rhw);
    // Not linear in depth: depth 20 already gives about 0.503. Colours and texture coordinates of
    // the vertex are left alone.
    out->z = CalcZValue(out->rhw);
    return &view;
}

// The length in pixels of a world length seen at depth 7.
float CRenderer::GetScreenScale(float value) const { return m_focalX * value / 7.0f; }

void CRenderer::ScreenToRay(float x, float y, const C3dVector& position, const C3dMatrix& orientation,
                            C3dRay* out) const {
    // Undoes the projection at depth 1, so the screen centre gives the orientation's third row.
    // The orientation must therefore turn camera axes into world axes, the reverse of a view
    // matrix.
    const float u = (x - static_cast<float>(m_halfWidth)) / m_focalX;
    const float v = (y - static_cast<float>(m_halfHeight)) / m_focalY;
    const float* m = orientation.m;
    C3dVector direction{u * m[0] + v * m[3] + m[6], u * m[1] + v * m[4] + m[7], u * m[2] + v * m[5] + m[8]};
    direction.Normalize();
    out->origin = position;
    out->direction = direction;
}

void CRenderer::SetDirectionalLight(const C3dVector& direction, const C3dVector& diffuse, const C3dVector& ambient) {
    // The direction is stored negated, pointing toward the light.
    m_light = DirectionalLight{{diffuse.x, diffuse.y, diffuse.z, 255.0f},
                               {ambient.x, ambient.y, ambient.z, 255.0f},
                               {-direction.x, -direction.y, -direction.z}};
    m_lightEnabled = true;
}
