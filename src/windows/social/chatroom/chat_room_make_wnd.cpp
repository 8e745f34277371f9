/*
 * Collects the input for creating, changing and joining chat rooms and hands it to the game mode.
 * In the creation window SendMsg routes buttons, radios and drop-down choices, and Submit checks
 * the fields before posting a CHATROOM_INFO. The change window reuses all of this with another
 * caption and request number, and is filled by a settings message that must come after OnCreate
 * has made its controls. The password box must be told its room id before OK is pressed, because
 * the join request takes the id from there. The windows are opened by id through the constructors
 * registered at the end.
 */
#include "windows/social/chatroom/chat_room_make_wnd.h"

#include <algorithm>

#include "game/mode_messages.h"
#include "render/text/language_values.h"
#include "session/session.h"
#include "shell/ui_messages.h"
#include "text/msg_str.h"
#include "text/word_filter.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_static_text.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"
#include "windows/social/chat/chat_typed_lines.h"

namespace {

constexpr char kMessageCaption[] = "\xB8\xDE\xBD\xC3\xC1\xF6";  // "message" in the Korean tables
constexpr char kTitleBar[] = QV_BASIC_INTERFACE "titlebar_fix.bmp";
constexpr char kBody[] = QV_BASIC_INTERFACE "chatwin0_bg.bmp";
constexpr char kDropDownPicture[] = QV_BASIC_INTERFACE "txtbox_btn";
constexpr int kMakeCaption = 125, kChangeCaption = 126, kPublicLabel = 201, kPrivateLabel = 200, kPeopleText = 131,
              kTypeText = 130, kNoTitle = 13, kBadWord = 14, kNonAscii = 190, kNoPassword = 15, kShortPassword = 16,
              kCannotMakeNow = 661, kPasswordLabel = 15;
// The last limit, 20, is also the starting choice: OnCreate shows the last label and sets m_limit
// to 20, so the two must change together.
constexpr int kLimits[] = {2, 3, 5, 10, 15, 20};
constexpr int kMsgAddRow = 31, kMsgSelectRow = 40, kMsgReportTo = 83;
// The tallest list shows three rows of 16.
constexpr int kRowHeight = 16, kMostListHeight = 48, kListWidth = 74;
constexpr uint32_t kRed = 0xFF, kWhite = 0xFFFFFFFF, kBlack = 0xFF000000;
constexpr int kNoRoomStatus = 29;

IWindowServices* Services() { return GetWindowServices(); }

// The pictures are set before Create because the button takes its size from the loaded bitmap.
UIBitmapButton* AddDropDownButton(UIWindow& parent, int id, int x, int y) {
    auto* button = new UIBitmapButton;
    const std::string base = kDropDownPicture;
    button->SetBitmapName((base + "_a.bmp").c_str(), UIBitmapButton::kNormal);
    button->SetBitmapName((base + "_b.bmp").c_str(), UIBitmapButton::kHover);
    button->SetBitmapName((base + "_c.bmp").c_str(), UIBitmapButton::kPressed);
    button->Create(button->m_bitmapWidth, button->m_bitmapHeight);
    button->Move(x, y);
    button->m_id = id;
    parent.AddChild(button);
    return button;
}

// One grey value serves for red, green and blue. The password character changes only what is
// drawn; GetText still gives the typed text, which the callers rely on.
UIEditCtrl* AddEdit(UIWindow& parent, int w, int x, int y, int most, int grey, bool password) {
    auto* edit = new UIEditCtrl;
    edit->Create(w, 16);
    edit->Move(x, y);
    edit->SetMaxLength(most);
    edit->SetBackColor(grey, grey, grey);
    if (password) edit->m_passwordChar = '*';
    parent.AddChild(edit);
    return edit;
}

UIStaticText* AddLabel(UIWindow& parent, int w, int h, int x, int y, const std::string& text) {
    auto* label = new UIStaticText;
    label->Create(w, h);
    label->Move(x, y);
    label->SetText(text.c_str());
    parent.AddChild(label);
    return label;
}

} // namespace

// --- The creation window ---

UIChatRoomMakeWnd::UIChatRoomMakeWnd(UIWindowMgr& mgr, int windowId) : m_mgr(mgr), m_windowId(windowId) {
    m_id = windowId;
    for (const int limit : kLimits) {
        m_limitLabels.push_back(std::to_string(limit) + " " + MsgStr(kPeopleText));
        m_limitValues.push_back(limit);
    }
    m_typeLabels.emplace_back(MsgStr(kTypeText));
    m_typeValues.push_back(0);
    m_caption = MsgStr(kMakeCaption);
}

// One entry gives 16, two give 32, and three or more stay at 48, so the six limits do not open a
// list 96 high.
int UIChatRoomMakeWnd::DropDownHeight(int entries) {
    return entries * kRowHeight <= 2 * kRowHeight ? entries * kRowHeight : kMostListHeight;
}

void UIChatRoomMakeWnd::OnCreate(int, int) {
    // The status forbids only new rooms: the change window has another id and passes. On refusal
    // the method returns before any control is made.
    if (m_windowId == window_ids::kChatRoomMakeWnd && g_session.HasStatus(kNoRoomStatus)) {
        m_mgr.DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(MsgStr(kCannotMakeNow)), kRed, 0, 0);
        m_mgr.CloseWindowById(m_windowId);
        return;
    }
    m_defaultId = kCmdOk;
    m_titleEdit = AddEdit(*this, 228, 45, 24, kTitleBytes, 242, false);
    m_passwordEdit = AddEdit(*this, 90, 182, 70, kPasswordBytes, 242, true);
    const int radioTexts[2] = {kPublicLabel, kPrivateLabel};
    // Each row holds width, x and y.
    const int radioAt[2][3] = {{40, 44, 70}, {52, 84, 70}};
    for (int i = 0; i < 2; ++i) {
        auto* radio = new UIRadioBtn;
        radio->Create(radioAt[i][0], 12);
        radio->Move(radioAt[i][1], radioAt[i][2]);
        radio->SetText(MsgStr(radioTexts[i]));
        // Both radios send the same command, so SendMsg tells them apart by the sender.
        radio->m_id = kCmdRadio;
        AddChild(radio);
        m_publicRadio[i] = radio;
    }
    CheckRadio(0);
    m_limitText = AddLabel(*this, 68, 14, 48, 49, m_limitLabels.back());
    m_typeText = AddLabel(*this, 68, 14, 187, 49, m_typeLabels.front());
    AddPictureButton(*this, "btn_ok", kCmdOk, 189, 96);
    AddPictureButton(*this, "btn_cancel", kCmdCancel, 234, 96);
    AddDropDownButton(*this, kCmdLimits, 119, 46);
    AddDropDownButton(*this, kCmdTypes, 256, 46);
    m_closeButton = AddCloseButton("Alt+C", m_w);
    // Matches the label shown above; without it the text and the submitted limit could differ.
    m_limit = 20;
    m_roomType = 0;
    if (IWindowServices* services = Services()) services->SetFocusWindow(m_titleEdit);
}

void UIChatRoomMakeWnd::Close() { m_mgr.CloseWindowById(m_windowId); }

// Keeps the pair exclusive by sending a state to both radios, and records the index that Submit
// reads: 0 is public, 1 is private.
void UIChatRoomMakeWnd::CheckRadio(int index) {
    m_radioIndex = index;
    for (int i = 0; i < 2; ++i)
        if (m_publicRadio[i]) {
            m_publicRadio[i]->SendMsg(this, UIRadioBtn::kMsgSetState, i == index ? 1 : 0);
            m_publicRadio[i]->Invalidate();
        }
}

// Stores the limit even when the list lacks it, so a room for 8 shows 8 and keeps that limit on OK
// unless another is picked.
void UIChatRoomMakeWnd::ShowLimit(int limit) {
    m_limit = limit;
    const auto at = std::find(m_limitValues.begin(), m_limitValues.end(), limit);
    // A limit the list does not offer is shown as its number.
    const std::string label = at != m_limitValues.end() ? m_limitLabels[size_t(at - m_limitValues.begin())]
                                                         : std::to_string(limit) + " " + MsgStr(kPeopleText);
    if (m_limitText) m_limitText->SetText(label.c_str());
}

void UIChatRoomMakeWnd::Submit() {
    const std::string title = m_titleEdit->GetText();
    const std::string password = CutOnCharacter(m_passwordEdit->GetText(), kPasswordBytes);
    // The refusal is also the number of the text to show, with 0 for none. The checks run in order
    // and the first failure wins; the window then stays open with its input kept.
    int refusal = 0;
    if (title.empty()) refusal = kNoTitle;
    else if (g_badWordFilter.HasBadWord(title.c_str())) refusal = kBadWord;
    else if (IsRefusedNonAscii(title)) refusal = kNonAscii;
    else if (m_radioIndex == 1 && password.size() < size_t(kLeastPassword))
        refusal = password.empty() ? kNoPassword : kShortPassword;
    if (refusal) {
        if (IWindowServices* services = Services()) services->ShowMessageBox(MsgStr(refusal), kMessageCaption, 280, 120);
        return;
    }
    CHATROOM_INFO room;
    room.title = CutOnCharacter(title, kTitleBytes);
    room.password = password;
    room.type = m_radioIndex == 0 ? CHATROOM_INFO::kPublic : CHATROOM_INFO::kPrivate;
    room.currentMembers = 0;
    room.memberLimit = m_limit;
    // No existing room is named here, so the id is -1.
    room.roomId = -1;
    // The room is a local object, so the pointer is good only while this call runs.
    if (IWindowServices* services = Services()) services->SendModeMsg(m_requestMessage, reinterpret_cast<intptr_t>(&room), 0);
    Close();
}

// Opens the shared combo box for the limits (kind 0) or the types (kind 1). The kind is remembered
// because the answer brings only a row number.
void UIChatRoomMakeWnd::OpenDropDown(int kind) {
    m_listKind = kind;
    // An open list is closed first, so rows of the other kind do not stay in it.
    m_mgr.CloseWindowById(window_ids::kComboBoxWnd);
    UIWindow* list = m_mgr.OpenWindowById(window_ids::kComboBoxWnd);
    if (!list) return;
    const std::vector<std::string>& labels = kind == 0 ? m_limitLabels : m_typeLabels;
    for (const std::string& label : labels) list->SendMsg(this, kMsgAddRow, reinterpret_cast<intptr_t>(label.c_str()));
    list->SendMsg(this, kMsgSelectRow, 0);
    list->Resize(kListWidth, DropDownHeight(int(labels.size())));
    // Names this window by its id as the one to get the choice.
    list->SendMsg(this, kMsgReportTo, m_windowId);
    // The list goes below its field: x is 45 for the limits and 45 + 137 = 182 for the types.
    // ClientToScreen then changes both values in place, as the list is a window of its own.
    int x = kind * 137 + 44 + 1, y = 64;
    ClientToScreen(&x, &y);
    list->Move(x, y);
}

// Row 3 of the limits gives 10, and the label at the same index is shown. A row outside the list
// changes nothing.
void UIChatRoomMakeWnd::TakeChoice(int entry) {
    const bool limits = m_listKind == 0;
    const std::vector<std::string>& labels = limits ? m_limitLabels : m_typeLabels;
    if (entry < 0 || size_t(entry) >= labels.size()) return;
    if (limits) {
        m_limit = m_limitValues[size_t(entry)];
        m_limitText->SetText(labels[size_t(entry)].c_str());
    } else {
        m_roomType = m_typeValues[size_t(entry)];
        m_typeText->SetText(labels[size_t(entry)].c_str());
    }
    Invalidate();
}

void UIChatRoomMakeWnd::OnDraw() {
    DrawBitmap(0, 0, UIPicture(kTitleBar), false);
    DrawBitmap(0, 17, UIPicture(kBody), false);
    // The white copy, one pixel right and down, must come first so that the black text lies over
    // it and keeps a light edge.
    TextOutWithColor(9, 4, m_caption.c_str(), int(m_caption.size()), 0, 12, kWhite, false);
    TextOutWithColor(8, 3, m_caption.c_str(), int(m_caption.size()), 0, 12, kBlack, false);
}

intptr_t UIChatRoomMakeWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    if (message == kMsgCommand) {
        switch (a) {
        case kCmdOk: Submit(); return 0;
        case kCmdCancel:
        case kCmdClose: Close(); return 0;
        case kCmdRadio:
            // Compares the sender with both radios; a sender that is neither leaves the choice
            // alone.
            for (int i = 0; i < 2; ++i)
                if (sender == m_publicRadio[i]) CheckRadio(i);
            return 0;
        case kCmdLimits: OpenDropDown(0); return 0;
        case kCmdTypes: OpenDropDown(1); return 0;
        default: break;
        }
    }
    if (message == kMsgChoice) {
        TakeChoice(int(a));
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// --- The change window ---

UIChatRoomChangeWnd::UIChatRoomChangeWnd(UIWindowMgr& mgr) : UIChatRoomMakeWnd(mgr, window_ids::kChatRoomSettingsWnd) {
    m_caption = MsgStr(kChangeCaption);
    m_requestMessage = 44;
}

void UIChatRoomChangeWnd::OnCreate(int cx, int cy) { UIChatRoomMakeWnd::OnCreate(cx, cy); }

// Fills the fields from the room passed in a, copying what it needs, so the pointer is not kept. A
// settings message without a room goes to the base class.
intptr_t UIChatRoomChangeWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    if (message != kMsgSettings || !a) return UIChatRoomMakeWnd::SendMsg(sender, message, a, b, c, d);
    const auto& room = *reinterpret_cast<const CHATROOM_INFO*>(a);
    ShowLimit(room.memberLimit);
    m_passwordEdit->SetText(CutOnCharacter(room.password, kPasswordBytes).c_str());
    m_titleEdit->SetText(CutOnCharacter(room.title, kTitleBytes).c_str());
    if (IWindowServices* services = Services()) services->SetFocusWindow(m_titleEdit);
    // Selected after the text is set, so typing replaces the old title at once.
    m_titleEdit->SelectAll();
    // Any type other than private checks the public radio.
    CheckRadio(room.type == CHATROOM_INFO::kPrivate ? 1 : 0);
    // Removes the Alt+C hint the shared OnCreate gave the close button.
    if (auto* close = dynamic_cast<UIButton*>(m_closeButton)) close->SetToolTip("");
    Invalidate();
    return 0;
}

// --- The password box ---

UIPasswordWnd::UIPasswordWnd(UIWindowMgr& mgr) : m_mgr(mgr) { m_id = window_ids::kPasswordWnd; }

// Stores the flag and nothing else; the base class version is not called.
void UIPasswordWnd::SetShow(bool show) { m_show = show; }

// Width and height place the OK button from the right and bottom edges, while the edit sits at a
// fixed spot.
void UIPasswordWnd::OnCreate(int cx, int cy) {
    m_defaultId = kCmdOk;
    m_passwordEdit = AddEdit(*this, 90, 15, 22, UIChatRoomMakeWnd::kPasswordBytes, 232, true);
    AddLabel(*this, cx - 30, 15, 15, 6, MsgStr(kPasswordLabel));
    AddPictureButton(*this, "btn_ok", kCmdOk, cx - 55, cy - 32);
    if (IWindowServices* services = Services()) services->SetFocusWindow(m_passwordEdit);
}

void UIPasswordWnd::OnDraw() { DrawSysBox(0, 0, m_w, m_h); }

intptr_t UIPasswordWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    // Until this message comes the id is 0, and OK would send that.
    if (message == kMsgRoomId) {
        m_roomId = int(a);
        return 0;
    }
    if (message == kMsgCommand && a == kCmdOk) {
        // The text is cut to 8 bytes, the same field size as at creation, but no least length is
        // asked for. The string must outlive the send, which gets only its pointer.
        const std::string password = CutOnCharacter(m_passwordEdit->GetText(), UIChatRoomMakeWnd::kPasswordBytes);
        if (IWindowServices* services = Services())
            services->SendModeMsg(mode_msg::kJoinChatRoom, m_roomId, reinterpret_cast<intptr_t>(password.c_str()));
        m_mgr.CloseWindowById(window_ids::kPasswordWnd);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// The constructors hold a reference to the manager, so it must outlive them or
// UnregisterChatRoomMakeWnds must run first. The number passed to them is ignored.
void RegisterChatRoomMakeWnds(UIWindowMgr& mgr) {
    RegisterWindowConstructor(window_ids::kChatRoomMakeWnd, [&mgr](int) -> UIWindow* { return new UIChatRoomMakeWnd(mgr); });
    RegisterWindowConstructor(window_ids::kChatRoomSettingsWnd,
                              [&mgr](int) -> UIWindow* { return new UIChatRoomChangeWnd(mgr); });
    RegisterWindowConstructor(window_ids::kPasswordWnd, [&mgr](int) -> UIWindow* { return new UIPasswordWnd(mgr); });
}

// Must list the same three ids as the registration, or a constructor stays behind with its
// reference to the manager.
void UnregisterChatRoomMakeWnds() {
    UnregisterWindowConstructor(window_ids::kChatRoomMakeWnd);
    UnregisterWindowConstructor(window_ids::kChatRoomSettingsWnd);
    UnregisterWindowConstructor(window_ids::kPasswordWnd);
}
