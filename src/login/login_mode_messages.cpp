// The mode messages through which the login windows drive the login.
#include <cstdio>
#include <cstring>

#include "login/login_messages.h"
#include "login/login_mode.h"
#include "platform/core/clock.h"
#include "session/session.h"
#include "ui/manager/window_id.h"

namespace {

// Copies a window's text into a fixed field, always ending it with a zero.
template <size_t N>
void CopyText(char (&to)[N], intptr_t text) {
    // Cleared first, so a null text leaves the field empty and nothing of a longer earlier text
    // stays behind it. Longer texts are cut: a 64-byte field keeps 63 characters.
    std::memset(to, 0, N);
    if (text) std::snprintf(to, N, "%s", reinterpret_cast<const char*>(text));
}

// A server row of this type is listed but cannot be entered; choosing it brings up text 764.
constexpr int kServerTypeRefused = 3;

} // namespace

// Leaves without a box. The greeting flag must be cleared along with the connection: while it is
// 1, PollNetwork takes the next four bytes for an account id and not for a packet.
void CLoginMode::DisconnectToLogin() {
    Disconnect();
    g_session.m_isGreetingPending = 0;
    RequestState(kLauncherLogin);
}

// The connection is closed before the box opens. If the box answers "keep the state", neither the
// greeting flag nor the state is touched.
void CLoginMode::OnLostConnection() {
    Disconnect();
    if (BoxLetsStateChange(2)) {
        g_session.m_isGreetingPending = 0;
        RequestState(kLauncherLogin);
    }
}

void CLoginMode::OnTimeoutMessage() {
    Disconnect();
    if (BoxLetsStateChange(1)) {
        // The old state stays current until the request is applied; a frame stepped before that
        // would measure from the old time and time out again.
        m_stateEnterTime = m_clock.NowMs();
        g_session.m_isGreetingPending = 0;
        RequestState(kLauncherLogin);
    }
}

// Button ids are apart from the message numbers: button 10006 leaves the character choice for the
// server list, while message 10006 is kBack.
void CLoginMode::OnButton(int button) {
    switch (button) {
    case 10001: RequestState(kCharMake); break;
    case 10002: RequestState(kCharSelect); break;
    case 10004: RequestState(kCharChoice); break;
    case 10006:
        // In any other state the button does nothing, so it cannot cut a connection that is still
        // needed there.
        if (m_subMode != kCharChoice) break;
        m_windows.DestroyAllWindows();
        Disconnect();
        RequestState(kServerChoice);
        break;
    case 10010: RequestState(kCharDelete); break;
    default: break;
    }
}

void CLoginMode::OnServerChosen(int index) {
    if (index < 0 || size_t(index) >= m_servers.size()) return;
    m_selectedServer = index;
    const login::ServerEntry& entry = m_servers[size_t(index)];
    if (entry.type == kServerTypeRefused) {
        m_windows.ErrorMsg(Msg(764), login::kBoxOk);
        // The refused row is already in m_selectedServer, but the server name and address keep
        // their earlier values.
        RequestState(kServerChoice);
        return;
    }
    g_session.m_serverName = entry.name;
    std::snprintf(m_charServerAddr.ip, sizeof m_charServerAddr.ip, "%d.%d.%d.%d", entry.ip[0], entry.ip[1],
                  entry.ip[2], entry.ip[3]);
    m_charServerAddr.port = entry.port;
    // Copies as many bytes as the session's field has, so that field must not be larger than
    // m_charServerAddr.ip.
    std::memcpy(g_session.m_charServerIp, m_charServerAddr.ip, sizeof g_session.m_charServerIp);
    g_session.m_charServerPort = entry.port;
    g_session.m_isZoneEntered = 0;
    RequestState(kCharServer);
}

void CLoginMode::OnConnectionChosen(int index) {
    // A row the list never had changes nothing.
    if (index < 0 || size_t(index) >= m_connections.size()) return;
    m_connectionIndex = index;
    g_session.m_connectionIndex = index;
    m_client.SelectConnection(index);
    // Service type 5 has a second list to choose from before the log-in.
    RequestState(m_client.ServiceType() == 5 ? kSubConnectionChoice : kLauncherLogin);
}

void CLoginMode::OnSubConnectionChosen(int index) {
    if (index < 0 || size_t(index) >= m_subConnections.size()) return;
    m_subConnectionIndex = index;
    // With the list emptied, a repeated message from the window finds no such row and is ignored.
    m_subConnections.clear();
    // Needs the row that OnConnectionChosen stored, so the connection has to be chosen first.
    m_client.SelectSubConnection(m_connectionIndex, index);
    RequestState(kLauncherLogin);
}

// Searches by the record's slot number, not by its place in the list. The pointer leads into
// m_chars and is good only until that list changes; an empty slot gives null.
const CHARACTER_INFO* CLoginMode::CharacterInSlot(intptr_t slot) const {
    for (const CHARACTER_INFO& info : m_chars)
        if (intptr_t(info.slot) == slot) return &info;
    return nullptr;
}

void CLoginMode::OnMapChosen(int index) {
    // An index outside the list (or -1, none chosen) changes nothing.
    if (index < 0 || size_t(index) >= m_mapStates.size()) return;
    // Copied out first, because assign must not be given a reference into the vector it replaces.
    // Afterwards the list holds the chosen map alone, at index 0.
    const login::MapState chosen = m_mapStates[size_t(index)];
    m_mapStates.assign(1, chosen);
    RequestState(kMapChoiceSend);
}

void CLoginMode::OnReplayChosen() {
    // The sex comes from the replay's header here, not from an account server's reply; without one
    // the session keeps the sex it had.
    if (const auto sex = m_client.ReplayHeaderSex()) SetSexAndJobNames(*sex);
    RequestState(kReplayStart);
}

// Some answers are pointers to the mode's own members passed as integers, so a caller must not use
// them after the mode is gone. State changes are only requested here and take effect later.
intptr_t CLoginMode::SendMsg(int msg, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (msg) {
    case kMsgButton: OnButton(int(a)); return 0;
    case kMsgLostConnection: OnLostConnection(); return 0;
    case login_msg::kCharacterInSlot: return reinterpret_cast<intptr_t>(CharacterInSlot(a));
    case login_msg::kMenuChoice:
        // The argument is a row of m_menuKeys, whose key selects the button: a row holding key 46
        // sends button 396 to the character window. An unknown key gives 0 and sends nothing.
        if (a >= 0 && size_t(a) < m_menuKeys.size()) {
            const int key = m_menuKeys[size_t(a)];
            const int button = key == 45 ? 395 : key == 46 ? 396 : key == 47 ? 314 : 0;
            if (button && m_windows.HasWindow(window_ids::kSelectCharWnd)) m_windows.SendWindowMsg(window_ids::kSelectCharWnd, 6, button);
        }
        return 0;
    case kMsgBackToLogin:
        g_session.m_isGreetingPending = 0;
        RequestState(kLauncherLogin);
        return 0;
    case login_msg::kLastCharacter: return m_chars.empty() ? 0 : reinterpret_cast<intptr_t>(&m_chars.back());
    case login_msg::kToAccountServer: RequestState(kAccountServer); return 0;
    case login_msg::kServerChosen: OnServerChosen(int(a)); return 0;
    case login_msg::kCreateCharacter: RequestState(kCharCreate); return 0;
    case login_msg::kBack:
        // What "back" means depends on the state; in states not named here it does nothing.
        if (m_subMode == kServerChoice || m_subMode == kReplayChoice) DisconnectToLogin();
        else if (m_subMode == kMapChoice) RequestState(kCharChoice);
        return 0;
    case login_msg::kPassword: CopyText(m_password, a); return 0;
    case login_msg::kAccount:
        CopyText(m_accountName, a);
        // Makes SendFirstLogin send the typed account even for service types that otherwise use
        // the launcher's token.
        m_typedLogin = true;
        g_session.m_accountName = m_accountName;
        return 0;
    case login_msg::kDisconnectToLogin: DisconnectToLogin(); return 0;
    case login_msg::kExtraText:
        m_windows.RedrawAllWindows();
        CopyText(m_extraText, a);
        return 0;
    case login_msg::kExtraTextOut: return reinterpret_cast<intptr_t>(m_extraText);
    case login_msg::kMakeCharNameOut: return reinterpret_cast<intptr_t>(m_makeCharName);
    case login_msg::kMakeCharName: CopyText(m_makeCharName, a); return 0;
    case login_msg::kMakeCharParamsOut: return reinterpret_cast<intptr_t>(m_makeCharParams.data());
    case login_msg::kMakeCharParams:
        // The size is fixed, so the sender's block must hold eight 32-bit values, 32 bytes.
        if (a) std::memcpy(m_makeCharParams.data(), reinterpret_cast<const int32_t*>(a), sizeof m_makeCharParams);
        return 0;
    case login_msg::kBackToList:
        if (b == 164) return SendMsg(kMsgQuit);
        RequestState(kConnectionChoice);
        return 0;
    case login_msg::kConnectionChosen: OnConnectionChosen(int(a)); return 0;
    case login_msg::kBillingText:
        // The window hands a std::string to fill.
        if (a) *reinterpret_cast<std::string*>(a) = login::BillingText(m_billing, [this](int id) { return Msg(id); });
        return 0;
    case login_msg::kTimeout: OnTimeoutMessage(); return 0;
    case login_msg::kSubConnectionChosen: OnSubConnectionChosen(int(a)); return 0;
    case login_msg::kNothing: return 0;
    case login_msg::kReplayList:
        m_connection.MarkDisconnected();
        RequestState(kReplayChoice);
        return 0;
    case login_msg::kReplayChosen: OnReplayChosen(); return 0;
    case login_msg::kMapChosen: OnMapChosen(int(a)); return 0;
    case login_msg::kCopyCharacterToSession: CopyCharacterToSession(a); return 0;
    default: return CMode::SendMsg(msg, a, b, c, d);
    }
}
