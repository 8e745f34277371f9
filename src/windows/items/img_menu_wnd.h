#pragma once
// The borderless pop-up (window 122) that holds one picture menu: its
// surface is the colour key, so only the menu shows. Every message goes on
// to the menu; the menu tells its target the chosen entry (message 48) and
// closes the pop-up.
#include <cstdint>

#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UIImgMenu;

class UIImgMenuWnd : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kImageMenuWnd;
    // Kept this far inside the screen's right and bottom edges.
    static constexpr int kEdgeMargin = 10;

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    // The window and the menu take (cx + 3, cy + 3).
    void Resize(int cx, int cy) override;
    // A point past the screen's right or bottom edge is pulled back inside.
    void Move(int x, int y) override;
    // Nothing of the frame: a press on the pop-up starts no drag.
    void OnLBtnDown(int, int) override {}
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    UIImgMenu* m_menu = nullptr;
};

void RegisterImgMenuWnd();
void UnregisterImgMenuWnd();
