/*
 * Lets the player view or choose the party options, form a party under a typed name, and invite a
 * character. OnCreate copies the options from g_session into members and picks one of three
 * layouts from the window's height; radio clicks change only those copies, and OK turns them into
 * a mode message. A message about changed options makes an open window read g_session again. The
 * invitation window reuses only the OK and Cancel buttons and has its own creation, drawing and
 * message handling.
 */
#include "windows/social/party/party_setting_wnd.h"

#include "render/text/language_values.h"
#include "session/session.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_layout.h"
#include "windows/social/party/social_parts.h"

namespace {

using social::kBlack;

// Message-table texts: the radio labels per option, the group labels, the
// titles and the refusals.
constexpr int kRadioTexts[3][2] = {{287, 288}, {289, 290}, {739, 740}};
constexpr int kOption1Label = 292, kOption2Label = 293, kOption3Label = 738, kNamingLabel = 2057;
constexpr int kSettingTitle = 291, kNamingTitle = 2054, kInviteTitle = 2056, kInviteLabel = 2058;
constexpr int kNotLeaderText = 294, kNoPartyNameText = 2073, kNoInviteNameText = 2072;
constexpr uint32_t kNotLeaderColour = 0xFFFF64;
constexpr int kNotLeaderChannel = 9;
constexpr int kNameBytes = 23;
constexpr int kRadioWidth = 160, kRadioHeight = 12, kTallRadioHeight = 17, kTallRadioService = 12;
constexpr int kTitleStrip = 16;

int RadioHeight() {
    return g_serviceType == kTallRadioService ? kTallRadioHeight : kRadioHeight;
}

// Whether the player may change the options: outside a party, or as leader.
bool MayChange() { return !social::InParty() || social::IsPartyLeader(); }

} // namespace

// --- Settings window ---

void UIPartySettingWnd::AddOkCancel(int cx, int cy) {
    AddPictureButton(*this, "btn_ok", kOk, cx - 92, cy - 24);
    AddPictureButton(*this, "btn_cancel", kCancel, cx - 46, cy - 24);
    m_defaultId = kOk;
    m_cancelId = kCancel;
}

void UIPartySettingWnd::OnCreate(int cx, int cy) {
    // Each option has radios for 0 and 1 only, so a stored 2 is shown as 0.
    m_option1 = g_session.m_partySettings[0] == 2 ? 0 : g_session.m_partySettings[0];
    m_option2 = g_session.m_partySettings[1];
    m_option3 = g_session.m_partySettings[2];
    // The height alone tells the layouts apart: 245 gives offset 70, 220 gives 50 and any other
    // height gives 5. The offset also serves as the layout's identity, so it must be set before
    // anything below is placed.
    m_layoutOffset = cy == kPartyHeight ? kPartyLayout : cy == kNamingHeight ? kNamingLayout : kFormingLayout;

    // A radio starts on when its index equals the member copy of its option, so the copies above
    // must be filled first. The pointer is kept for SelectRadio to recognise the sender.
    auto addRadio = [this](int option, int index, int y, bool enabled) {
        auto* radio = new UIRadioBtn;
        radio->Create(kRadioWidth, RadioHeight());
        radio->Move(20, y);
        radio->SetText(MsgStr(kRadioTexts[option][index]));
        radio->m_state = index == Option(option) ? 1 : 0;
        radio->m_enabled = enabled ? 1 : 0;
        AddChild(radio);
        m_radios[option][index] = radio;
    };
    // Option 1 appears only in the party layout; in the others its two radio pointers stay null,
    // which Refresh and SelectRadio allow for.
    if (m_layoutOffset == kPartyLayout) {
        const bool leader = social::IsPartyLeader();
        addRadio(0, 0, 42, leader);
        addRadio(0, 1, 62, leader);
    }
    if (m_layoutOffset == kNamingLayout)
        m_partyNameEdit = social::AddEdit(*this, 20, 38, 100, 20, kNameBytes, 230, 230, 230);
    const bool enabled = MayChange();
    addRadio(1, 0, m_layoutOffset + 37, enabled);
    addRadio(1, 1, m_layoutOffset + 57, enabled);
    addRadio(2, 0, m_layoutOffset + 102, enabled);
    addRadio(2, 1, m_layoutOffset + 122, enabled);
    AddOkCancel(cx, cy);
    AddCloseButton("Alt+P");
    if (m_partyNameEdit) m_mgr.SetFocusWindow(m_partyNameEdit);
}

// Each label sits 20 above the first radio of its group: with offset 70 the option 2 label is at
// 87 and its radio at 107.
void UIPartySettingWnd::OnDraw() {
    const int title = m_layoutOffset == kNamingLayout ? kNamingTitle : kSettingTitle;
    DrawBodyBox(DrawTitleBar(true, MsgStr(title)));
    DrawButtonBar(2, 0, 1);
    if (m_layoutOffset == kPartyLayout) TextOutWithColor(10, 22, MsgStr(kOption1Label), 0, 0, 12, kBlack, false);
    if (m_layoutOffset == kNamingLayout) TextOutWithColor(10, 22, MsgStr(kNamingLabel), 0, 0, 12, kBlack, false);
    TextOutWithColor(10, m_layoutOffset + 17, MsgStr(kOption2Label), 0, 0, 12, kBlack, false);
    TextOutWithColor(10, m_layoutOffset + 82, MsgStr(kOption3Label), 0, 0, 12, kBlack, false);
}

void UIPartySettingWnd::OnLBtnDown(int x, int y) {
    if (y <= kTitleStrip) UIFrameWnd::OnLBtnDown(x, y);
}

void UIPartySettingWnd::SaveLayout() {
    if (m_layoutRecord) m_layoutRecord->Set(m_x, m_y, m_w, m_h);
}

// The record must really be a PARTYSETTINGWNDINFO, since the cast is unchecked. It is kept for
// SaveLayout, and a null one turns saving off. Only the position is applied, because the size
// already decided the layout in OnCreate.
void UIPartySettingWnd::TakeLayout(LayoutRect* record) {
    m_layoutRecord = record;
    if (!record) return;
    auto* info = static_cast<PARTYSETTINGWNDINFO*>(record);
    if (!info->IsValid(m_mgr.m_screenWidth, m_mgr.m_screenHeight))
        info->SetDefault(m_mgr.m_screenWidth, m_mgr.m_screenHeight);
    Move(info->x, info->y);
}

void UIPartySettingWnd::SelectRadio(UIWindow* sender) {
    if (!MayChange()) {
        social::ChatLine(m_mgr, MsgStr(kNotLeaderText), kNotLeaderColour, kNotLeaderChannel, true);
        return;
    }
    for (int option = 0; option < 3; ++option)
        for (int index = 0; index < 2; ++index) {
            // Without the null test, a null sender would equal the empty option 1 slots of the
            // other layouts, and the calls below would go through a null radio.
            if (!sender || m_radios[option][index] != sender) continue;
            (option == 0 ? m_option1 : option == 1 ? m_option2 : m_option3) = index;
            m_radios[option][0]->SendMsg(this, kMsgSetState, index == 0);
            m_radios[option][1]->SendMsg(this, kMsgSetState, index == 1);
            return;
        }
}

// Outside a party, OK posts kModeForm with options 2 and 3. Inside one it posts kModeChange with
// all three, only for the leader and only when something differs from the session's values.
void UIPartySettingWnd::Apply() {
    const bool inParty = social::InParty();
    // The naming window stays open here, so that an empty name leaves it up for another try.
    if (m_layoutOffset != kNamingLayout) m_mgr.CloseWindowById(kSettingId);
    if (!inParty) {
        if (m_layoutOffset == kNamingLayout) {
            const std::string name = social::EditText(m_partyNameEdit);
            if (name.empty()) {
                social::ChatLine(m_mgr, MsgStr(kNoPartyNameText), social::kRed, 0);
                return;
            }
            // The choices are copied to locals because the windows are closed before the second
            // post. The name is posted ahead of the forming request, and its pointer refers to a
            // local string that ends with this call.
            const int option2 = m_option2, option3 = m_option3;
            social::PostMode(kModeName, reinterpret_cast<intptr_t>(name.c_str()));
            m_mgr.CloseWindowById(kSettingId);
            m_mgr.CloseWindowById(kNamingId);
            social::PostMode(kModeForm, 0, option2, option3);
            return;
        }
        social::PostMode(kModeForm, 0, m_option2, m_option3);
        return;
    }
    if (!social::IsPartyLeader()) return;
    if (m_option1 == g_session.m_partySettings[0] && m_option2 == g_session.m_partySettings[1] &&
        m_option3 == g_session.m_partySettings[2])
        return;
    social::PostMode(kModeChange, m_option1, m_option2, m_option3);
}

// The forming layout is closed rather than converted, because the layout is fixed at creation. The
// others take over the session's values, which drops choices not yet confirmed.
void UIPartySettingWnd::Refresh() {
    if (m_layoutOffset == kFormingLayout) {
        m_mgr.CloseWindowById(kSettingId);
        return;
    }
    Invalidate();
    m_option1 = g_session.m_partySettings[0];
    m_option2 = g_session.m_partySettings[1];
    m_option3 = g_session.m_partySettings[2];
    for (int option = 0; option < 3; ++option)
        for (int index = 0; index < 2; ++index)
            if (UIRadioBtn* radio = m_radios[option][index]) radio->SendMsg(this, kMsgSetState, index == Option(option));
}

intptr_t UIPartySettingWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                    intptr_t d) {
    switch (message) {
    case kMsgCommand:
        if (a == kOk) {
            Apply();
            return 0;
        }
        if (a == kCancel || a == kClose) {
            m_mgr.CloseWindowById(kSettingId);
            m_mgr.CloseWindowById(kNamingId);
            return 0;
        }
        if (a == kRadio) {
            SelectRadio(sender);
            return 0;
        }
        break;
    case kMsgLayout: TakeLayout(reinterpret_cast<LayoutRect*>(a)); return 0;
    case kMsgOptionsChanged: Refresh(); return 0;
    default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// --- Invitation window ---

void UIPartyInvitationToWnd::OnCreate(int cx, int cy) {
    m_inviteNameEdit = social::AddEdit(*this, 20, 42, 120, 20, kNameBytes, 230, 230, 230);
    AddOkCancel(cx, cy);
    m_mgr.SetFocusWindow(m_inviteNameEdit);
}

void UIPartyInvitationToWnd::OnDraw() {
    DrawBodyBox(DrawTitleBar(true, MsgStr(kInviteTitle)));
    DrawButtonBar(2, 0, 1);
    TextOutWithColor(10, 22, MsgStr(kInviteLabel), 0, 0, 12, kBlack, false);
}

// Messages other than commands go straight to UIFrameWnd, past the base class, so the layout and
// option messages of UIPartySettingWnd are not handled here.
intptr_t UIPartyInvitationToWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                         intptr_t d) {
    if (message != kMsgCommand) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    if (a == kOk) {
        const std::string name = social::EditText(m_inviteNameEdit);
        // The text is read first and then selected; the window stays open after OK, ready for
        // another name.
        if (m_inviteNameEdit) m_inviteNameEdit->SelectAll();
        if (name.empty()) social::ChatLine(m_mgr, MsgStr(kNoInviteNameText), social::kRed, 0);
        else social::PostMode(kModeInvite, reinterpret_cast<intptr_t>(name.c_str()));
    } else if (a == kCancel) {
        m_mgr.CloseWindowById(kWindowId);
    }
    return 0;
}

void RegisterPartySettingWindows(UIWindowMgr& mgr) {
    // One constructor serves both ids, since OnCreate tells the layouts apart by height. The
    // lambdas hold mgr by reference, so it has to outlive the registrations.
    auto setting = [&mgr](int) -> UIWindow* { return new UIPartySettingWnd(mgr); };
    RegisterWindowConstructor(UIPartySettingWnd::kSettingId, setting);
    RegisterWindowConstructor(UIPartySettingWnd::kNamingId, setting);
    RegisterWindowConstructor(UIPartyInvitationToWnd::kWindowId,
                              [&mgr](int) -> UIWindow* { return new UIPartyInvitationToWnd(mgr); });
}

void UnregisterPartySettingWindows() {
    UnregisterWindowConstructor(UIPartySettingWnd::kSettingId);
    UnregisterWindowConstructor(UIPartySettingWnd::kNamingId);
    UnregisterWindowConstructor(UIPartyInvitationToWnd::kWindowId);
}
