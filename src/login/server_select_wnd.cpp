/*
 * Offers a list of rows and reports the chosen one to the login mode. The opener sends
 * kMsgSetChoice to name the mode message and the setting, fills the list with AddItem, and then
 * sends kMsgSelectRemembered. That order matters, because the remembered row is checked against
 * the rows present at that moment. OK, Cancel, Exit and Replay come in as commands through
 * SendMsg.
 */
#include "login/server_select_wnd.h"

#include "login/login_messages.h"
#include "login/login_window_client.h"
#include "login/login_window_parts.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_list_box_forms.h"

namespace login {

namespace {

constexpr int kListX = 12, kListY = 22, kListColor = 240;
constexpr int kTitle = 2082, kMapTitle = 2083;
constexpr int kMapChoiceState = 30;
constexpr int kExitInX = 234;

} // namespace

UISelectServerWnd::UISelectServerWnd(ILoginWindowClient& client)
    : m_client(client), m_options(client.Settings(), client.ProgramKey()) {}

void UISelectServerWnd::OnCreate(int cx, int cy) {
    m_list = new UIServerListBox;
    m_list->m_bgRed = m_list->m_bgGreen = m_list->m_bgBlue = kListColor;
    m_list->CreateAt(kListX, kListY, cx - 2 * kListX, cy - 55, 0);
    // The list shares OK's id, so a command carrying it is handled as OK.
    m_list->m_id = kOk;
    AddChild(m_list);
    m_list->ResetContent();  // nothing is chosen until a row is
    AddPictureButton(*this, "btn_ok", kOk, 189, cy - 24);
    AddPictureButton(*this, "btn_cancel", kCancel, 234, cy - 24);
    m_exitButton = AddPictureButton(*this, QV_LOGIN_SUBFOLDER "btn_exit", kExit, 434, cy - 24);
    // Placed out of view, though its command is handled like the others.
    AddPictureButton(*this, "replay_interface\\btn_replay", kReplay, -100, -100);
    m_defaultId = kOk;
}

void UISelectServerWnd::OnDraw() {
    const std::string title = m_client.MsgStr(m_client.LoginState() == kMapChoiceState ? kMapTitle : kTitle);
    const int barHeight = DrawTitleBar(false, title.c_str());
    DrawBodyBox(barHeight);
    DrawButtonBar(0, 0, 1);
}

void UISelectServerWnd::AddItem(const std::string& item, const std::string& balloon) {
    m_list->AddItem(item.c_str());
    // Growing to the item count first makes the last description belong to the row just added.
    m_list->m_descriptions.resize(size_t(m_list->GetItemCount()));
    m_list->m_descriptions.back() = balloon;
    Invalidate();
}

int UISelectServerWnd::SelectedRow() const {
    const int row = m_list->m_curSel;
    // Guards against a selection that no longer fits the list.
    return row >= 0 && row < m_list->GetItemCount() ? row : -1;
}

void UISelectServerWnd::Ok() {
    const int row = SelectedRow();
    if (row < 0) return;
    // The members are still used below, so this relies on the deletion being queued and not done
    // at once.
    QueueDelete(this);
    SendModeMsg(m_choiceMsg, row);
    m_client.PlaySound(kButtonSound);
    // An empty name means the choice is not to be remembered.
    if (!m_choiceName.empty()) m_options.WriteNumber(m_choiceName, uint32_t(row));
}

intptr_t UISelectServerWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                    intptr_t d) {
    switch (message) {
    case kMsgEnter:
    // These two go to the frame window's handler, while other unhandled messages go straight to
    // UIWindow at the end.
    case kMsgEsc: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    case kMsgSetChoice:
        m_choiceMsg = int(a);
        // b carries the address of a C string, which is copied; null gives an empty name.
        m_choiceName = b ? reinterpret_cast<const char*>(b) : "";
        // The service type is the row to fall back on; a stored number replaces it.
        m_remembered = m_client.ServiceType();
        if (!m_choiceName.empty())
            if (const auto stored = m_options.ReadNumber(m_choiceName)) m_remembered = int(*stored);
        return 0;
    case kMsgSelectRemembered:
        // A remembered row the list does not have selects nothing.
        if (m_remembered >= 0 && m_remembered < m_list->GetItemCount())
            m_list->SendMsg(this, UIListBox::kMsgSelect, m_remembered);
        return 0;
    case UIListBox::kMsgUp:
    case UIListBox::kMsgDown: return m_list->SendMsg(this, message, a, b, c, d);
    case kMsgPlaceExit: m_exitButton->Move(kExitInX, m_exitButton->m_y); return 0;
    case kMsgCommand:
        switch (a) {
        case kOk: Ok(); return 0;
        case kCancel:
            QueueDelete(this);
            SendModeMsg(login_msg::kBack);
            return 0;
        case kExit:
            // With any other answer the window stays as it is.
            if (m_client.ErrorMsg(m_client.MsgStr(kExitQuestion), kBoxYesNo) == kAnswerYes) {
                SendModeMsg(kModeQuit);
                QueueDelete(this);
            }
            return 0;
        case kReplay:
            // The list is prepared before the mode is told to show it.
            m_client.PrepareReplayList();
            SendModeMsg(login_msg::kReplayList);
            QueueDelete(this);
            return 0;
        default: break;
        }
        break;
    default: break;
    }
    return UIWindow::SendMsg(sender, message, a, b, c, d);
}

} // namespace login
