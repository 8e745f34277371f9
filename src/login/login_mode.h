#pragma once
// The login mode: mode 0 of the mode manager, from start-up until a map is
// entered. It runs the login state machine, talks to the account server over
// the client's one connection, keeps the server list, and is driven by the
// mode messages of the login windows. Its neighbours come in through
// LoginNeighbours; it reads no keys itself.
//
// login_mode.cpp: object, start, end and frame.
// login_mode_net.cpp: packet intake, the account server's replies, keep-alive, time-outs.
// login_mode_messages.cpp: the mode messages.
// login_states.cpp: what each state does on entry.
#include <array>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "login/account_replies.h"
#include "login/character_info.h"
#include "login/login_messages.h"
#include "login/login_neighbours.h"
#include "login/login_timers.h"
#include "login/server_list_text.h"
#include "net/connection.h"
#include "net/packet_pump.h"
#include "shell/mode.h"

namespace platform {
class IClock;
}

class CLoginMode : public CMode {
public:
    // The states of the login.
    enum State {
        kNotice = 0, kTerms = 1, kConnectionChoice = 2, kLauncherLogin = 3, kAccountServer = 4,
        kCharServer = 5, kServerChoice = 6, kCharChoice = 7, kCharMake = 8, kCharSelect = 9,
        kCharCreate = 10, kCharDelete = 11, kZoneServer = 12, kSubConnectionChoice = 13,
        kUnifiedCharChoice = 19, kReplayOpen = 25, kReplayServerList = 26, kReplayChoice = 27,
        kReplayStart = 28, kReplayNotice = 29, kMapChoice = 30, kMapChoiceSend = 31,
    };
    // Mode messages (the rest of the table is numbered as it stands).
    static constexpr int kMsgButton = login_msg::kButton, kMsgLostConnection = login_msg::kLostConnection, kMsgBackToLogin = login_msg::kBackToLogin;

    CLoginMode(login::LoginNeighbours neighbours, CQvnConnection& connection, platform::IClock& clock);
    ~CLoginMode() override;

    int Run() override;
    void OnInit(const char* worldName) override;
    void OnExit() override;
    void OnUpdate() override;
    void OnUpdateEx(int runConnection) override;
    intptr_t SendMsg(int msg, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0, intptr_t d = 0) override;
    void OnChangeState(int state) override;

    // One frame's packets, the keep-alive and the time-outs (called by the frame).
    void PollNetwork();
    void SendKeepAlive();
    void CheckTimeouts(int state);

    // Asks for a state; applied by Run at the start of a frame once no modal
    // box is open. The last request of a frame wins.
    void RequestState(int state) { m_pending.Request(state); }
    // Applies a due state change as Run does before each frame (tests step frames).
    void ApplyPendingState();

    const std::vector<login::ServerEntry>& Servers() const { return m_servers; }
    const std::string& Background() const { return m_background; }
    const std::vector<login::ConnectionEntry>& Connections() const { return m_connections; }
    int PendingState() const;
    uint32_t StateEnterTime() const { return m_stateEnterTime; }
    const SERVER_ADDR& CharServerAddress() const { return m_charServerAddr; }
    // Whether the password is held (it is wiped once the log-in went out).
    bool HoldsPassword() const;

    // Mode-message data blocks (10016/10017 and 10013/10014).
    std::array<int32_t, 8> m_makeCharParams{};
    char m_makeCharName[64] = {};
    char m_extraText[128] = {};
    login::BillingInfo m_billing;
    std::vector<int> m_menuKeys;
    // The character list and a character's selectable maps, filled by the
    // character server's replies.
    std::vector<CHARACTER_INFO> m_chars;
    std::vector<login::MapState> m_mapStates;
    int m_selectedServer = -1;
    int m_connectionIndex = -1;
    int m_subConnectionIndex = 0;
    int m_pinFailCount = 0;
    // --- The character server's lists and the zone hand-over ---
    // Records of a paged list received so far, and whether 0x82a reported a deletion.
    int m_charsReceived = 0;
    int m_charDeleted = 0;
    // The zone server's address of 0x71.
    SERVER_ADDR m_zoneAddr{};
    // Hands one character or zone server packet to its handler (the packet
    // pump's handlers call it; so do tests and the fuzz targets).
    void OnCharServerPacket(const uint8_t* packet, int length);
    // --- end of the character server's lists and the zone hand-over ---

private:
    class Boxes;
    class Link;
    friend class Boxes;
    friend class Link;

    // Frame.
    void FrameSteps(bool watermark);
    // The layers behind the windows: by service type and state.
    login::LoginLayers Layers() const;
    // Start: the previous character's lists of the session.
    void ClearPreviousCharacter();
    // Network (login_mode_net.cpp).
    void RegisterHandlers();
    void OnAccountReply(const uint8_t* packet, int length);
    void OnChallengeKey(const uint8_t* packet, int length);
    void OnAccepted(const login::AccountAccepted& accepted);
    // The session's sex and the job names that depend on it.
    void SetSexAndJobNames(int sex);
    void ApplyNameBalloonOption();
    void SendFirstLogin();
    void Send(const login::Packet& packet);
    void Disconnect();
    // A box of message text `id`; false when it answered "leave the state".
    bool BoxLetsStateChange(int textId);
    void ConnectFailed();
    bool ConnectTo(const std::string& address, uint16_t port);
    void WipePassword();
    login::LoginFields Fields() const;
    // States (login_states.cpp).
    void ShowBackground();
    void OpenWaitWindow(int textId);
    bool ReadConnectionList();
    bool ReadSubConnectionList();
    // The list window of a connection choice, or back to the launcher log-in when nothing is listed.
    void ShowConnectionList(bool listed, const std::vector<login::ConnectionEntry>& entries, int choiceMsg);
    void ShowServerList();
    void ResetCharacterValues(bool withQuests);
    void EnterCharChoice();
    void ShowMapChoice();
    // Mode messages (login_mode_messages.cpp).
    void OnButton(int button);
    void OnServerChosen(int index);
    void OnConnectionChosen(int index);
    void OnSubConnectionChosen(int index);
    void OnMapChosen(int index);
    void OnReplayChosen();
    const CHARACTER_INFO* CharacterInSlot(intptr_t slot) const;
    void OnTimeoutMessage();
    void OnLostConnection();
    void DisconnectToLogin();
    std::string Msg(int id) { return m_client.MsgStr(id); }
    // --- The character server (login_char_lists.cpp, login_char_results.cpp, login_pin.cpp) ---
    void RegisterCharServerHandlers();
    void OkBox(int textId) { m_windows.ErrorMsg(Msg(textId), login::kBoxOk); }
    void OkBoxText(const std::string& text) { m_windows.ErrorMsg(text, login::kBoxOk); }
    void StoreList(std::vector<CHARACTER_INFO> records);
    void OnListWithBilling(const uint8_t* packet, size_t length);
    void OnPagedListHeader(const uint8_t* packet);
    void OnListPage(const uint8_t* packet, size_t length);
    void OnUnifiedList(const uint8_t* packet, size_t length);
    void OnRenamedRecord(const uint8_t* packet);
    void OnCreated(const uint8_t* packet);
    void OnDeleted();
    void OnDeletionReserved(const uint8_t* packet);
    void OnDeletionDone(const uint8_t* packet);
    void OnDeletionCancelled(const uint8_t* packet);
    void OnBlockedChars(const uint8_t* packet, size_t length);
    void OnMapStates(const uint8_t* packet, size_t length);
    void OnRenameQuestion(int result);
    void OnRenameResult(int result);
    void OnRenameWindowResult(int result);
    void OnPinState(const uint8_t* packet);
    void OnPinResult(uint16_t id, const uint8_t* packet);
    CHARACTER_INFO* FindChar(uint32_t charId);
    void SendCharServerEnter();
    void SendSelectChar();
    void SendMakeChar();
    void SendDeleteChar();
    void SendMapChoice();
    void OpenPinWindow();
    // --- The zone hand-over and the replay entry (login_zone.cpp, login_replay.cpp) ---
    void OnZoneAddress(const uint8_t* packet, size_t length);
    void EnterZone();
    void OnZoneAccepted(const uint8_t* packet, size_t length, bool withBalloon);
    void WritePingLog();
    void CopyCharacterToSession(intptr_t slot);
    void EnterReplayState(int state);
    void StartReplay();
    // --- end of the character server, the zone hand-over and the replay entry ---

    login::ILoginWindows& m_windows;
    login::ILoginFrame& m_frame;
    login::ILoginClient& m_client;
    CQvnConnection& m_connection;
    platform::IClock& m_clock;
    CPacketPump m_pump;
    std::unique_ptr<Boxes> m_boxes;
    std::unique_ptr<Link> m_link;
    std::unique_ptr<login::CAccountReplies> m_replies;

    login::CPendingState m_pending;
    login::CKeepAliveTimer m_keepAlive;
    uint32_t m_stateEnterTime = 0;
    int m_connectResult = 0;
    bool m_waitWindowOpen = false;
    bool m_savedMsgFlag = false;  // the message table's language-prefix switch as the mode found it

    // --- The account was typed into the log-in window (not handed over by the launcher) ---
    bool m_typedLogin = false;
    // --- end of the typed account ---
    char m_password[64] = {};  // never logged; wiped once the log-in went out
    char m_accountName[64] = {};
    std::vector<login::ServerEntry> m_servers;
    std::string m_background;
    std::vector<login::ConnectionEntry> m_connections;
    std::vector<login::ConnectionEntry> m_subConnections;
    SERVER_ADDR m_charServerAddr{};
};
