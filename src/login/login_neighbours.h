#pragma once
// What the login mode asks of its neighbours: the window manager (windows by
// id, message boxes, wallpaper), the shell's frame (messages, mouse pass,
// drawing) and the client around it (client information, command line,
// message texts, mode changes, web pages). The client implements them over
// the real subsystems (src/app/adapters/login/); tests record.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "login/account_packets.h"

class CMode;
namespace platform {
class ILocalAddresses;
}

namespace login {

// Box kinds and answers of the window manager's modal boxes.
constexpr int kBoxOk = 0, kBoxYesNo = 2;
constexpr int kAnswerOk = 147, kAnswerYes = 150, kAnswerNo = 151;
// A box answered this way leaves the state as it is.
constexpr int kAnswerKeepState = 232;

class ILoginWindows {
public:
    virtual ~ILoginWindows() = default;
    // A modal box with the login caption, 280 x 120; frames of the mode go
    // on while it is open. Returns the button id that closed it.
    virtual int ErrorMsg(const std::string& text, int kind) = 0;
    virtual bool IsModalBoxOpen() = 0;
    virtual void DestroyAllWindows() = 0;
    virtual void RedrawAllWindows() = 0;
    // Opens the window of an id; false when no window of that id can be made.
    virtual bool OpenWindow(int id) = 0;
    virtual bool HasWindow(int id) = 0;
    virtual void CloseWindow(int id) = 0;
    // A UI message to the window of an id (nothing when it is not there).
    virtual void SendWindowMsg(int id, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) = 0;
    // Adds a list item and its balloon text to the server-select window.
    virtual void AddListItem(int id, const std::string& item, const std::string& balloon) = 0;
    // The wait window with its text; false when it could not be opened.
    virtual bool OpenWaitWindow(const std::string& text) = 0;
    // The picture behind the login windows (a UI picture path).
    virtual void SetWallpaper(const std::string& picture) = 0;
};

// The screen layers drawn behind the login windows in one frame.
struct LoginLayers {
    bool backdrop = false;   // the window manager's login backdrop
    bool wallpaper = false;  // the wallpaper, drawn after the backdrop
};

// The shell's side of one login frame.
class ILoginFrame {
public:
    virtual ~ILoginFrame() = default;
    virtual void PumpMessages() = 0;
    // Reads the mouse and runs the window manager's mouse pass.
    virtual void MousePass() = 0;
    virtual bool IsQuitRequested() = 0;
    virtual bool IsReplayPlaying() = 0;
    // True once after the device lost its surfaces: the flag is cleared and
    // the surfaces are restored (the mode then redraws its windows and sets
    // the wallpaper again).
    virtual bool RestoreLostSurfaces() = 0;
    // The application is inactive and the shell draws nothing meanwhile.
    virtual bool IsDrawingPaused() = 0;
    // The drawing steps of a frame, when it is one to draw: clear, windows
    // updated, the layers, the windows, cursor and fade; when the scene was
    // drawn, the build watermark (when asked), the screenshot step and the
    // flip.
    virtual void DrawFrame(CMode& mode, LoginLayers layers, bool watermark) = 0;
};

// A "connection" or "subconnection" entry of the client information.
struct ConnectionEntry {
    std::string display, desc, balloon, extra1, extra2;
    int value1 = 0, value2 = 0;
};

// The launcher's hand-over of the "-t:" command line.
struct LauncherLogin {
    std::string account;
    std::string token;
};

// The replay header's values that start a replay (the 170-byte header's
// player name, map name, two words, entry cell and direction, and bytes 6
// and 7 of its window-state block).
struct ReplayStart {
    char playerName[64] = {};
    char mapName[20] = {};
    int32_t mapType = 0;
    int32_t x = 0, y = 0, dir = 0;
    uint8_t chatShown = 0, shortcutBarShown = 0;
};

class ILoginClient {
public:
    virtual ~ILoginClient() = default;
    // Client information.
    virtual int ServiceType() = 0;
    virtual int ServerType() = 0;
    virtual std::string AccountServerAddress() = 0;
    virtual std::string AccountServerPort() = 0;
    virtual uint32_t ClientVersion() = 0;
    virtual bool PasswordEncrypt() = 0;   // ask for a challenge key first
    virtual bool PasswordEncrypt2() = 0;  // the digest takes the password first
    virtual bool HideAccountList() = 0;
    virtual bool IsPcClient() = 0;
    // The entries of the root's "connection" elements (empty without any).
    virtual std::vector<ConnectionEntry> ReadConnections() = 0;
    // The "subconnection" entries of a connection (the connection itself
    // when it has none; empty when there is no such connection).
    virtual std::vector<ConnectionEntry> ReadSubConnections(int connection) = 0;
    virtual void SelectConnection(int connection) = 0;
    virtual void SelectSubConnection(int connection, int sub) = 0;

    // The first state of the mode; the next login mode starts in state 3.
    // The shell learns that the login mode was entered.
    virtual int TakeLoginStartState() = 0;
    // True once when the launcher's log-in is pending (the flag is cleared).
    virtual bool TakeLauncherLogin() = 0;
    virtual LauncherLogin Launcher() = 0;
    virtual platform::ILocalAddresses& LocalAddresses() = 0;

    virtual std::string MsgStr(int id) = 0;
    virtual std::string LoginBackground() = 0;
    virtual std::string EulaText() = 0;
    // Music stopped, mouse buttons reset, the guild record cleared, the
    // shared shadow, cursor and number sprites loaded and locked, the login
    // music started (OnInit); sounds stopped and unused resources and sprite
    // textures released (OnExit).
    virtual void EnterLoginScreen() = 0;
    virtual void LeaveLoginScreen() = 0;
    // The message table's language-prefix switch: cleared while the login
    // mode exists, restored when it ends.
    virtual bool MsgLanguagePrefix() = 0;
    virtual void SetMsgLanguagePrefix(bool on) = 0;
    // The name-balloon style (only some service types take it).
    virtual void SetNameBalloonStyle(bool extraLines, bool bold) = 0;
    // The int at offset 20 of the open replay's header (the recorded
    // account's sex); nothing when no replay is open.
    virtual std::optional<int32_t> ReplayHeaderSex() = 0;

    virtual void Quit() = 0;
    virtual void ChangeMode(int mode, const std::string& worldName) = 0;
    virtual void SetReplayRecorderState(int state) = 0;
    // The desktop's error box with the caption "Error".
    virtual void ErrorBox(const std::string& text) = 0;
    // Only http and https addresses are opened.
    virtual void OpenWebPage(const std::string& url) = 0;
    // Play-time shutdown warnings for the time scheduler: the shutdown time
    // and the server's current time, both in calendar seconds.
    virtual void AddShutdownWarning(int32_t shutdownTime, int32_t serverNow) = 0;
    // The battleground entry queue forgets its current entry.
    virtual void ClearEntryQueueEntry() = 0;

    // --- The character server, the zone hand-over and the replay entry ---
    // The selected slot's shortcut settings and skill use levels from the
    // settings store.
    virtual void LoadCharacterSettings() = 0;
    // "CASH_CATEGORY" = 0 under the program key + "\TalCash" (a failure is ignored).
    virtual void ResetCashCategory() = 0;
    // The game mode's ping-log switch; ClearPingList empties its ping list
    // and zeroes its ping count.
    virtual bool IsPingLogOn() = 0;
    virtual void ClearPingList() = 0;
    virtual std::string PingLogPath() = 0;
    // The replay file list with its replay manager; OpenReplayFile opens the
    // selected file (false when it is missing or unreadable).
    virtual void PrepareReplayList() = 0;
    virtual bool OpenReplayFile() = 0;
    virtual std::vector<ServerEntry> ReplayServers() = 0;
    virtual void SetReplayServers(const std::vector<ServerEntry>& servers) = 0;
    // The list refreshed: the display name of every replay file.
    virtual std::vector<std::string> RefreshReplayFiles() = 0;
    // The replay manager in playback and the open file's header; nothing
    // when no header can be read.
    virtual std::optional<ReplayStart> StartReplay() = 0;
    // The window manager's once-flags cleared and the header's two shown values applied.
    virtual void ApplyReplayUiState(uint8_t chatShown, uint8_t shortcutBarShown) = 0;
    // Chunk 3 of the replay read and the session snapshot restored from it.
    virtual void RestoreReplaySnapshot() = 0;
    // --- end of the character server, the zone hand-over and the replay entry ---
};

struct LoginNeighbours {
    ILoginWindows& windows;
    ILoginFrame& frame;
    ILoginClient& client;
};

} // namespace login
