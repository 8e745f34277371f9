#pragma once
// The login windows' view of the client: service type, the login state,
// message texts and boxes, the button sound, the opening movie, sign-up
// pages, the connection and the machine settings under the program's key.
#include "login/login_window_client.h"

class IOpeningMovie;
class UIWindowMgr;

class ClientLoginWindowClient final : public login::ILoginWindowClient {
public:
    ClientLoginWindowClient(UIWindowMgr& mgr, IOpeningMovie& movie) : m_mgr(mgr), m_movie(movie) {}
    int ServiceType() override;
    int LoginState() override;
    std::string MsgStr(int id) override;
    int ErrorMsg(const std::string& text, int kind) override;
    void PlaySound(const char* name) override;
    bool HasOpeningMovie() override;
    void PlayOpeningMovie() override;
    // PLACEHOLDER value: the shell keeps no log-in site choice; it is 0
    // (the registration address after the question).
    int LoginSiteChoice() override;
    // PLACEHOLDER value: no publisher sign-up page is known; the
    // registration address stands in.
    std::string PublisherSignUpAddress() override;
    std::string RegistrationAddress() override;
    void QuitAndOpenPage(const std::string& url) override;
    // PLACEHOLDER: replay files cannot be listed yet; nothing is handed on.
    void PrepareReplayList() override;
    bool SendPacket(uint8_t* packet, int length) override;
    platform::SettingsStore& Settings() override;
    std::string ProgramKey() override;

private:
    UIWindowMgr& m_mgr;
    IOpeningMovie& m_movie;
};
