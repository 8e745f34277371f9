#pragma once
// Flat shapes in screen pixels (x to the right, y downwards) queued on the
// renderer's late list, so they are drawn over the scene when the frame is
// flushed. Colours are 0xAARRGGBB. Each shape takes one pooled quad.
#include <cstdint>

class CTexture;
class CRenderQuad;

// A rectangle of one colour over the blank default texture; a colour with
// alpha 0 queues nothing.
void DrawFilledRect(int x, int y, int width, int height, uint32_t color);
// A rectangle showing the whole texture (the blank default texture when
// none is given); the queued quad, or null when nothing was queued.
CRenderQuad* DrawTexturedRect(int x, int y, int width, int height, uint32_t color, CTexture* texture);
// The whole texture over four free corners in strip order (texture corners
// top-left, top-right, bottom-left, bottom-right). The quad carries the
// blend one / inverse source colour. The queued quad, or null without a
// renderer.
CRenderQuad* DrawTexturedQuad(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3,
                              CTexture* texture, uint32_t color);
// A texture window (u, v per corner) over four free corners in strip order at
// a screen depth (its rhw, the depth value taken from it), in the default
// blend; the blank default texture when none is given. The queued quad, or
// null without a renderer.
CRenderQuad* DrawTexturedCorners(const float (&corners)[4][2], const float (&uv)[4][2], CTexture* texture,
                                 uint32_t color, float depth);
// A line twice `halfWidth` thick with square ends; a line from a point to
// itself queues nothing.
void DrawLine(float x1, float y1, float x2, float y2, int halfWidth, CTexture* texture, uint32_t color);
