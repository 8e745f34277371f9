#include "app/adapters/shell/client_render.h"

#include "files/formats/bitmap_res_source.h"
#include "files/res_mgr.h"
#include "effects/effect_mgr.h"
#include "render/device.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "session/session.h"
#include "platform/core/settings.h"
#include "shell/globals.h"
#include "app/program_settings_key.h"
#include "shell/registry_settings.h"

namespace {

std::string HexId(const uint8_t (&guid)[16]) {
    static const char kHex[] = "0123456789abcdef";
    std::string s;
    for (uint8_t b : guid) {
        s += kHex[b >> 4];
        s += kHex[b & 15];
    }
    return s;
}

} // namespace

// The texture cache reads its pictures through the resource manager.
ClientRender::ClientRender() {
    m_render.Textures().SetBitmapLoader(
        [](const char* name, TexBitmap& out) { return LoadTextureBitmap(*GetResMgr(), name, out); });
}

bool ClientRender::CreateDevice() {
    if (m_render.IsShutDown()) return false;
    DisplayMode mode;
    mode.width = g_displayWidth;
    mode.height = g_displayHeight;
    mode.bitsPerPixel = g_displayBitsPerPixel;
    unsigned flags = g_isFullScreenMode ? 7u : 6u;
    std::string driver = HexId(g_driverGuid), device = HexId(g_deviceGuid);
    return m_render.Device().Create(g_mainWindow, driver.c_str(), device.c_str(), &mode, flags) >= 0;
}

// The texel offset measured on an earlier start on the same display is
// taken as it was (the program's key is known once the client information
// is read).
void ClientRender::CreateRenderer() {
    m_texelOffset = std::make_unique<TexelOffsetSettings>(platform::ProcessSettings(), ProgramSettingsKey());
    m_render.Device().SetTexelOffsetMemory(m_texelOffset.get());
    m_render.CreateRenderer();
    // Effects that ended in a frame are deleted once the frame was drawn.
    if (g_renderer)
        g_renderer->m_deleteQueuedEffects = [] {
            if (CEffectMgr* effects = CEffectMgr::GetInstance()) effects->DeletePendingEffects();
        };
}
bool ClientRender::IsFullScreen() { return g_3dDevice && g_3dDevice->m_isFullScreen != 0; }

void ClientRender::ScreenSize(int& width, int& height) {
    if (g_3dDevice && g_3dDevice->m_width > 0 && g_3dDevice->m_height > 0) {
        width = g_3dDevice->m_width;
        height = g_3dDevice->m_height;
    }
}

void ClientRender::ReleaseTextures() {
    if (g_texMgr) g_texMgr->ReleaseAll();
}

void ClientRender::DestroyRendererAndDevice() { m_render.Shutdown(); }

void ClientRender::PresentLastFrame() {
    if (g_3dDevice && g_3dDevice->IsOpen()) g_3dDevice->Present(false);
}
