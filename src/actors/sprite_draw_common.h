#pragma once
// Helpers shared by the body, shadow and mercenary drawing.
#include <string>

#include "actors/render_object.h"
#include "shell/math/math3d.h"

class CActRes;
class CRenderer;
class CSprRes;
struct CActMotion;

// The job drawn without a shadow and a little behind everything at its place.
inline constexpr int kFlatJob = 565;

// A sprite or action file by name through the resource manager; null when
// it is missing or of another kind.
CSprRes* FindSprite(const std::string& name);
CActRes* FindAction(const std::string& name);

// A point through the view: its screen place, 1 / z and camera-space depth.
// False for a point at or behind the camera, which has no place on the
// screen.
struct ScreenPoint {
    float x = 0, y = 0, rhw = 0, depth = 0;
};
bool ProjectToScreen(const SpriteView& view, const C3dVector& point, ScreenPoint& out);

// The foot point of an object for one draw: its screen place, the
// on-screen scale there (times the monster size table's size for the
// object's job) and the horizontal shift X. Sets the object's
// m_screenScale; false for a foot point behind the camera.
struct FootPlacement {
    ScreenPoint point;
    float scale = 0;
    float shift = 0;
};
bool PlaceFoot(CRenderObject& object, const SpriteView& view, FootPlacement& out);
// The frame of a clip drawn at the foot point.
ClipFrame FrameAt(const FootPlacement& foot, int index, int depthIndex);

// An empty pick box (left = screen width, top = screen height, right and
// bottom 0) and its growth by a drawn quad.
void ResetPickBox(const CRenderer& renderer, int box[4]);
void GrowPickBox(int box[4], const SpriteQuad& quad);
// After a draw: the pick box of what was drawn, or only the screen place of
// the foot point when nothing was.
void ReportScreenPlace(CRenderObject& object, bool drawnAny, const int box[4], const ScreenPoint& foot);
// The offset that brings `to`'s first attach point onto `from`'s, when both
// motions have one and the two carry the same id (sprite_mercenary.cpp).
bool AttachOffset(const CActMotion& from, const CActMotion& to, float& dx, float& dy);
