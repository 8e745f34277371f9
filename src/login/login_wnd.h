#pragma once
// The log-in window (id 3): the account name and password typed in, the
// remembered account name, and the connect, exit, cancel, sign-up and intro
// buttons. It drives the login mode by mode messages; the password never
// outlives the window, and only the account name is ever stored.
#include <string>

#include "login/login_options.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UIEditCtrl;
class UICheckBox;

namespace login {

class ILoginWindowClient;

class UILoginWnd : public UIFrameWnd {
public:
    static constexpr int kId = window_ids::kLoginWnd;
    static constexpr int kConnect = 149, kExit = 184, kCancel = 148, kSignUp = 230, kIntro = 248, kCheck = 176;
    static constexpr int kMinLength = 4;  // fewer characters in either field are refused
    static constexpr int kPasswordMax = 24, kAccountMax = 50;

    explicit UILoginWnd(ILoginWindowClient& client);
    ~UILoginWnd() override;

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void SaveLayout() override { SaveLoginOptions(); }
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    void SaveLoginOptions();

    UIEditCtrl* m_account = nullptr;
    UIEditCtrl* m_password = nullptr;
    UICheckBox* m_checkSave = nullptr;
    int m_isSaveAccount = 0;

private:
    void LoadLoginOptions();
    void Connect();
    void Exit();
    void SignUp();
    void WipePassword();

    ILoginWindowClient& m_client;
    CLoginOptions m_options;
};

} // namespace login
