/*
 * Serves moving effect primitives with camera angles, ground heights, cells and drawing. The view
 * and world are fetched from the running game mode on each call, while projection and screen size
 * come from the global renderer. Number queries fall back to fixed values when their source is
 * absent, and drawing calls then do nothing.
 */
#include "app/adapters/effects/client_prim_scene.h"
#include "game/running_game_mode.h"

#include "actors/sprite_quad.h"
#include "files/formats/gat_res.h"
#include "game/game_mode.h"
#include "render/projection.h"
#include "render/renderer.h"
#include "shell/mode_mgr.h"
#include "world/camera/view.h"
#include "world/ground/ground_mesh.h"
#include "world/world.h"

namespace {
// A fresh camera's latitude.
constexpr float kResetLatitude = -45.0f;

const CView* CurrentView()
{
    CGameMode* game = RunningGameMode();
    return game ? game->View() : nullptr;
}

CWorld* CurrentWorld()
{
    CGameMode* game = RunningGameMode();
    return game ? game->World() : nullptr;
}
} // namespace

float ClientPrimScene::CameraLongitude()
{
    const CView* view = CurrentView();
    return view ? view->m_longitude : 0.0f;
}

float ClientPrimScene::CameraLatitude()
{
    const CView* view = CurrentView();
    // The fallback is -45 rather than 0, so effects without a camera still get a tilted view
    // angle.
    return view ? view->m_latitude : kResetLatitude;
}

float ClientPrimScene::GroundHeight(float x, float z)
{
    CWorld* world = CurrentWorld();
    // The height comes from the world's attribute data, which is tested separately because a world
    // may lack it; the ground then counts as flat at 0.
    return world && world->m_attr ? world->m_attr->GetHeight(x, z) : 0.0f;
}

C3dVector ClientPrimScene::ListenerPos()
{
    C3dVector position;
    if (CWorld* world = CurrentWorld()) world->GetPlayerPosition(position);
    return position;
}

bool ClientPrimScene::ProjectPoint(const C3dVector& point, const C3dMatrix& view, float* x, float* y, float* rhw,
                                   float* depth)
{
    C3dVector inCamera;
    inCamera.Transform(point, view);
    // Depth must be above zero before projecting: a point at depth 0 or -5 is refused, and the
    // negated test also refuses a depth that is not a number. On refusal none of the four outputs
    // is written.
    if (!g_renderer || !(inCamera.z > 0)) return false;
    // The renderer is given the original point and the view, not inCamera, which serves only for
    // the depth test and the depth output.
    g_renderer->ProjectPoint(point, view, x, y, rhw);
    *depth = inCamera.z;
    return true;
}

// A scale of 0 means there is no renderer to ask; the screen width and height answer 0 in the same
// case.
float ClientPrimScene::ScreenScale(float rhw) { return g_renderer ? g_renderer->GetScreenScale(rhw) : 0.0f; }

float ClientPrimScene::BillboardDepthFactor() { return g_viewCotFactor; }

int ClientPrimScene::ScreenWidth() { return g_renderer ? g_renderer->m_width : 0; }

int ClientPrimScene::ScreenHeight() { return g_renderer ? g_renderer->m_height : 0; }

void ClientPrimScene::DrawSpriteClip(const SpriteQuad& quad, const uint32_t* palette, unsigned flags)
{
    if (g_renderer) DrawSpriteQuad(*g_renderer, quad, palette, flags, 0, 0);
}

bool ClientPrimScene::CellAt(float x, float z, int32_t* cellX, int32_t* cellZ)
{
    CGameMode* game = RunningGameMode();
    if (!game) return false;
    // The cell outputs are written only here, so they hold nothing new after a false return.
    game->WorldToCell(x, z, *cellX, *cellZ);
    return true;
}

void ClientPrimScene::DrawCellDecal(const C3dMatrix& view, int32_t cellX, int32_t cellZ, uint32_t argb,
                                    CTexture* texture, const float uv[4][2])
{
    CWorld* world = CurrentWorld();
    // The ground mesh is tested apart from the world, and without it the decal is skipped.
    if (world && world->m_ground) world->m_ground->DrawCellDecal(view, cellX, cellZ, argb, texture, uv);
}
