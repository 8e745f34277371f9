/*
 * Shows an account's chat-ban records with a small command menu, and edits the away message. The
 * record window keeps no copy of the log: a message names the account, and each draw filters the
 * session's list again. Its two command buttons open a shared combo box, and a choice message
 * leads to Choose, which checks the user's rights before it opens a number prompt or sends a mode
 * message. The rights live in one file-level object that the registration fills and the record
 * windows refer to, so registering comes before any window is made.
 */
#include "windows/social/chat/chat_ban_away_wnds.h"

#include <cstdio>
#include <cstring>

#include "files/formats/bitmap_res.h"
#include "session/away_message.h"
#include "session/prohibition_log.h"
#include "session/session.h"
#include "shell/ui_messages.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/window/ui_folder.h"
#include "windows/hud/count_input_wnds.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kNoticeColour = 0x64FFFF;
constexpr int kFontHeight = 12;
constexpr int kTitleMsg = 714, kChoiceMsgs[3] = {719, 720, 721};
constexpr int kPromptTakeBackMsg = 389, kPromptGiveMsg = 390;
constexpr int kListWidth = 130, kListHeight = 48, kListX = 160, kListY = 44;
constexpr int kMsgAddRow = 31, kMsgSelectRow = 40, kMsgReportTo = 83;
constexpr int kAwaySetMsg = 942, kAwayLabelMsg = 944;
constexpr char kCornerLeft[] = QV_UI_FOLDER "sysboxs_ld.bmp";
constexpr char kCornerRight[] = QV_UI_FOLDER "sysboxs_rd.bmp";

// Record windows hold a reference to this object, not a copy. It therefore has static lifetime,
// and emptying it on unregistering also takes the rights from a window that is still open.
ChatBanRights g_rights;

} // namespace

namespace chat_ban {

// The result points into `records`, so it holds only until that vector is changed or destroyed.
// OnDraw builds it afresh on each draw and drops it at the end.
std::vector<const PROHIBITION_LOG_INFO*> ShownRecords(const std::vector<PROHIBITION_LOG_INFO>& records,
                                                     const std::string& serverName, int32_t accountId) {
    std::vector<const PROHIBITION_LOG_INFO*> shown;
    for (const PROHIBITION_LOG_INFO& record : records) {
        // strnlen stops at the array's end, so a name that fills the whole field without a
        // terminator is still read within bounds.
        const std::string server(record.m_serverName, strnlen(record.m_serverName, sizeof record.m_serverName));
        if (server == serverName && record.m_accountId == accountId) shown.push_back(&record);
    }
    return shown;
}

// Date and time are each packed as a high 16-bit part and two low bytes. A date of 0x07D90C05
// prints as 2009, 12 and 5, and a time of 0x00170F1E as 23, 15 and 30. A line longer than the
// buffer would be cut, not overrun.
std::string RecordLine(const PROHIBITION_LOG_INFO& r) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "ProhibitTime : %d\xBA\xD0   LogTime : %d\xB3\xE2 %d\xBF\xF9 %d\xC0\xCF   %d\xBD\xC3 %d\xBA\xD0 %d\xC3\xCA",
                  r.m_minutes, int(r.m_date >> 16), int((r.m_date >> 8) & 0xFF), int(r.m_date & 0xFF),
                  int(r.m_time >> 16), int((r.m_time >> 8) & 0xFF), int(r.m_time & 0xFF));
    return line;
}

} // namespace chat_ban

// --- The chat-ban record ---

UIProhibitListWnd::UIProhibitListWnd(UIWindowMgr& mgr, const ChatBanRights& rights) : m_mgr(mgr), m_rights(rights) {
    m_id = kWindowId;
}

void UIProhibitListWnd::OnCreate(int, int) {
    AddCloseButton("");  // command 164
    // An invisible button with the same id as the picture button below, so a click on either area
    // opens the command list.
    auto* hot = new UINoneVisibleButton;
    hot->Create(120, 18);
    hot->Move(350, 59);
    hot->m_id = kCommands;
    AddChild(hot);
    if (UIBitmapButton* drop = AddPictureButton(*this, "basic_interface\\txtbox_btn_a", kCommands, 0, kListY)) {
        drop->SetBitmapName(QV_BASIC_INTERFACE "txtbox_btn_b.bmp", UIBitmapButton::kHover);
        drop->SetBitmapName(QV_BASIC_INTERFACE "txtbox_btn_c.bmp", UIBitmapButton::kPressed);
        // The picture's width is known only once the button exists, so it is created at x = 0 and
        // then moved until its right edge is at 270; a 12 pixel wide picture lands at 258.
        drop->Move(270 - drop->m_w, kListY);
        drop->SetToolTip("Command");
    }
}

// Asks for a redraw when the session's list grows or shrinks. The count covers the whole list, so
// a record for another account causes a redraw too.
void UIProhibitListWnd::OnProcess() {
    const int count = int(g_session.m_chatBanList.size());
    if (count != m_recordCount) {
        m_recordCount = count;
        Invalidate();
    }
}

void UIProhibitListWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(kTitleMsg));
    if (CBitmapRes* left = UIPicture(kCornerLeft)) DrawBitmap(0, m_h - left->m_height, left, false);
    if (CBitmapRes* right = UIPicture(kCornerRight)) DrawBitmap(m_w - right->m_width, m_h - right->m_height, right, false);
    const auto shown = chat_ban::ShownRecords(g_session.m_chatBanList, g_session.m_serverName, m_shownAccountId);
    for (size_t k = 0; k < shown.size(); ++k) {
        const PROHIBITION_LOG_INFO& record = *shown[k];
        // The heading comes from the first matching record, as all shown records share account and
        // server. With no match only the title bar and the corners are drawn.
        if (k == 0) {
            char line[128];
            std::snprintf(line, sizeof line, "AID : %d        CharacterName : %.31s", record.m_accountId,
                          record.m_characterName);
            TextOutWithColor(10, 25, line, 0, 0, kFontHeight, kBlack, false);
            std::snprintf(line, sizeof line, "ServerName : %.31s", record.m_serverName);
            TextOutWithColor(10, 41, line, 0, 0, kFontHeight, kBlack, false);
        }
        const std::string line = chat_ban::RecordLine(record);
        // Rows are 18 pixels apart, so the third record (k = 2) is drawn at y = 101. Nothing
        // scrolls or limits the rows here.
        TextOutWithColor(10, 65 + 18 * int(k), line.c_str(), 0, 0, kFontHeight, kBlack, false);
    }
}

// The combo box window is shared by id, so one that is already open is closed first and the new
// list starts without old rows. If none can be opened, the method gives up with the old one
// closed.
void UIProhibitListWnd::OpenCommands() {
    m_mgr.CloseWindowById(window_ids::kComboBoxWnd);
    UIWindow* list = m_mgr.OpenWindowById(window_ids::kComboBoxWnd);
    if (!list) return;
    // The order of kChoiceMsgs belongs with the case numbers in Choose; change both together.
    for (int msg : kChoiceMsgs) list->SendMsg(this, kMsgAddRow, reinterpret_cast<intptr_t>(MsgStr(msg)));
    list->SendMsg(this, kMsgSelectRow, 0);
    list->Resize(kListWidth, kListHeight);
    list->SendMsg(this, kMsgReportTo, kWindowId);
    // The list is a window of its own, so the position inside this window is turned into screen
    // coordinates before the move.
    int x = kListX, y = kListY;
    ClientToScreen(&x, &y);
    list->Move(x, y);
}

// Every command names the account the game mode has selected; the window
// only says which.
void UIProhibitListWnd::Choose(int choice) {
    // The rights are those of the logged-in account, not of the account whose records are shown.
    // An unset function counts as no right; testing it first matters because calling an empty
    // std::function throws.
    const int32_t self = g_session.m_aid;
    const bool yellow = m_rights.isYellowAccount && m_rights.isYellowAccount(self);
    const bool admin = m_rights.isAdminAccount && m_rights.isAdminAccount(self);
    switch (choice) {
    case 0:
        if (yellow) OpenCountWindow(kModeMsgGive, kPromptGiveMsg);
        return;
    case 1:
        // Choice 1 sends the mode message at once with 30000 minutes, while choice 2 asks for the
        // number first and uses the same message id. Without the right, a choice does nothing and
        // says nothing.
        if (admin)
            if (IWindowServices* services = GetWindowServices())
                services->SendModeMsg(kModeMsgTakeBack, kLongestBanMinutes, 0);
        return;
    case 2:
        if (admin) OpenCountWindow(kModeMsgTakeBack, kPromptTakeBackMsg);
        return;
    default: return;
    }
}

intptr_t UIProhibitListWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgCommand:
        if (a == kClose) m_mgr.CloseWindowById(kWindowId);
        else if (a == kCommands) OpenCommands();
        return 0;
    // Until this message arrives the shown account is 0. The list is filtered by the new account
    // at the next draw.
    case kMsgAccount: m_shownAccountId = int32_t(a); Invalidate(); return 0;
    case kMsgChoice: Choose(int(a)); return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// --- The away message ---

UIAutoMessageWnd::UIAutoMessageWnd(UIWindowMgr& mgr) : m_mgr(mgr) { m_id = kWindowId; }

// The edit's width leaves room for the OK button: with cx = 280 it runs from x = 15 to 218 and the
// button starts at 225. The stored text is put in before SelectAll, so typing replaces it as a
// whole.
void UIAutoMessageWnd::OnCreate(int cx, int cy) {
    m_messageEdit = new UIEditCtrl;
    m_messageEdit->Create(cx - 77, 16);
    m_messageEdit->Move(15, 22);
    m_messageEdit->SetMaxLength(int(away_message::kMostBytes));
    m_messageEdit->SetBackColor(232, 232, 232);
    AddChild(m_messageEdit);
    m_messageEdit->SetText(away_message::Text().c_str());
    m_mgr.SetFocusWindow(m_messageEdit);
    m_messageEdit->SelectAll();
    AddPictureButton(*this, "btn_ok", kOk, cx - 55, cy - 32);
    m_defaultId = kOk;
}

void UIAutoMessageWnd::OnDraw() {
    DrawSysBox();
    TextOutWithColor(15, 6, MsgStr(kAwayLabelMsg), 0, 0, kFontHeight, kBlack, false);
}

intptr_t UIAutoMessageWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    if (message == kMsgCommand && a == kOk) {
        // A missing edit or a null text is stored as an empty message, since a null pointer must
        // not become a std::string.
        away_message::SetText(m_messageEdit && m_messageEdit->GetText() ? m_messageEdit->GetText() : "");
        m_mgr.DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(MsgStr(kAwaySetMsg)), kNoticeColour);
        // Focus leaves the edit before its window closes. Closing comes last, and no member is
        // touched after it.
        m_mgr.FocusFirstSibling();
        m_mgr.CloseWindowById(kWindowId);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// The constructors capture the manager by reference, so it must outlive the registration. The
// rights are moved in first, ready for the first window.
void RegisterChatBanAwayWnds(UIWindowMgr& mgr, ChatBanRights rights) {
    g_rights = std::move(rights);
    RegisterWindowConstructor(UIProhibitListWnd::kWindowId,
                              [&mgr](int) -> UIWindow* { return new UIProhibitListWnd(mgr, g_rights); });
    RegisterWindowConstructor(UIAutoMessageWnd::kWindowId, [&mgr](int) -> UIWindow* { return new UIAutoMessageWnd(mgr); });
}

void UnregisterChatBanAwayWnds() {
    UnregisterWindowConstructor(UIProhibitListWnd::kWindowId);
    UnregisterWindowConstructor(UIAutoMessageWnd::kWindowId);
    g_rights = {};
}
