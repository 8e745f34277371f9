/*
 * Ties three check boxes to three integer options of g_session through parallel tables, so one
 * index k gives a box its row, its label and its option. OnCreate copies the options into the
 * boxes, and a click comes back through SendMsg as a kCheck command that writes the option. The
 * layout message supplies the record that places the window and that SaveLayout fills later.
 */
#include "windows/social/messenger/friend_option_wnd.h"

#include <algorithm>

#include "session/session.h"
#include "text/msg_str.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_layout.h"
#include "ui/window/ui_folder.h"

namespace {

constexpr const char* kCheckOn = QV_UI_FOLDER "checkbox_1.bmp";
constexpr const char* kCheckOff = QV_UI_FOLDER "checkbox_0.bmp";
constexpr int kTitleText = 355;
constexpr uint32_t kLineColour = 0xFFC0C0C0;

// Strangers' whispers, friends' whispers, the sound: the boxes' places,
// labels and options.
constexpr int kRowY[3] = {21, 37, 53};
constexpr int kLabelTexts[3] = {361, 359, 362};
constexpr int32_t CSession::*kOptions[3] = {&CSession::m_isShowWhisperWnd, &CSession::m_isShowWhisperWnd_Friend,
                                            &CSession::m_isPlayWhisperOpenSound};

} // namespace

void UIFriendOptionWnd::OnCreate(int cx, int) {
    for (int k = 0; k < 3; ++k) {
        const char* label = MsgStr(kLabelTexts[k]);
        auto* check = new UICheckBox;
        check->SetBitmapsAndLabel(kCheckOn, kCheckOff, label);
        // The label's width plus 12 pixels for the box, capped at cx - 15 so that a long label
        // ends inside the window.
        check->Create(std::min(GetTextWidth(label, 0, 0, 12, false) + 12, cx - 15), 12);
        check->Move(6, kRowY[k]);
        // Any non-zero option shows as checked, while a click stores exactly 0 or 1.
        check->m_state = g_session.*kOptions[k] != 0 ? 1 : 0;
        AddChild(check);
        m_checks[k] = check;
    }
    AddCloseButton("Alt+I");
}

void UIFriendOptionWnd::OnDraw() {
    DrawBodyBox(DrawTitleBar(true, MsgStr(kTitleText)));
    const int bar = DrawButtonBar(0, 0, 1);
    FillBox(0, m_h - bar, m_w, 1, kLineColour);
}

void UIFriendOptionWnd::SaveLayout() {
    // Until a layout message has brought a record there is nothing to write to.
    if (m_layoutRecord) m_layoutRecord->Set(m_x, m_y, m_w, m_h);
}

intptr_t UIFriendOptionWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                    intptr_t d) {
    if (message == kMsgCommand && a == kClose) {
        m_mgr.CloseWindowById(kWindowId);
        return 0;
    }
    if (message == kMsgCommand && a == kCheck) {
        // The three boxes send the same command, so the sender's address picks the option; an
        // unknown or null sender changes nothing.
        for (int k = 0; k < 3; ++k)
            if (sender && sender == m_checks[k]) g_session.*kOptions[k] = b != 0 ? 1 : 0;
        return 0;
    }
    if (message == kMsgLayout) {
        auto* record = reinterpret_cast<FRIENDOPTIONWNDINFO*>(a);
        m_layoutRecord = record;
        if (!record) return 0;
        // A record that is not valid for this screen size gets its defaults before its place is
        // used. The recorded size is not applied.
        if (!record->IsValid(m_mgr.m_screenWidth, m_mgr.m_screenHeight))
            record->SetDefault(m_mgr.m_screenWidth, m_mgr.m_screenHeight);
        Move(record->x, record->y);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

void RegisterFriendOptionWnd(UIWindowMgr& mgr) {
    RegisterWindowConstructor(UIFriendOptionWnd::kWindowId, [&mgr](int) -> UIWindow* { return new UIFriendOptionWnd(mgr); });
}

void UnregisterFriendOptionWnd() { UnregisterWindowConstructor(UIFriendOptionWnd::kWindowId); }
