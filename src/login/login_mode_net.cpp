// The login mode's packet intake: the account server's replies, the
// challenge log-in, the keep-alive and the time-outs of the waiting states.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "login/login_messages.h"
#include "login/login_mode.h"
#include "login/login_mode_links.h"
#include "login/secure_wipe.h"
#include "login/sex_job_names.h"
#include "net/login_crypto.h"
#include "net/server_handover.h"
#include "platform/core/clock.h"
#include "platform/net/local_addresses.h"
#include "session/session.h"
#include "shell/mode_mgr.h"
#include "ui/manager/window_id.h"

namespace {

// Replies of the account server that CAccountReplies reads.
constexpr uint16_t kAccountReplies[] = {0x69, 0x6a, 0x83e, 0x9a5, 0x81, 0x1f1, 0x1be, 0x1b5, 0x23d, 0x986};
// Packets read and ignored in this mode.
constexpr uint16_t kIgnored[] = {0x187, 0x851, 0x8e4, 0x9c2, 0x283};
constexpr uint16_t kChallengeKey = 0x1dc;
// The same number stands in kIgnored, so a keep-alive coming from the server is dropped.
constexpr uint16_t kKeepAlive = 0x187;
constexpr uint16_t kNoEncryption = 0x1c7;

} // namespace

// The boxes and the link must exist before the replies object, which is given references to both.
// The handlers capture this mode; the pump is its member, so they do not outlive it.
void CLoginMode::RegisterHandlers() {
    m_boxes = std::make_unique<Boxes>(*this);
    m_link = std::make_unique<Link>(*this);
    m_replies = std::make_unique<login::CAccountReplies>(*m_boxes, *m_link, m_client.ServiceType());
    for (uint16_t id : kAccountReplies)
        m_pump.On(id, [this](const uint8_t* p, int n) { OnAccountReply(p, n); });
    for (uint16_t id : kIgnored) m_pump.On(id, [](const uint8_t*, int) {});
    m_pump.On(kChallengeKey, [this](const uint8_t* p, int n) { OnChallengeKey(p, n); });
    m_pump.On(kNoEncryption, [this](const uint8_t*, int) { m_client.ErrorBox("No Packet Encryption !!!"); });
    RegisterCharServerHandlers();
}

// Sends from a copy, as the connection is handed a writable buffer and the caller's packet is
// const. Only the copy is wiped, so a caller whose packet holds a secret has to wipe its own.
void CLoginMode::Send(const login::Packet& packet) {
    login::Packet copy = packet;
    m_connection.SendPacket(int(copy.size()), copy.data());
    login::WipeBuffer(copy);
}

void CLoginMode::Disconnect() { m_connection.Disconnect(); }

bool CLoginMode::BoxLetsStateChange(int textId) {
    return m_windows.ErrorMsg(Msg(textId), login::kBoxOk) != login::kAnswerKeepState;
}

void CLoginMode::PollNetwork() {
    // During a replay the connection is not read at all.
    if (m_frame.IsReplayPlaying()) return;
    // The pump must not run before these four bytes are read, or it would take the account id for
    // the start of a packet.
    if (g_session.m_isGreetingPending == 1) {
        // A character server first sends the bare account id.
        if (!m_connection.Poll()) return OnLostConnection();
        uint8_t accountId[4];
        // With fewer than four bytes the flag stays 1 and the next frame tries again. Either way
        // packets wait until a later call.
        if (m_connection.ReadBytes(accountId, 4, true) == 4) g_session.m_isGreetingPending = 0;
        return;
    }
    if (!m_pump.Pump()) OnLostConnection();
}

void CLoginMode::SendKeepAlive() {
    if (!m_keepAlive.Due(m_subMode, m_clock.NowMs())) return;
    // Two bytes of packet number and four of account id, low byte first: account 0x01020304 goes
    // out as 87 01 04 03 02 01.
    login::Packet packet(6, 0);
    packet[0] = uint8_t(kKeepAlive), packet[1] = uint8_t(kKeepAlive >> 8);
    const uint32_t aid = uint32_t(g_session.m_aid);
    for (int i = 0; i < 4; ++i) packet[2 + i] = uint8_t(aid >> (8 * i));
    Send(packet);
}

// The decision is made in login::CheckTimeouts from the state, the service type and the two times;
// this method only carries it out. The actions are tested one by one, so one frame can carry out
// several.
void CLoginMode::CheckTimeouts(int state) {
    const login::TimeoutActions due =
        login::CheckTimeouts(state, m_client.ServiceType(), m_stateEnterTime, m_clock.NowMs());
    if (due.notifyWaitWindow) m_windows.SendWindowMsg(window_ids::kWaitWnd, 88);
    if (due.sendTimeoutMessage) SendMsg(login_msg::kTimeout);
    if (due.disconnectToStart) {
        Disconnect();
        if (BoxLetsStateChange(1)) {
            // Restarts the wait as OnTimeoutMessage does, so the state still current does not time
            // out again before the request is applied.
            m_stateEnterTime = m_clock.NowMs();
            g_session.m_isGreetingPending = 0;
            RequestState(kLauncherLogin);
        }
    }
    if (due.disconnectAndQuit) {
        Disconnect();
        // If the box answers "keep the state", the program goes on, but with the connection
        // closed.
        if (BoxLetsStateChange(1)) m_client.Quit();
    }
}

// The replies object reads the packet, shows its boxes and sends through Boxes and Link, and
// answers only what the mode has to do next. The failure flag of the mode manager is cleared on
// acceptance and set on a refusal.
void CLoginMode::OnAccountReply(const uint8_t* packet, int length) {
    switch (m_replies->Handle(packet, size_t(length))) {
    case login::AccountNext::ServerList:
        g_modeMgr.m_loginFailed = 0;
        return OnAccepted(m_replies->Accepted());
    case login::AccountNext::StartScreen:
        g_session.m_isGreetingPending = 0;
        return RequestState(kLauncherLogin);
    case login::AccountNext::Quit:  // a refusal: the program ends after its box
        g_modeMgr.m_loginFailed = 1;
        return m_client.Quit();
    case login::AccountNext::Rearm:  // re-armed before its box
    case login::AccountNext::Stay: return;
    }
}

// The session's sex is set first and read back, so the job names follow the value the session
// holds.
void CLoginMode::SetSexAndJobNames(int sex) {
    g_session.SetSex(sex);
    login::ApplySexJobNames(
        m_client.ServiceType(), g_session.GetSex(), [this](int id) { return Msg(id); },
        [](int job, const std::string& name) {
            // A job number outside the table is skipped; the table is never grown.
            if (job >= 0 && size_t(job) < g_session.m_jobNameTable.size()) g_session.m_jobNameTable[size_t(job)] = name;
        });
}

void CLoginMode::ApplyNameBalloonOption() {
    const int service = m_client.ServiceType();
    // These service types force the option off, so it has to happen before the option is read
    // below.
    if (service == 6 || service == 10 || service == 12) g_session.m_nameBalloonOption = 0;
    const bool on = g_session.m_nameBalloonOption != 0;
    m_client.SetNameBalloonStyle(on, on);
}

// Stores what the later steps need before the server list is requested: the keep-alive sends
// m_aid, and OnServerChosen looks up its row in m_servers.
void CLoginMode::OnAccepted(const login::AccountAccepted& accepted) {
    g_session.m_accountAcceptedTime = m_clock.NowMs();
    g_session.m_accountAcceptedText = Msg(940);
    g_session.m_loginCode1 = accepted.loginId1;
    g_session.m_aid = accepted.accountId;
    g_session.m_loginCode2 = accepted.loginId2;
    SetSexAndJobNames(accepted.sex);
    ApplyNameBalloonOption();
    g_session.m_lastLoginIp = accepted.lastAddress;
    std::memset(g_session.m_lastLoginTime, 0, sizeof g_session.m_lastLoginTime);
    // Copies at most one byte less than the field, which was zeroed just before, so the text ends
    // with a zero even when the source is longer.
    std::memcpy(g_session.m_lastLoginTime, accepted.lastTime.data(),
                std::min(accepted.lastTime.size(), sizeof g_session.m_lastLoginTime - 1));
    m_servers = accepted.servers;
    RequestState(kServerChoice);
}

// The lengths are bounded by the field sizes. The result holds the password in plain form, so each
// caller has to wipe it after use.
login::LoginFields CLoginMode::Fields() const {
    login::LoginFields fields;
    fields.version = m_client.ClientVersion();
    fields.clientType = login::ClientType(m_client.ServerType(), m_client.ServiceType());
    fields.account.assign(m_accountName, strnlen(m_accountName, sizeof m_accountName));
    fields.password.assign(m_password, strnlen(m_password, sizeof m_password));
    return fields;
}

void CLoginMode::OnChallengeKey(const uint8_t* packet, int length) {
    // The key starts after four header bytes: a packet of 20 bytes carries a key of 16. A shorter
    // packet is ignored and the password stays held.
    if (length < 4) return;
    login::LoginFields fields = Fields();
    uint8_t digest[16];
    DigestLoginChallenge(packet + 4, length - 4, fields.password, m_client.PasswordEncrypt2(), digest);
    // The connection's row, plus 10 for a PC client: row 2 gives 2 or 12. With no row chosen, -1
    // becomes 255, or 9 for a PC client.
    const uint8_t index = uint8_t(m_connectionIndex + (m_client.IsPcClient() ? 10 : 0));
    Send(login::BuildChallengeAnswer(fields, m_client.ServiceType(), digest, index));
    // The digest, the copied password and the mode's own are wiped as soon as the answer has been
    // sent.
    login::WipeBytes(digest, sizeof digest);
    login::WipeString(fields.password);
    WipePassword();
    OpenWaitWindow(122);
}

// Opens the log-in in one of three ways: a request for a challenge key, the launcher's token, or
// account and password in one packet. All three end in the wait window.
void CLoginMode::SendFirstLogin() {
    const int service = m_client.ServiceType();
    if (m_client.PasswordEncrypt()) {
        Send(login::BuildChallengeRequest());
        OpenWaitWindow(122);
        // Leaves before the wipe below, because OnChallengeKey still needs the password for its
        // answer.
        return;
    }
    // The ticket log-in carries only the launcher's hand-over; a typed account goes plainly.
    if ((service == 0 || service == 12 || service == 18) && !m_typedLogin) {
        login::LauncherLogin launcher = m_client.Launcher();
        login::TokenLoginFields fields;
        fields.version = m_client.ClientVersion();
        fields.clientType = login::ClientType(m_client.ServerType(), service);
        fields.account = launcher.account;
        fields.adapter = login::AdapterText(m_client.LocalAddresses().AdapterAddress());
        fields.localIp = m_client.LocalAddresses().LocalIPv4();
        fields.token = launcher.token;
        login::Packet packet = login::BuildTokenLogin(fields);
        Send(packet);
        login::WipeBuffer(packet);
        login::WipeString(fields.token);
        // The token was copied into the fields and the packet, so each of the three is wiped.
        login::WipeString(launcher.token);
    } else {
        login::LoginFields fields = Fields();
        login::Packet packet = login::BuildPlainLogin(fields, service == 7);
        Send(packet);
        login::WipeBuffer(packet);
        login::WipeString(fields.password);
    }
    WipePassword();
    OpenWaitWindow(122);
}

// An address too long for the field is cut. The result is also kept in m_connectResult as 1 or 0.
bool CLoginMode::ConnectTo(const std::string& address, uint16_t port) {
    SERVER_ADDR addr{};
    std::snprintf(addr.ip, sizeof addr.ip, "%s", address.c_str());
    addr.port = port;
    m_connectResult = ConnectPlainServer(m_connection, addr) ? 1 : 0;
    return m_connectResult != 0;
}

void CLoginMode::ConnectFailed() {
    // Set before the box, so the failure is recorded whatever the box answers.
    g_modeMgr.m_loginFailed = 1;
    Disconnect();
    if (BoxLetsStateChange(1)) {
        g_session.m_isGreetingPending = 0;
        RequestState(kLauncherLogin);
    }
}
