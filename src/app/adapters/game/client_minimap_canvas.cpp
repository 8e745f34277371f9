/*
 * Draws the minimap overlay's pictures and carries its settings and facility messages between the
 * game mode and the minimap window. The window's presence decides whether there are settings at
 * all, while the values themselves live in the window manager. A missing renderer, texture or
 * window ends the call quietly.
 */
#include "app/adapters/game/client_minimap_canvas.h"

#include "data/tables/town_info_mgr.h"
#include "render/renderer.h"
#include "render/screen_prims.h"
#include "render/tex_mgr.h"
#include "ui/manager/ui_window_mgr.h"
#include "windows/hud/minimap_zoom_wnd.h"

// The minimap window's settings, which the window manager keeps.
std::optional<game::MinimapSettings> ClientMinimapCanvas::Settings() {
    if (!m_windows.FindWindowById(UIMinimapZoomWnd::kWindowId)) return std::nullopt;
    return game::MinimapSettings{m_windows.m_layout.minimapZoom, static_cast<uint32_t>(m_windows.m_minimapArgb),
                                 m_windows.m_showMinimapFacilities != 0};
}

int ClientMinimapCanvas::ScreenWidth() { return m_windows.m_screenWidth; }

// A missing picture draws nothing; the blank texture stands for no name.
void ClientMinimapCanvas::DrawPicture(const std::string& name, const float (&corners)[4][2], const float (&window)[4],
                                      uint32_t argb, float depth, bool fullQuality) {
    if (!g_renderer) return;
    CTexture* texture = &g_defaultTexture;
    if (!name.empty()) {
        if (!g_texMgr) return;
        // The divisor is global, so it is set to 1 only around this one lookup and put back before
        // the null check can return.
        const int divisor = g_textureDivisor;
        if (fullQuality) g_textureDivisor = 1;
        texture = g_texMgr->GetTexture(name.c_str(), false);
        g_textureDivisor = divisor;
        if (!texture) return;
    }
    // The window holds left, top, right, bottom, and the corners run top left, top right, bottom
    // left, bottom right. For {0, 0, 0.5, 1} they are (0,0), (0.5,0), (0,1), (0.5,1).
    const float uv[4][2] = {{window[0], window[1]}, {window[2], window[1]}, {window[0], window[3]}, {window[2], window[3]}};
    DrawTexturedCorners(corners, uv, texture, argb, depth);
}

game::MinimapFacility ClientMinimapCanvas::TownFacility(const std::string& worldName, int index) {
    const CTownInfoMgr* towns = CTownInfoMgr::GetInstance();
    if (!towns) return {};
    const TOWN_INFO info = towns->GetTownInfo(worldName, index);
    return {info.m_name, info.m_iconName, info.m_x, info.m_y};
}

void ClientMinimapCanvas::TellFacility(int message, int index, int x, int y) {
    if (UIWindow* window = m_windows.FindWindowById(UIMinimapZoomWnd::kWindowId))
        window->SendMsg(nullptr, message, index, x, y);
}
