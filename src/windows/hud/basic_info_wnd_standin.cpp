/*
 * Builds a small text panel whose name and numbers come from two callbacks asked again on each
 * draw, so it holds no copy that could go stale. Creating it also opens the menu bar, and moving
 * it carries the bar along. Registration stores both callbacks in the factory, which hands them to
 * the window it makes.
 */
#include "windows/hud/basic_info_wnd_standin.h"

#include <cstdio>

#include "shell/stand_in_kind.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"

namespace {
constexpr uint32_t kBackColour = 0xC0283C50, kNameColour = 0xFFFFFFFF, kNumberColour = 0xFFD8E0E8;
constexpr int kMargin = 5, kTop = 2, kFontHeight = 12, kLineHeight = 15;

// Both values always go to snprintf; a format with one %d ignores the second, which is why the
// money line passes 0. Text beyond 95 characters is cut.
std::string Line(const char* format, int32_t a, int32_t b) {
    char line[96] = {};
    std::snprintf(line, sizeof line, format, int(a), int(b));
    return line;
}
} // namespace

std::vector<std::string> BasicInfoLines(const BasicInfoNumbers& n) {
    return {
        Line("Lv %d  Job Lv %d", n.level, n.jobLevel),
        Line("HP %d / %d", n.hp, n.maxHp) + Line("   SP %d / %d", n.sp, n.maxSp),
        Line("EXP %d / %d", n.exp, n.expNext) + Line("   %d Coin", n.money, 0),
    };
}

void UIBasicInfoWndStandIn::OnCreate(int cx, int cy) {
    static const StandInKind kind("the basic-information window (name and numbers as text)");
    kind.Reach();
    UIFrameWnd::OnCreate(cx, cy);
    g_windowMgr.OpenWindowById(kMenuBarId);
}

void UIBasicInfoWndStandIn::Move(int x, int y) {
    // The bar may not be open, hence the lookup on every move. The qualified call runs the plain
    // UIWindow move and bypasses any override in the bar's class.
    UIFrameWnd::Move(x, y);
    // The main menu bar hangs directly under the box.
    if (UIWindow* bar = g_windowMgr.FindWindowById(kMenuBarId)) bar->UIWindow::Move(m_x, m_y + m_h);
}

void UIBasicInfoWndStandIn::OnDraw() {
    ClearDC(kBackColour);
    const std::string name = m_name ? m_name() : std::string();
    TextOutWithColor(kMargin, kTop, name.c_str(), 0, 0, kFontHeight, kNameColour, false);
    // Calling an empty std::function would throw, so without a number source only the name is
    // drawn.
    if (!m_numbers) return;
    int y = kTop + kLineHeight;
    for (const std::string& line : BasicInfoLines(m_numbers())) {
        TextOutWithColor(kMargin, y, line.c_str(), 0, 0, kFontHeight, kNumberColour, false);
        y += kLineHeight;
    }
}

void RegisterBasicInfoWndStandIn(std::function<std::string()> name, std::function<BasicInfoNumbers()> numbers) {
    RegisterWindowConstructor(UIBasicInfoWndStandIn::kWindowId,
                              [name, numbers](int) -> UIWindow* { return new UIBasicInfoWndStandIn(name, numbers); });
}
