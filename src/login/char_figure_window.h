#pragma once
// A figure drawn onto a framed window's surface from the game's resources:
// the canvas puts clips (and the robe) onto the window, the source reads the
// sprite and action files through the window services, palettes from the
// resource manager, and the headgear motions and accessories the session
// knows.
#include <cstdint>
#include <string>

#include "login/char_preview.h"

class UIFrameWnd;

class WindowFigureCanvas final : public ICharFigureCanvas {
public:
    explicit WindowFigureCanvas(UIFrameWnd& window) : m_window(window) {}
    void DrawRobe(int job, int sex, uint32_t robe, int x, int y) override;
    void DrawClip(int x, int y, const CSprImage& image, const CActLayer& clip, const uint32_t* palette) override;

private:
    UIFrameWnd& m_window;
};

class GameFigureSource final : public ICharFigureSource {
public:
    CActRes* Act(const std::string& name) override;
    CSprRes* Spr(const std::string& name) override;
    const uint32_t* Palette(const std::string& name) override;
    const CActMotion* OverlayMotion(const CActRes* head, const CActRes* headgear, int action, int motion,
                                    uint32_t start, int* motionOut) override;
    CActRes* AccessoryAct(int sex, const std::string& word) override;
    CSprRes* AccessorySpr(int sex, const std::string& word) override;
};
