/*
 * Gives the world its resources, lighting, loading screen, sound state and account id from the
 * client's global managers. The resource manager, texture cache, renderer and sound manager may be
 * absent, and each use checks for that first. Resources are handled by name: GetRes loads or finds
 * one, ReleaseRes unloads it.
 */
#include "app/adapters/world/client_world_neighbours.h"

#include "files/res_mgr.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "render/text/text_codec.h"
#include "session/session.h"
#include "shell/error_msg_box.h"
#include "shell/main_window.h"
#include "shell/registry_settings.h"
#include "shell/sound/sound_mgr.h"
#include "ui/manager/ui_window_mgr.h"
#include "shell/ui_messages.h"

namespace {
constexpr int kDataCodePage = 949;
// The loading window's progress message.
} // namespace

CRes* ClientWorldNeighbours::GetRes(const std::string& name)
{
    CResMgr* resources = GetResMgr();
    return resources ? resources->Get(name.c_str()) : nullptr;
}

void ClientWorldNeighbours::PurgeUnused()
{
    if (CResMgr* resources = GetResMgr()) resources->PurgeUnused();
    // The two caches are purged independently, so a missing resource manager does not keep unused
    // textures alive.
    if (g_texMgr) g_texMgr->PurgeUnused();
}

// The world's texts are in the data's code page; the desktop box takes UTF-8.
void ClientWorldNeighbours::ErrorMsgBox(const std::string& text)
{
    ::ErrorMsgBox(text::CodePageToUtf8(kDataCodePage, text));
}

void ClientWorldNeighbours::SetDirectionalLight(const C3dVector& direction, const float diffuse[3],
                                                const float ambient[3])
{
    // Set before the renderer check, so the flag is brought up to date even when there is no
    // renderer to light.
    g_modelGuardClip = g_isVoodoo != 0;
    if (!g_renderer) return;
    g_renderer->SetDirectionalLight(direction, {diffuse[0], diffuse[1], diffuse[2]},
                                    {ambient[0], ambient[1], ambient[2]});
}

void ClientWorldNeighbours::ShowLoadingProgress(int percent)
{
    // The order matters: the windows take the new percentage, then are drawn, and the finished
    // frame is shown last.
    g_windowMgr.DispatchUiMessage(ui_msg::kLoadingProgress, percent, 0);
    g_windowMgr.DrawAllWindows();
    // The flip is skipped when the scene could not be drawn, which leaves the previous picture up.
    if (g_renderer && g_renderer->DrawScene()) g_renderer->Flip(false);
    // Loading holds up the normal message loop, so waiting messages are handled here to keep the
    // main window responding.
    PumpWindowMessages();
}

bool ClientWorldNeighbours::IsSoundOn() { return g_soundMgr && g_soundMgr->m_effectsOn != 0; }

int32_t ClientWorldNeighbours::GetAccountId() { return g_session.m_aid; }

// The resource was loaded a moment before: asking for it again finds it in
// the cache.
void ClientWorldNeighbours::ReleaseRes(const std::string& name)
{
    CResMgr* resources = GetResMgr();
    if (!resources) return;
    // A name that yields no resource is ignored.
    if (CRes* res = resources->Get(name.c_str())) resources->Unload(res);
}
