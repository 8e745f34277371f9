#pragma once
// The screen layers' neighbours in the client: the render device, the
// texture cache, the mode's textured quads and the screen font.
#include "ui/manager/screen_layer_neighbours.h"

class ClientScreenLayers final : public IScreenLayerNeighbours {
public:
    ClientScreenLayers();
    int DeviceWidth() override;
    int DeviceHeight() override;
    std::unique_ptr<CSurface> CreateWallpaperSurface(int width, int height) override;
    void DrawPicture(const char* name, int left, int top, int width, int height) override;
    int MeasureScreenText(const char* text) override;
    void DrawScreenTextPasses(const char* text, const ScreenTextPass* passes, int count) override;
    int StartupVariant() override { return m_startupVariant; }

private:
    int m_startupVariant = 0;
};
