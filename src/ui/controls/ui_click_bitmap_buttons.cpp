/*
 * Mouse events on picture buttons become click messages through the shared button_clicks helpers,
 * each given the message to send as a lambda. The two classes work alike and differ in the value
 * they report, m_id or m_rowKey.
 */
#include "ui/controls/ui_click_bitmap_buttons.h"

#include "ui/controls/ui_button_clicks.h"
#include "ui/window/window_services.h"

using button_clicks::Tell;

void UIBitmapButton2::DragAndDrop(int x, int y, const DRAG_INFO* drag) {
    IWindowServices* services = GetWindowServices();
    // With the trade window open, the drop goes to the base window's handling and does not reach
    // the parent.
    if (services && services->FindWindowById(kTradeWndId)) {
        UIWindow::DragAndDrop(x, y, drag);
        return;
    }
    if (m_parent) m_parent->DragAndDrop(x, y, drag);
}

void UIBitmapButton2::OnLBtnUp(int x, int y) {
    button_clicks::Release(*this, x, y, [this] { Tell(*this, kMsgLeftClick, m_id); });
}

void UIBitmapButton2::OnRBtnDown(int, int) {
    button_clicks::RightPress(*this, [this] { Tell(*this, kMsgRightClick, m_id); });
}

void UIBitmapButton2::OnRBtnUp(int x, int y) {
    button_clicks::Release(*this, x, y, [this] { Tell(*this, kMsgRightClick, m_id); });
}

// The row's key is sent in place of m_id, so buttons of different rows can be told apart.
void UITVBitmapButton::OnLBtnUp(int x, int y) {
    button_clicks::Release(*this, x, y, [this] { Tell(*this, UIBitmapButton2::kMsgLeftClick, m_rowKey); });
}

void UITVBitmapButton::OnRBtnDown(int, int) {
    button_clicks::RightPress(*this, [this] { Tell(*this, UIBitmapButton2::kMsgRightClick, m_rowKey); });
}

void UITVBitmapButton::OnRBtnUp(int x, int y) {
    button_clicks::Release(*this, x, y, [this] { Tell(*this, UIBitmapButton2::kMsgRightClick, m_rowKey); });
}
