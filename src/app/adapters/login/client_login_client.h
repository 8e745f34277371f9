#pragma once
// The login mode's view of the client: the client information, the
// launcher's command-line fields, message texts, music and shared sprites,
// mode changes and web pages.
#include "login/login_neighbours.h"
#include "platform/net/local_addresses.h"

class ClientLoginClient final : public login::ILoginClient {
public:
    int ServiceType() override;
    int ServerType() override;
    std::string AccountServerAddress() override;
    std::string AccountServerPort() override;
    uint32_t ClientVersion() override;
    bool PasswordEncrypt() override;
    bool PasswordEncrypt2() override;
    bool HideAccountList() override;
    bool IsPcClient() override;
    std::vector<login::ConnectionEntry> ReadConnections() override;
    std::vector<login::ConnectionEntry> ReadSubConnections(int connection) override;
    void SelectConnection(int connection) override;
    void SelectSubConnection(int connection, int sub) override;
    int TakeLoginStartState() override;
    bool TakeLauncherLogin() override;
    login::LauncherLogin Launcher() override;
    platform::ILocalAddresses& LocalAddresses() override { return m_addresses; }
    std::string MsgStr(int id) override;
    // PLACEHOLDER value: no login background picture is named for the
    // shell; a temporary picture of the UI folder stands in.
    std::string LoginBackground() override;
    std::string EulaText() override;
    void EnterLoginScreen() override;
    void LeaveLoginScreen() override;
    bool MsgLanguagePrefix() override;
    void SetMsgLanguagePrefix(bool on) override;
    void SetNameBalloonStyle(bool extraLines, bool bold) override;
    // The sex field of the replay file list's open header.
    std::optional<int32_t> ReplayHeaderSex() override;
    void Quit() override;
    void ChangeMode(int mode, const std::string& worldName) override;
    void SetReplayRecorderState(int state) override;
    void ErrorBox(const std::string& text) override;
    void OpenWebPage(const std::string& url) override;
    void AddShutdownWarning(int32_t shutdownTime, int32_t serverNow) override;
    void ClearEntryQueueEntry() override;

    // --- The character server, the zone hand-over and the replay entry
    // (adapters/login/client_login_client_handover.cpp) ---
    void LoadCharacterSettings() override;
    void ResetCashCategory() override;
    // PLACEHOLDER until the game mode keeps pings: its ping-log switch is off.
    bool IsPingLogOn() override { return false; }
    void ClearPingList() override {}
    std::string PingLogPath() override { return "PingLog.txt"; }
    void PrepareReplayList() override;
    bool OpenReplayFile() override;
    std::vector<login::ServerEntry> ReplayServers() override;
    void SetReplayServers(const std::vector<login::ServerEntry>& servers) override;
    std::vector<std::string> RefreshReplayFiles() override;
    std::optional<login::ReplayStart> StartReplay() override;
    // PLACEHOLDER until the window manager keeps replay once-flags: nothing is applied.
    void ApplyReplayUiState(uint8_t, uint8_t) override {}
    void RestoreReplaySnapshot() override;
    // --- end of the character server, the zone hand-over and the replay entry ---

private:
    platform::SystemLocalAddresses m_addresses;
};
