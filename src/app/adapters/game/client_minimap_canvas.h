#pragma once
// The minimap overlay's canvas over the renderer, the texture cache, the
// town facility table and the minimap window (window 14).
#include "game/minimap_canvas.h"

class UIWindowMgr;

class ClientMinimapCanvas final : public game::IMinimapCanvas {
public:
    explicit ClientMinimapCanvas(UIWindowMgr& windows) : m_windows(windows) {}

    std::optional<game::MinimapSettings> Settings() override;
    int ScreenWidth() override;
    void DrawPicture(const std::string& name, const float (&corners)[4][2], const float (&window)[4], uint32_t argb,
                     float depth, bool fullQuality) override;
    game::MinimapFacility TownFacility(const std::string& worldName, int index) override;
    void TellFacility(int message, int index, int x, int y) override;

private:
    UIWindowMgr& m_windows;
};
