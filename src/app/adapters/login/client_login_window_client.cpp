/*
 * Lets the login windows reach the client through two references it does not own, the window
 * manager and the opening movie, and otherwise through globals read at each call. Settings and
 * ProgramKey belong together: one gives the store, the other the path of the program's key in it.
 */
#include "app/adapters/login/client_login_window_client.h"

#include "net/qvn_connection.h"
#include "platform/core/fs.h"
#include "platform/core/process.h"
#include "platform/core/settings.h"
#include "app/clientinfo/client_info.h"
#include "shell/mode.h"
#include "shell/mode_mgr.h"
#include "app/movie/opening_movie.h"
#include "shell/registry_settings.h"
#include "shell/sound/sound_mgr.h"
#include "text/msg_str.h"
#include "ui/manager/ui_window_mgr.h"

namespace {

// The caption of every login box, "메시지" in the client's code page.
const char kLoginCaption[] = "\xb8\xde\xbd\xc3\xc1\xf6";
constexpr int kBoxWidth = 280, kBoxHeight = 120;
constexpr int kSoundMaxDistance = 250, kSoundMinDistance = 40;

} // namespace

int ClientLoginWindowClient::ServiceType() { return g_serviceType; }

int ClientLoginWindowClient::LoginState() {
    const CMode* mode = g_modeMgr.GetLoginMode();
    // A result of -1 means that there is no login mode to ask, as against a sub-mode number.
    return mode ? mode->m_subMode : -1;
}

std::string ClientLoginWindowClient::MsgStr(int id) { return ::MsgStr(id); }

int ClientLoginWindowClient::ErrorMsg(const std::string& text, int kind) {
    return m_mgr.ErrorMsg(text.c_str(), kind, 0, 0, 0, kLoginCaption, kBoxWidth, kBoxHeight);
}

void ClientLoginWindowClient::PlaySound(const char* name) {
    if (g_soundMgr) g_soundMgr->PlayWave(name, 0, 0, 0, kSoundMaxDistance, kSoundMinDistance, 1.0f);
}

bool ClientLoginWindowClient::HasOpeningMovie() { return platform::FileExists(kOpeningMovieFile); }

void ClientLoginWindowClient::PlayOpeningMovie() { m_movie.PlayOpeningMovie(0); }

int ClientLoginWindowClient::LoginSiteChoice() { return 0; }

std::string ClientLoginWindowClient::PublisherSignUpAddress() { return g_registrationWeb; }

std::string ClientLoginWindowClient::RegistrationAddress() { return g_registrationWeb; }

void ClientLoginWindowClient::QuitAndOpenPage(const std::string& url) {
    // The page is asked for after Quit, so it opens only because Quit returns to this method.
    g_modeMgr.Quit();
    platform::OpenUrl(url);
}

void ClientLoginWindowClient::PrepareReplayList() {}

bool ClientLoginWindowClient::SendPacket(uint8_t* packet, int length) {
    // The connection takes the length first, the reverse of this method's order, and gets the
    // caller's own buffer without a copy.
    return CQvnConnection::Instance().SendPacket(length, packet);
}

platform::SettingsStore& ClientLoginWindowClient::Settings() { return platform::ProcessSettings(); }

std::string ClientLoginWindowClient::ProgramKey() {
    // An empty product key falls back to the default. With g_productRegKey set to Software\Demo,
    // the result is the machine root, one backslash and then Software\Demo.
    const std::string product = g_productRegKey.empty() ? std::string(kDefaultProductRegKey) : g_productRegKey;
    return std::string(kLocalMachineRoot) + "\\" + product;
}
