// Screen sprites and textures of the modes, queued on the renderer.
#include "render/renderer.h"
#include "render/screen_sprite.h"
#include "shell/mode.h"

// Drops the sprite when the renderer, action or sprite file is null, since all three are
// dereferenced for the queue; callers may pass failed lookups.
void CMode::DrawSprite(float x, float y, CActRes* act, CSprRes* spr, int action, int frame, float scale, float angle,
                       uint32_t color) {
    if (!g_renderer || !act || !spr) return;
    QueueScreenSprite(*g_renderer, x, y, *act, *spr, action, frame, scale, angle, color);
}

// Only the renderer is checked here; a null texture is passed on as it is.
void CMode::DrawTexture(const ScreenRect& rect, int angle, float depth, uint32_t color, CTexture* texture, float u0,
                        float v0, float u1, float v1) {
    if (!g_renderer) return;
    QueueScreenTexture(*g_renderer, rect.left, rect.top, rect.right, rect.bottom, angle, depth, color, texture, u0, v0,
                       u1, v1);
}
