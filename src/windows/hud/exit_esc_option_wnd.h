#pragma once
// The escape window (window 155), opened by the Escape key, the main menu
// bar's option button and the user's own death. While the user's character
// is alive it offers character selection, the detail-level, option and
// hot-key windows, quitting and cancel; while it is dead, restarting (after
// a yes/no question) and cancel, and rebirth on the spot when a revive item
// is held or the reviving status is on. The layout is decided once, when
// the window is made.
#include <array>

#include "ui/manager/window_id.h"
#include "windows/hud/exit_boxes.h"

class UIBitmapButton;

class UIEscOptionWnd final : public UIExitBox {
public:
    static constexpr int kWindowId = window_ids::kEscOptionWnd;
    enum LayoutMode { kAlive = 0, kDead = 1, kDeadWithRebirth = 2 };
    static constexpr int kRevivingStatus = 580;

    UIEscOptionWnd();

    void OnCreate(int cx, int cy) override;
    // The title ("<title> (<character id code>)") on the title bar, the body
    // a skin-coloured box below it.
    void OnDraw() override;

    // The eight buttons in table order.
    std::array<UIBitmapButton*, 8> m_buttonWnds{};
    int m_layoutMode = kAlive;
    int m_titleHeight = 17;

private:
    void RunAction(const ExitButton& button) override;
    void LayOut();
};
