/*
 * Runs the log-in form: it builds the fields and buttons, fills in the remembered account name,
 * and turns button commands into mode messages or client calls. Commands arrive in SendMsg, which
 * picks the action. Connect hands the mode the password, then the account name, then the state
 * change, and the password field is wiped in between. The save flag and account name go through
 * the options object on connect, on exit, on a check box change and on a layout save.
 */
#include "login/login_wnd.h"

#include <set>
#include <string>

#include "login/login_messages.h"
#include "login/login_window_client.h"
#include "login/login_window_parts.h"
#include "login/secure_wipe.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"

namespace login {

namespace {

const char kBackground[] = QV_UI_FOLDER QV_LOGIN_SUBFOLDER "win_login.bmp";
constexpr int kButtonY = 96;
constexpr int kEditX = 92, kAccountY = 30, kPasswordY = 62, kEditW = 100, kEditH = 16;
constexpr int kEditBack = 242;
constexpr int kSignUpTooltip = 314, kTooShort = 18, kSignUpQuestion = 662;
constexpr int kAccountServerState = 4, kConnectionChoiceState = 2;

bool HasSignUpAndIntro(int service) {
    static const std::set<int> services{0, 3, 10, 11, 13, 14};
    return services.contains(service);
}

UIEditCtrl* AddEdit(UIWindow& parent, int x, int y, int maxLength) {
    auto* edit = new UIEditCtrl;
    edit->Create(kEditW, kEditH);
    edit->Move(x, y);
    edit->SetMaxLength(maxLength);
    edit->SetBackColor(kEditBack, kEditBack, kEditBack);
    parent.AddChild(edit);
    return edit;
}

} // namespace

// The client is kept by reference and must outlive the window.
UILoginWnd::UILoginWnd(ILoginWindowClient& client)
    : m_client(client), m_options(client.Settings(), client.ProgramKey()) {}

// The password control must still exist here; this body runs before the base class destructor.
UILoginWnd::~UILoginWnd() { WipePassword(); }

// Order matters: both edit fields must exist before LoadLoginOptions writes to them, and the check
// box is made after it so that it can show the loaded flag.
void UILoginWnd::OnCreate(int, int) {
    AddPictureButton(*this, QV_LOGIN_SUBFOLDER "btn_connect", kConnect, 189, kButtonY);
    AddPictureButton(*this, QV_LOGIN_SUBFOLDER "btn_exit", kExit, 234, kButtonY);
    AddPictureButton(*this, "btn_cancel", kCancel, 434, kButtonY);
    const int service = m_client.ServiceType();
    if (HasSignUpAndIntro(service)) {
        UIBitmapButton* signUp = AddPictureButton(*this, QV_LOGIN_SUBFOLDER "btn_request", kSignUp, 4, kButtonY);
        signUp->SetToolTip(m_client.MsgStr(kSignUpTooltip).c_str());
        if (m_client.HasOpeningMovie()) AddPictureButton(*this, QV_LOGIN_SUBFOLDER "btn_intro", kIntro, 137, kButtonY);
    }
    m_defaultId = kConnect;
    m_password = AddEdit(*this, kEditX, kPasswordY, kPasswordMax);
    m_password->m_passwordChar = '*';
    m_account = AddEdit(*this, kEditX, kAccountY, kAccountMax);
    LoadLoginOptions();
    m_password->SetText("");
    m_checkSave = new UICheckBox;
    m_checkSave->SetBitmaps(QV_UI_FOLDER QV_LOGIN_SUBFOLDER "chk_saveon.bmp", QV_UI_FOLDER QV_LOGIN_SUBFOLDER "chk_saveoff.bmp");
    m_checkSave->Create(m_checkSave->m_w, m_checkSave->m_h);
    m_checkSave->Move(232, 33);
    AddChild(m_checkSave);
    m_checkSave->m_state = m_isSaveAccount;
    // With a remembered name only the password is left to type, so the focus goes there; otherwise
    // it starts in the account field.
    if (IWindowServices* services = GetWindowServices())
        services->SetFocusWindow(m_account->GetTextLength() > 0 ? m_password : m_account);
}

void UILoginWnd::OnDraw() { DrawBitmap(0, 0, UIPicture(kBackground), false); }

// With nothing saved both fields are emptied and the flag keeps its value. A saved entry without
// the remember mark sets the flag to 0 and puts no name in the field.
void UILoginWnd::LoadLoginOptions() {
    const std::optional<SavedAccount> saved = m_options.LoadAccount();
    if (!saved) {
        m_account->SetText("");
        m_password->SetText("");
        return;
    }
    m_isSaveAccount = saved->remember ? 1 : 0;
    if (saved->remember) m_account->SetText(saved->account.c_str());
}

void UILoginWnd::SaveLoginOptions() {
    // A layout save can come before OnCreate has made the field.
    if (!m_account) return;
    m_options.SaveAccount(m_isSaveAccount == 1, m_account->GetText());
}

void UILoginWnd::WipePassword() {
    if (!m_password) return;
    m_password->GetText();  // the shared input line's copy is taken in first
    // Emptying a string does not clear its old characters from memory, so they are overwritten
    // before the field is set to empty.
    WipeString(m_password->m_text);
    m_password->SetText("");
}

// Both fields need at least 4 characters: 3 brings up the message box and sends nothing. The
// messages carry bare pointers into the fields, so the password must be taken over by the mode
// before the wipe below.
void UILoginWnd::Connect() {
    m_client.PlaySound(kButtonSound);
    if (m_password->GetTextLength() < kMinLength || m_account->GetTextLength() < kMinLength) {
        m_client.ErrorMsg(m_client.MsgStr(kTooShort), kBoxOk);
        return;
    }
    SendModeMsg(login_msg::kPassword, reinterpret_cast<intptr_t>(m_password->GetText()));
    // The mode holds its own copy now: the window's is wiped at once.
    WipePassword();
    SendModeMsg(login_msg::kAccount, reinterpret_cast<intptr_t>(m_account->GetText()));
    SendModeMsg(login_msg::kToAccountServer, kAccountServerState);
    // The deletion is only queued, so the fields can still be read for saving on the next line.
    QueueDelete(this);
    SaveLoginOptions();
}

void UILoginWnd::Exit() {
    // Saved before the question, so the options are stored even when the answer is No.
    SaveLoginOptions();
    if (m_client.ErrorMsg(m_client.MsgStr(kExitQuestion), kBoxYesNo) != kAnswerYes) return;
    SendModeMsg(kModeQuit);
    QueueDelete(this);
}

// A service other than 0 goes straight to the registration address. Service 0 goes to the
// publisher's page when the site choice is 1, and otherwise asks first.
void UILoginWnd::SignUp() {
    if (m_client.ServiceType() != 0) {
        m_client.QuitAndOpenPage(m_client.RegistrationAddress());
    } else if (m_client.LoginSiteChoice() == 1) {
        m_client.QuitAndOpenPage(m_client.PublisherSignUpAddress());
    } else if (m_client.ErrorMsg(m_client.MsgStr(kSignUpQuestion), kBoxYesNo) == kAnswerYes) {
        m_client.QuitAndOpenPage(m_client.RegistrationAddress());
    }
}

intptr_t UILoginWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    if (message != kMsgCommand) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    switch (a) {
    case kConnect: Connect(); return 0;
    case kCheck:
        // Any non-zero value counts as ticked; SaveLoginOptions compares the flag with exactly 1.
        m_isSaveAccount = b != 0 ? 1 : 0;
        SaveLoginOptions();
        return 0;
    case kCancel: SendModeMsg(login_msg::kBackToList, kConnectionChoiceState); return 0;
    case kExit: Exit(); return 0;
    case kSignUp: SignUp(); return 0;
    case kIntro: m_client.PlayOpeningMovie(); return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

} // namespace login
