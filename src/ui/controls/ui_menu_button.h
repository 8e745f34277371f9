#pragma once
// A picture button of the main-menu button bar (window 182). Its tooltip
// names the window it opens, followed by the text the window behaviour
// script gives for that window; entering and leaving it keeps the bar's
// count of hovered buttons, and the bar is opaque while that count is
// above 0.
#include <cstdint>
#include <optional>
#include <string>

#include "ui/controls/ui_button.h"
#include "ui/manager/window_id.h"

// What the menu buttons change on their bar.
class IMenuButtonBar {
public:
    virtual ~IMenuButtonBar() = default;
    // Adds `delta` to the count of hovered menu buttons; the new count.
    virtual int ChangeHoveredButtonCount(int delta) = 0;
    // The colour every button of the bar is put on the screen with (ARGB).
    virtual void SetButtonColor(uint32_t argb) = 0;
};

class UIMenuButton : public UIBitmapButton {
public:
    static constexpr int kMenuBarId = window_ids::kMenuBarWnd;
    static constexpr uint32_t kBarOpaque = 0xFFFFFFFF, kBarTranslucent = 0x90FFFFFF;

    struct MenuTip {
        int buttonId;
        const char* word;
        int windowId;  // the window the script is asked about; -1 none
    };
    // The tip of that button id; none for ids outside the menu.
    static std::optional<MenuTip> FindMenuTip(int buttonId);

    void OnMouseHover(int x, int y) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;

private:
    IMenuButtonBar* Bar() const;
};
