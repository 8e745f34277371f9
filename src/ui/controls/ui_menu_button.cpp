/*
 * Builds a menu button's tooltip from a fixed table and tells its bar when the pointer enters or
 * leaves. The bar's shared count decides the colour: entering raises it and tests for above 0,
 * leaving lowers it and tests for 0, so the two calls must stay paired.
 */
#include "ui/controls/ui_menu_button.h"

#include <array>

#include "ui/controls/ui_pictures.h"
#include "ui/window/window_services.h"

namespace {

constexpr std::array<UIMenuButton::MenuTip, 16> kMenuTips = {{
    {155, "status", 11},
    {156, "option", -1},
    {157, "item", 8},
    {158, "equip", 10},
    {159, "skill", 37},
    {162, "party", 69},
    {182, "map", 140},
    {324, "quest", 134},
    {336, "guild", 59},
    {339, "battle", 157},
    {342, "booking", 169},
    {362, "rec", 198},
    {375, "macro", 191},
    {393, "navigation", 203},
    {423, "ranking", 263},
    {424, "bank", 268},
}};

} // namespace

std::optional<UIMenuButton::MenuTip> UIMenuButton::FindMenuTip(int buttonId) {
    for (const MenuTip& tip : kMenuTips)
        if (tip.buttonId == buttonId) return tip;
    return std::nullopt;
}

void UIMenuButton::OnMouseHover(int x, int y) {
    if (std::optional<MenuTip> tip = FindMenuTip(m_id)) {
        // Assigned afresh on each hover, so the suffix added below does not pile up.
        m_tooltip = tip->word;
        std::string behaviour;
        IWindowServices* services = GetWindowServices();
        // A row with window -1, such as option, keeps the bare word; so does a failed or empty
        // script answer.
        if (tip->windowId >= 0 && services && services->GetWindowBehaviorText(tip->windowId, &behaviour) &&
            !behaviour.empty())
            m_tooltip += " (" + behaviour + ")";
    }
    if (m_disabled) return;
    OnMouseMove(x, y);
    if (!m_tooltip.empty()) ShowBalloonAt(*this, 0, -20, m_tooltip);
}

IMenuButtonBar* UIMenuButton::Bar() const {
    // Both the id and the interface must match; otherwise the null result makes entering and
    // leaving do nothing.
    if (!m_parent || m_parent->m_id != kMenuBarId) return nullptr;
    return dynamic_cast<IMenuButtonBar*>(m_parent);
}

void UIMenuButton::OnMouseEnter() {
    if (IMenuButtonBar* bar = Bar())
        if (bar->ChangeHoveredButtonCount(+1) > 0) bar->SetButtonColor(kBarOpaque);
}

void UIMenuButton::OnMouseLeave() {
    if (IMenuButtonBar* bar = Bar())
        if (bar->ChangeHoveredButtonCount(-1) == 0) bar->SetButtonColor(kBarTranslucent);
}
