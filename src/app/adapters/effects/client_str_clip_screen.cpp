/*
 * Lends the effect clips their resources, the camera matrix and the renderer's quads. A quad comes
 * from AllocQuad, is filled by the caller and goes back through AddQuad with its flags; without a
 * renderer the first gives null and the second does nothing.
 */
#include "app/adapters/effects/client_str_clip_screen.h"
#include "game/running_game_mode.h"

#include "files/formats/ezeffect_res.h"
#include "files/res_mgr.h"
#include "game/game_mode.h"
#include "render/renderer.h"
#include "session/session.h"
#include "shell/mode_mgr.h"
#include "world/camera/view.h"

CEZeffectRes* ClientStrClipScreen::GetClip(const std::string& name)
{
    CResMgr* resources = GetResMgr();
    // A resource of another type under this name also gives null, through the cast.
    return resources ? dynamic_cast<CEZeffectRes*>(resources->Get(name.c_str())) : nullptr;
}

bool ClientStrClipScreen::GameView(C3dMatrix* view)
{
    const auto* game = RunningGameMode();
    const CView* camera = game ? game->View() : nullptr;
    // On false the caller's matrix is left untouched.
    if (!camera) return false;
    *view = camera->m_view;
    return true;
}

float ClientStrClipScreen::ScreenScale(float rhw) { return g_renderer ? g_renderer->GetScreenScale(rhw) : 1.0f; }

bool ClientStrClipScreen::IsViewUpsideDown() { return g_session.IsViewUpsideDown() != 0; }

CRenderQuad* ClientStrClipScreen::AllocQuad() { return g_renderer ? g_renderer->AllocRenderQuad() : nullptr; }

void ClientStrClipScreen::AddQuad(CRenderQuad* quad, unsigned flags)
{
    if (g_renderer) g_renderer->AddRenderPrim(quad, flags);
}
