#include "windows/hud/basic_info_wnd_standin.h"

#include "shell/stand_in_kind.h"
#include "ui/manager/ui_window_registry.h"

namespace {
constexpr uint32_t kBackColour = 0xC0283C50, kNameColour = 0xFFFFFFFF;
constexpr int kMargin = 5, kFontHeight = 12;
} // namespace

void UIBasicInfoWndStandIn::OnCreate(int cx, int cy) {
    static const StandInKind kind("the basic-information window (the name only)");
    kind.Reach();
    UIFrameWnd::OnCreate(cx, cy);
}

void UIBasicInfoWndStandIn::OnDraw() {
    ClearDC(kBackColour);
    const std::string name = m_name ? m_name() : std::string();
    TextOutWithColor(kMargin, (m_h - kFontHeight) / 2, name.c_str(), 0, 0, kFontHeight, kNameColour, false);
}

void RegisterBasicInfoWndStandIn(std::function<std::string()> name) {
    RegisterWindowConstructor(UIBasicInfoWndStandIn::kWindowId,
                              [name](int) -> UIWindow* { return new UIBasicInfoWndStandIn(name); });
}
