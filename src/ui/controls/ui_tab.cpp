/*
 * Draws the strip from the picture chosen by style and state, and turns a press into a tab number.
 * A press changes the state and tells the parent; selection by message changes it silently.
 */
#include "ui/controls/ui_tab.h"
#include "ui/window/ui_folder.h"

#include <algorithm>
#include <cstdio>

#include "ui/controls/ui_pictures.h"

namespace {

// "유저인터페이스\basic_interface\" in the client code page.
constexpr const char* kStripPictures[] = {
    QV_BASIC_INTERFACE "tab_itm_%02d.bmp",
    QV_BASIC_INTERFACE "tab_cmd_%02d.bmp",
    QV_BASIC_INTERFACE "tab_que_%02d.bmp",
    QV_BASIC_INTERFACE "tab_itm_ex_%02d.bmp",
};

} // namespace

void UITab::OnDraw() {
    if (m_style < 0 || m_style >= static_cast<int>(std::size(kStripPictures))) return;
    char name[128];
    // Picture numbers start at 1, so state 0 of style 0 loads "tab_itm_01.bmp".
    std::snprintf(name, sizeof name, kStripPictures[m_style], m_state + 1);
    DrawBitmap(0, 0, FindUIPicture(name), false);
}

void UITab::OnLBtnDown(int, int y) {
    if (!m_parent) return;
    // No tabs, or fewer pixels than tabs: no tab has a height to pick.
    if (m_tabCount <= 0 || m_h < m_tabCount) return;
    // With a height of 100 and 3 tabs each takes 33 pixels; y = 99 would give 3 and is held at 2.
    const int tab = std::clamp(y / (m_h / m_tabCount), 0, m_tabCount - 1);
    if (tab == m_state) return;
    m_state = tab;
    Invalidate();
    m_parent->SendMsg(this, kMsgTabSelected, tab);
}

intptr_t UITab::SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) {
    if (message == kMsgSelect) {
        m_state = static_cast<int>(a);
        Invalidate();
    }
    return 0;
}
