/*
 * Draws and selects the lines of a list in which single lines can be dimmed. m_lineFlags runs
 * parallel to the list's lines, so adding and clearing lines change both together.
 */
#include "ui/controls/ui_list_box_forms.h"

#include "ui/window/window_services.h"

void UIListBoxNavi::DrawLineText(int index, int x, int y, uint32_t* color) {
    // The cast turns a negative index into a huge one, which the size test rejects.
    const bool dimmed = static_cast<size_t>(index) < m_lineFlags.size() && m_lineFlags[index] == 1;
    if (dimmed) *color = m_dimColor;
    UIListBox::DrawLineText(index, x, y, color);
    // A dimmed line leaves black behind for the lines after it.
    if (dimmed) *color = 0;
}

void UIListBoxNavi::OnLBtnDown(int x, int y) {
    if (IWindowServices* services = GetWindowServices(); services && services->IsReplayPlaying()) return;
    m_curSel = HitTestLine(x, y);
    if (m_curSel != -1 && m_parent) m_parent->SendMsg(this, kMsgCommand, m_id, m_curSel);
    Invalidate();
}

void UIListBoxNavi::AddItem(const char* text) {
    UIListBox::AddItem(text);
    m_lineFlags.push_back(0);
}

void UIListBoxNavi::ResetContent() {
    UIListBox::ResetContent();
    m_lineFlags.clear();
    m_flagBase = -1;
}

void UIListBoxNavi::SetDimColor(uint32_t color) {
    m_dimColor = color;
    Invalidate();
}

void UIListBoxNavi::SetLineFlag(int index, int value) {
    const long long line = static_cast<long long>(index) + m_flagBase;
    if (line < 0 || line >= GetItemCount() || line >= static_cast<long long>(m_lineFlags.size())) return;
    m_lineFlags[static_cast<size_t>(line)] = value;
    Invalidate();
}

void UIListBoxNavi::ClearLineFlags() {
    for (int32_t& flag : m_lineFlags) flag = 0;
    Invalidate();
}
