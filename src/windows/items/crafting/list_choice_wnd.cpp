/*
 * Puts a list box and OK and Cancel on a frame and turns the pressed button into a call of the
 * subclass's OnOk or OnCancel. AddLine keeps m_itemIds in step with the list box rows, so the row
 * Selection returns is also an index into m_itemIds. The subclass reports the choice through
 * SendModeMsg and then calls Close. MakeLineList packs the lines for a snapshot.
 */
#include "windows/items/crafting/list_choice_wnd.h"

#include "data/items/item_info.h"
#include "replay/tagged_record.h"
#include "text/msg_str.h"
#include "ui/controls/ui_list_box.h"
#include "ui/manager/ui_message_box.h"
#include "ui/window/window_services.h"

void UIListChoiceWnd::OnCreate(int cx, int cy) {
    m_listBox = new UIListBox;
    m_listBox->CreateAt(12, 22, cx - 24, cy - 55, 0);
    AddChild(m_listBox);
    AddPictureButton(*this, "btn_ok", kOk, cx - 91, cy - 24);
    AddPictureButton(*this, "btn_cancel", kCancel, cx - 46, cy - 24);
    m_defaultId = kOk;
}

void UIListChoiceWnd::OnDraw() {
    DrawBodyBox(DrawTitleBar(false, MsgStr(m_titleText)));
    DrawButtonBar(2, m_w, 1);
}

int UIListChoiceWnd::LineCount() const { return m_listBox ? m_listBox->GetItemCount() : 0; }

int UIListChoiceWnd::Selection() const {
    // The row is checked against the box and against m_itemIds, so a caller may index m_itemIds
    // with any result other than -1.
    if (!m_listBox || m_listBox->m_curSel < 0 || m_listBox->m_curSel >= LineCount()) return -1;
    if (m_listBox->m_curSel >= static_cast<int>(m_itemIds.size())) return -1;
    return m_listBox->m_curSel;
}

void UIListChoiceWnd::AddLine(int itemId) {
    ITEM_INFO item;
    item.SetItemId(itemId);
    item.m_isIdentified = 1;
    m_itemIds.push_back(itemId);
    if (m_listBox) m_listBox->AddItem(item.GetDisplayName().c_str());
}

void UIListChoiceWnd::Close() {
    if (IWindowServices* services = GetWindowServices()) services->CloseWindowById(m_windowId);
}

void UIListChoiceWnd::SendModeMsg(int message, intptr_t a, intptr_t b) {
    if (IWindowServices* services = GetWindowServices()) services->SendModeMsg(message, a, b);
}

void UIListChoiceWnd::Command(intptr_t button, intptr_t b, intptr_t c, intptr_t playedSelection) {
    // Recorded before OnOk or OnCancel runs, since those may close the window; without a list box
    // the selection goes down as -1.
    RecordReplayMsg(button, b, c, m_listBox ? m_listBox->m_curSel : -1);
    if (button == kOk) {
        IWindowServices* services = GetWindowServices();
        // In playback the recorded row is put back first, because OnOk reads the choice from the
        // list box through Selection.
        if (services && services->IsReplayPlaying() && m_listBox) {
            m_listBox->m_curSel = static_cast<int>(playedSelection);
            m_listBox->Invalidate();
        }
        OnOk();
    } else if (button == kCancel) {
        OnCancel();
    }
}

intptr_t UIListChoiceWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgCommand: Command(a, b, c, d); return 0;
    case kMsgUp:
    case kMsgDown: return m_listBox ? m_listBox->SendMsg(this, message, a, b, c, d) : 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

std::vector<uint8_t> MakeLineList(uint16_t open, uint16_t line, const std::vector<std::vector<uint8_t>>& lines) {
    std::vector<uint8_t> list = MakeTaggedRecord(open, nullptr, 0);
    for (const std::vector<uint8_t>& bytes : lines)
        AppendTaggedRecord(list, line, bytes.data(), static_cast<uint32_t>(bytes.size()));
    // The sum is an int, hence the cast; an opening tag of 22050 closes with 22051.
    AppendTaggedRecord(list, static_cast<uint16_t>(open + 1), nullptr, 0);
    return list;
}
