#pragma once
// What the log-in, list and PIN windows ask of the client beyond the window
// services: message texts and boxes, sounds, the opening movie, the sign-up
// pages, the replay list, the connection (for the PIN packets) and the
// settings store the log-in options live in. The client implements it over
// the real subsystems (src/app/adapters/login/client_login_window_client.h); tests record.
#include <cstdint>
#include <string>

namespace platform {
class SettingsStore;
}

namespace login {

class ILoginWindowClient {
public:
    virtual ~ILoginWindowClient() = default;
    virtual int ServiceType() = 0;
    // The login mode's current state (-1 outside the login mode).
    virtual int LoginState() = 0;
    virtual std::string MsgStr(int id) = 0;
    // A modal box with the login caption, 280 x 120; the answer's button id.
    virtual int ErrorMsg(const std::string& text, int kind) = 0;
    virtual void PlaySound(const char* name) = 0;
    // The opening movie's file is there, and playing it at once.
    virtual bool HasOpeningMovie() = 0;
    virtual void PlayOpeningMovie() = 0;
    // The shell's log-in site choice, and the sign-up addresses: the
    // publisher's page and the client information's registration address.
    virtual int LoginSiteChoice() = 0;
    virtual std::string PublisherSignUpAddress() = 0;
    virtual std::string RegistrationAddress() = 0;
    // Ends the program and opens the page (only http and https pages open).
    virtual void QuitAndOpenPage(const std::string& url) = 0;
    // The replay file list gets the replay manager, the account id and sex.
    virtual void PrepareReplayList() = 0;
    // Queues a whole packet of `length` bytes on the connection; nothing is
    // logged of it.
    virtual bool SendPacket(uint8_t* packet, int length) = 0;
    // The settings store of the log-in options and the program's key in it.
    virtual platform::SettingsStore& Settings() = 0;
    virtual std::string ProgramKey() = 0;
};

} // namespace login
