/*
 * Gives sprite drawing its view factors, ground height and cell light, with each function checking
 * that what it reads exists before touching it.
 */
#include "world/camera/view_sprite_scene.h"

#include <cmath>

#include "files/formats/gat_res.h"
#include "render/float_to_int.h"
#include "render/projection.h"
#include "render/renderer.h"
#include "world/camera/view.h"
#include "world/ground/ground_mesh.h"
#include "world/world.h"

bool GetSpriteViewFactors(const CView& view, CRenderer*& renderer, SpriteViewFactors& factors)
{
    if (!g_renderer) return false;
    renderer = g_renderer;
    factors.depthScale = g_viewDepthScale;
    factors.depthBias = g_viewDepthBias;
    factors.tanFactor = g_viewTanFactor;
    factors.cotFactor = g_viewCotFactor;
    factors.cameraDistance = view.m_distance;
    return true;
}

float GetWorldGroundHeight(const CWorld& world, float x, float z)
{
    return world.m_attr ? world.m_attr->GetHeight(x, z) : 0.0f;
}

bool GetWorldCellLight(const CWorld& world, float x, float z, float& red, float& green, float& blue)
{
    const C3dAttr* grid = world.m_attr;
    if (!grid || !world.m_ground || grid->m_zoom <= 0) return false;
    // The cell under the point: the grid is centred on the origin.
    const float cellSize = float(grid->m_zoom);
    // Width 100 and cell size 5 put x = -3 at floor(-0.6 + 50) = 49. Flooring matters left of the
    // grid, where -0.2 must become cell -1; truncation alone would give cell 0.
    const float cx = std::floor(x / cellSize + float(grid->m_width / 2));
    const float cz = std::floor(z / cellSize + float(grid->m_height / 2));
    return world.m_ground->GetCellColor(TruncateToInt32(cx), TruncateToInt32(cz), red, green, blue);
}
