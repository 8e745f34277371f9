/*
 * Test doubles for the window, frame and client interfaces that the login mode works through, so a
 * test can drive the mode with no real windows, drawing or settings. What the mode does lands in
 * public vectors and counters, and what it asks for comes from public fields that the test sets
 * beforehand. LoginRecorders holds one double of each sort and hands them to the mode by
 * reference, so it has to outlive the mode. The doubles never reset their own records, so a test
 * compares with an earlier count or clears a vector before the step it checks.
 */
#pragma once
// Recording neighbours of the login mode: what it opened, sent and showed,
// with boxes answered from a script.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "login/login_mode.h"
#include "login/login_neighbours.h"
#include "platform/net/local_addresses.h"

// One SendWindowMsg call. The call's third value is dropped, so a test can check the first two
// alone.
struct WindowMsg {
    int id, message;
    intptr_t a, b;
};

// A box that was asked for, kept even when it was refused because another box was open.
struct Box {
    std::string text;
    int kind;
};

class RecordingWindows : public login::ILoginWindows {
public:
    // The box is recorded first, then answered. With answers {a, b} and a hook that asks a second
    // box, the inner box gets 148 and takes nothing from the script, the outer one gets a, and b
    // waits for the next box.
    int ErrorMsg(const std::string& text, int kind) override {
        boxes.push_back({text, kind});
        // This has to come before the hook runs, or a hook that asks a box would call itself
        // without end.
        if (modalOpen) return 148;  // as the manager answers a box asked under another
        if (whileBoxOpen) {
            // Set around the hook, so IsModalBoxOpen is true for whatever the hook runs, a whole
            // frame of the mode included. The hook stays in place and runs again for the next
            // outer box unless the test takes it away.
            modalOpen = true;
            whileBoxOpen();
            modalOpen = false;
        }
        // A script that has run out declines a yes/no box and accepts other kinds. The check also
        // keeps front() off an empty deque, which would be undefined.
        if (answers.empty()) return kind == login::kBoxYesNo ? login::kAnswerNo : login::kAnswerOk;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    bool IsModalBoxOpen() override { return modalOpen; }
    void DestroyAllWindows() override { ++destroyAll; }
    void RedrawAllWindows() override { ++redraws; }
    // The comma records the id and then yields true, so opening a window always succeeds here.
    bool OpenWindow(int id) override { return opened.push_back(id), true; }
    // Answers from the log of opened ids, which CloseWindow and DestroyAllWindows leave as it is.
    bool HasWindow(int id) override {
        for (int open : opened)
            if (open == id) return true;
        return false;
    }
    void CloseWindow(int id) override { closed.push_back(id); }
    void SendWindowMsg(int id, int message, intptr_t a, intptr_t b, intptr_t) override {
        messages.push_back({id, message, a, b});
    }
    // Both vectors grow together, so items[i] and balloons[i] belong to one row. The window id is
    // not kept: rows of different lists follow each other in one sequence, and a test that wants
    // one list clears items first.
    void AddListItem(int id, const std::string& item, const std::string& balloon) override {
        items.push_back(item);
        balloons.push_back(balloon);
        (void)id;
    }
    bool OpenWaitWindow(const std::string& text) override { return waitTexts.push_back(text), true; }
    void SetWallpaper(const std::string& picture) override { wallpapers.push_back(picture); }

    bool modalOpen = false;
    std::function<void()> whileBoxOpen;  // runs "inside" the next boxes
    std::deque<int> answers;
    std::vector<Box> boxes;
    std::vector<int> opened, closed;
    std::vector<WindowMsg> messages;
    std::vector<std::string> items, balloons, waitTexts, wallpapers;
    int destroyAll = 0, redraws = 0;
};

class RecordingFrame : public login::ILoginFrame {
public:
    void PumpMessages() override {
        // Counted before the hook, so the hook already sees its own pump in the count.
        ++pumps;
        if (onPump) onPump();
    }
    void MousePass() override { ++mousePasses; }
    bool IsQuitRequested() override { return quit; }
    bool IsReplayPlaying() override { return replay; }
    // Reading the flag clears it: one loss set by the test is reported to the mode once.
    bool RestoreLostSurfaces() override {
        const bool was = surfacesLost;
        surfacesLost = false;
        return was;
    }
    bool IsDrawingPaused() override { return paused; }
    // State and layers are pushed together, so the same index in both vectors is the same draw.
    // The state is read at the moment of drawing; of the watermark just the last value stays.
    void DrawFrame(CMode& mode, login::LoginLayers layers, bool watermark) override {
        drawnStates.push_back(mode.m_subMode);
        drawnLayers.push_back(layers);
        lastWatermark = watermark;
    }

    std::function<void()> onPump;
    bool quit = false, replay = false, lastWatermark = false, surfacesLost = false, paused = false;
    int pumps = 0, mousePasses = 0;
    std::vector<int> drawnStates;
    std::vector<login::LoginLayers> drawnLayers;
};

// Fixed values keep a test independent of the machine's network. Both are plain fields, and
// emptying adapter gives the case of a machine without one.
class FixedAddresses : public platform::ILocalAddresses {
public:
    std::optional<platform::HardwareAddress> AdapterAddress() override { return adapter; }
    std::string LocalIPv4() override { return ip; }
    std::optional<platform::HardwareAddress> adapter = platform::HardwareAddress{0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f};
    std::string ip = "192.168.7.21";
};

class RecordingClient : public login::ILoginClient {
public:
    int ServiceType() override { return serviceType; }
    int ServerType() override { return serverType; }
    std::string AccountServerAddress() override { return "127.0.0.1"; }
    std::string AccountServerPort() override { return std::to_string(port); }
    uint32_t ClientVersion() override { return 1; }
    bool PasswordEncrypt() override { return passwordEncrypt; }
    bool PasswordEncrypt2() override { return false; }
    bool HideAccountList() override { return hideAccountList; }
    bool IsPcClient() override { return false; }
    std::vector<login::ConnectionEntry> ReadConnections() override { return ++connectionReads, connections; }
    // The same entries come back whatever connection is asked about.
    std::vector<login::ConnectionEntry> ReadSubConnections(int) override { return connections; }
    void SelectConnection(int n) override { selected.push_back(n); }
    // Shares the vector with SelectConnection and is told apart by the 100 added: connection 2 is
    // recorded as 2, sub-connection 2 as 102.
    void SelectSubConnection(int, int m) override { selected.push_back(100 + m); }
    int TakeLoginStartState() override { return startState; }
    // A pending launcher log-in is handed out once, while TakeLoginStartState keeps giving the
    // same value.
    bool TakeLauncherLogin() override {
        const bool pending = launcherPending;
        launcherPending = false;
        return pending;
    }
    login::LauncherLogin Launcher() override { return {"wenlow", "tok-77a1"}; }
    platform::ILocalAddresses& LocalAddresses() override { return addresses; }
    // The text names its id, so a test can tell which message was used: id 940 gives "T940".
    std::string MsgStr(int id) override { return "T" + std::to_string(id); }
    std::string LoginBackground() override { return "login.bmp"; }
    std::string EulaText() override { return "eula"; }
    void EnterLoginScreen() override { ++entered; }
    void LeaveLoginScreen() override { ++left; }
    bool MsgLanguagePrefix() override { return msgPrefix; }
    void SetMsgLanguagePrefix(bool on) override { msgPrefix = on; }
    void SetNameBalloonStyle(bool extraLines, bool bold) override { balloonStyles.push_back({extraLines, bold}); }
    std::optional<int32_t> ReplayHeaderSex() override { return replaySex; }
    // The pointer is not owned and may be null, in which case the quit is just counted.
    void Quit() override {
        ++quits;
        if (mode) mode->m_isLooping = 0;
    }
    // The parameter hides the member of the same name. The change is noted and no mode is
    // switched.
    void ChangeMode(int mode, const std::string& world) override { modeChanges.push_back({mode, world}); }
    void SetReplayRecorderState(int state) override { recorderState = state; }
    void ErrorBox(const std::string& text) override { errorBoxes.push_back(text); }
    void OpenWebPage(const std::string& url) override { pages.push_back(url); }
    void AddShutdownWarning(int32_t shutdownTime, int32_t serverNow) override {
        shutdownWarnings.emplace_back(shutdownTime, serverNow);
    }
    std::vector<std::pair<int32_t, int32_t>> shutdownWarnings;
    void ClearEntryQueueEntry() override { ++entryQueueClears; }
    int entryQueueClears = 0;

    // --- The character server, the zone hand-over and the replay entry ---
    void LoadCharacterSettings() override { ++settingsLoads; }
    void ResetCashCategory() override { ++cashCategoryResets; }
    bool IsPingLogOn() override { return pingLogOn; }
    void ClearPingList() override { ++pingListClears; }
    std::string PingLogPath() override { return pingLogPath; }
    void PrepareReplayList() override { ++replayListsPrepared; }
    bool OpenReplayFile() override { return replayFileOpens; }
    std::vector<login::ServerEntry> ReplayServers() override { return replayServers; }
    // Kept apart from replayServers, so a test can compare what the mode gave back with what it
    // was given.
    void SetReplayServers(const std::vector<login::ServerEntry>& servers) override { replayServersBack = servers; }
    std::vector<std::string> RefreshReplayFiles() override { return replayFiles; }
    std::optional<login::ReplayStart> StartReplay() override { return replayStart; }
    void ApplyReplayUiState(uint8_t chat, uint8_t bar) override { replayUiStates.push_back({chat, bar}); }
    void RestoreReplaySnapshot() override { ++snapshotRestores; }
    struct ModeChange {
        int mode;
        std::string world;
    };
    std::vector<ModeChange> modeChanges;
    int settingsLoads = 0, cashCategoryResets = 0, pingListClears = 0, replayListsPrepared = 0, snapshotRestores = 0;
    bool pingLogOn = false, replayFileOpens = false;
    std::string pingLogPath;
    std::vector<login::ServerEntry> replayServers, replayServersBack;
    std::vector<std::string> replayFiles;
    std::optional<login::ReplayStart> replayStart;
    std::vector<std::pair<uint8_t, uint8_t>> replayUiStates;
    // --- end of the character server, the zone hand-over and the replay entry ---

    CMode* mode = nullptr;  // stopped by Quit as the mode manager stops its mode
    int serviceType = 18, serverType = 0, startState = 3;
    uint16_t port = 1;
    bool passwordEncrypt = false, hideAccountList = false, launcherPending = false;
    std::vector<login::ConnectionEntry> connections;
    FixedAddresses addresses;
    int connectionReads = 0, entered = 0, left = 0, quits = 0, recorderState = 0;
    std::vector<int> selected;
    std::vector<std::string> pages, errorBoxes;
    bool msgPrefix = true;
    std::vector<std::pair<bool, bool>> balloonStyles;
    std::optional<int32_t> replaySex;
};

// The three recorders, and a mode over them.
struct LoginRecorders {
    RecordingWindows windows;
    RecordingFrame frame;
    RecordingClient client;
    login::LoginNeighbours Neighbours() { return {windows, frame, client}; }
};
