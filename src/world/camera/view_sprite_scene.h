#pragma once
// What sprite drawing asks of the camera drawing now and of its world: the
// renderer with the view factors the camera published, the ground height
// under a point and the light colour of the attribute cell there.
#include "world/camera/sprite_view_factors.h"

class CRenderer;
class CView;
class CWorld;

// The renderer and the published factors with the view's distance; false
// (outputs untouched) without a renderer.
bool GetSpriteViewFactors(const CView& view, CRenderer*& renderer, SpriteViewFactors& factors);
// The attribute grid's height at world (x, z); 0 without a grid.
float GetWorldGroundHeight(const CWorld& world, float x, float z);
// The ground's light colour of the attribute cell under world (x, z);
// false (factors untouched) without a grid or a built ground.
bool GetWorldCellLight(const CWorld& world, float x, float z, float& red, float& green, float& blue);
