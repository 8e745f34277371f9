#pragma once
// The vertical picture tab strip: one picture shows the whole strip with the
// selected tab (the window state) highlighted; the strip's height is divided
// evenly among its tabs.
#include "ui/window/ui_window.h"

class UITab : public UIWindow {
public:
    static constexpr int kMsgSelect = 13;
    static constexpr int kMsgTabSelected = 22;

    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    // Message 13 selects tab a; every message answers 0 and stays here.
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    int m_tabCount = 3;
    int m_style = 0;  // 0 items, 1 commands, 2 quests, 3 more items
};
