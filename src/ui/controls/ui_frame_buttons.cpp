// The system buttons of a framed window's title bar: base, close and
// minimise, each a picture button sized to its picture.
#include <string>

#include "ui/controls/ui_button.h"
#include "ui/window/ui_folder.h"
#include "ui/window/ui_frame_wnd.h"

namespace {

// A child picture button of `parent`: "<name>_off.bmp" normally,
// "<name>_on.bmp" under the mouse and pressed, at (x, y).
UIBitmapButton* AddSystemButton(UIFrameWnd& parent, const char* name, int x, int id) {
    const std::string base = std::string(QV_BASIC_INTERFACE) + name;
    auto* button = new UIBitmapButton;
    button->SetBitmapName((base + "_off.bmp").c_str(), UIBitmapButton::kNormal);
    button->SetBitmapName((base + "_on.bmp").c_str(), UIBitmapButton::kHover);
    button->SetBitmapName((base + "_on.bmp").c_str(), UIBitmapButton::kPressed);
    button->Create(button->m_bitmapWidth, button->m_bitmapHeight);
    button->Move(x, 3);
    button->m_id = id;
    parent.AddChild(button);
    return button;
}

} // namespace

UIBitmapButton* UIFrameWnd::AddBaseButton() { return AddSystemButton(*this, "sys_base", 3, UIWindow::kNoId); }

UIBitmapButton* UIFrameWnd::AddCloseButton(const char* tooltip, int width) {
    UIBitmapButton* button =
        AddSystemButton(*this, "sys_close", (width == 0 ? m_w : width) - 14, UIButton::kCloseButtonId);
    button->SetToolTip(tooltip);
    return button;
}

UIBitmapButton* UIFrameWnd::AddMinimizeButton(const char* tooltip, int width) {
    UIBitmapButton* button =
        AddSystemButton(*this, "sys_mini", (width == 0 ? m_w : width) - 28, UIButton::kMinimizeButtonId);
    button->SetToolTip(tooltip);
    return button;
}
