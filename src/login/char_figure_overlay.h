#pragma once
// A figure drawn over a window as sprite overlays at a scale (the select
// window's figures: baby jobs are drawn smaller), its robe by the robe
// drawer the window is given.
#include <cstdint>

#include "login/char_preview.h"

class UIWindow;

class ICharRobeDrawer {
public:
    virtual ~ICharRobeDrawer() = default;
    // The robe layer of a figure at (x, y) on the window's surface.
    virtual void DrawRobe(UIWindow& window, int job, int sex, uint32_t robe, int x, int y) = 0;
};

class OverlayFigureCanvas final : public ICharFigureCanvas {
public:
    OverlayFigureCanvas(UIWindow& window, float scale, ICharRobeDrawer& robes)
        : m_window(window), m_scale(scale), m_robes(robes) {}
    void DrawRobe(int job, int sex, uint32_t robe, int x, int y) override;
    void DrawClip(int x, int y, const CSprImage& image, const CActLayer& clip, const uint32_t* palette) override;

private:
    UIWindow& m_window;
    float m_scale;
    ICharRobeDrawer& m_robes;
};
