#include "app/startup.h"

#include "files/loose_path.h"
#include "platform/core/fs.h"
#include "platform/core/log.h"
#include "platform/core/process.h"
#include "platform/core/safe_write.h"
#include "platform/core/settings.h"
#include "platform/core/system_tuning.h"
#include "platform/window/process_backend.h"
#include "shell/command_line.h"
#include "shell/error_msg_box.h"
#include "shell/frame_timer.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "shell/mode_mgr.h"
#include "shell/mouse.h"
#include "shell/music_fade.h"
#include "shell/registry_settings.h"
#include "shell/startup_neighbours.h"
#include "shell/util.h"

#include <cstdio>

namespace {

// The page the service with type 11 opens when the player quits.
constexpr const char* kServiceHomePage = "https://quorvane.example/";

bool SameLetters(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Whether the working folder holds an entry of that name, in any letter case
// (the data folders were named on a system that ignores case).
bool EntryExists(const std::string& name) {
    if (platform::PathExists(name)) return true;
    for (const std::string& entry : platform::ListDirectory("."))
        if (SameLetters(entry, name)) return true;
    return false;
}

// A launcher or set-up program must be a plain file name in the working folder.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

platform::ProcessHandle RunProgram(const std::string& fileName) {
    if (!IsPlainFileName(fileName)) return {};
    return platform::StartProcess({"./" + fileName});
}

// What start-up goes on without is named on the standard error stream (the
// client's log) with the reason.
void ReportStartupProblem(const std::string& text) {
    platform::LogLine("quorvane: " + text);
}

// Data the client cannot go on without: a box says which and why (its text
// reaches the log too), and start-up stops.
int StopStartup(const std::string& text) {
    ErrorMsgBox("The client cannot start: " + text);
    return kExitStartupFailed;
}

// The resources every screen needs: the pointer's pictures.
constexpr const char* kNeededResources[] = {"cursors.spr", "cursors.act"};

// Reads the display and sound settings. While they are missing, the set-up
// program (when there is one that starts) is run once and waited for; when
// the settings are still missing after it, or there is none, the defaults
// are written so that the next start finds them.
void ReadSettingsOrSetUp(platform::SettingsStore& store, const std::string& key) {
    if (ReadRegistrySettings(store, key)) return;
    if (platform::FileExists("Setup.exe")) {
        platform::ProcessHandle setup = RunProgram("Setup.exe");
        if (setup.Valid()) {
            platform::WaitProcess(setup);
            store.Load();  // what the set-up program wrote
            if (ReadRegistrySettings(store, key)) return;
            ReportStartupProblem("Setup.exe left the display and sound settings missing: the defaults are used");
        }
    }
    if (!WriteDefaultRegistrySettings(store, key))
        ReportStartupProblem("the settings could not be saved to " + store.Path());
    ReadRegistrySettings(store, key);
}

struct ManagerRow {
    Manager manager;
    const char* failure;      // the box text when creation fails (null: not checked)
    const char* tableFailure; // the box text when its table does not load
};

constexpr ManagerRow kManagerRows[] = {
    {Manager::ReassemblyPacket, "CReassemblyPacketMgr::CreateInstance()", nullptr},
    {Manager::Effect, "CEffectMgr::CreateInstance()", nullptr},
    {Manager::EffectMemory, "CEffectMemoryMgr::CreateInstance()", nullptr},
    {Manager::EntryQueue, "CEntryQueueMgr::CreateInstance()", nullptr},
    {Manager::TimeScheduler, "CTimeScheduler::CreateInstance()", nullptr},
    {Manager::UIResource, "CUIResourceMgr::CreateInstance()", nullptr},
    {Manager::TownInfo, nullptr, "TownInfo file Init"},
    {Manager::Cooltimer, "CCooltimerMgr::CreateInstance()", nullptr},
    {Manager::Quest, "CQuestMgr::CreateInstance()", "CQuestMgr::setQuestLuaData()"},
    {Manager::ClanInfo, "CClanInfoMgr::CreateInstance()", nullptr},
    {Manager::ChampionMonster, nullptr, "ChampionMonster file Init"},
    {Manager::SpriteDataInfo, nullptr, "CSpriteDataInfoMgr file Init"},
    {Manager::MapProperty, "CMapPropertyMgr::CreateInstance()", nullptr},
};

} // namespace

std::pair<bool, std::string> CreateManagers(IManagers& managers, ISession& session) {
    for (const ManagerRow& row : kManagerRows) {
        bool created = managers.CreateManager(row.manager);
        if (row.failure && !created) return {false, row.failure};
        if (!row.tableFailure) continue;
        if (row.manager == Manager::Quest) {
            // The quest manager's Lua data is a step of its own that can fail.
            if (!managers.LoadManagerTable(row.manager)) return {false, row.tableFailure};
            continue;
        }
        // The other tables: a failed load is shown and creation goes on.
        if (managers.ManagerExists(row.manager) && !managers.LoadManagerTable(row.manager))
            ErrorMsgBox(row.tableFailure);
    }
    session.LoadMapInfoTable();
    return {true, "good"};
}

void DestroyManagers(IManagers& managers) {
    constexpr Manager kOrder[] = {Manager::MapProperty, Manager::SpriteDataInfo, Manager::ChampionMonster,
                                  Manager::ClanInfo,    Manager::Quest,          Manager::Cooltimer,
                                  Manager::TownInfo,    Manager::UIResource,     Manager::TimeScheduler,
                                  Manager::EntryQueue,  Manager::Effect,         Manager::EffectMemory,
                                  Manager::ReassemblyPacket};
    // The effect manager goes before the particle pools: clearing its
    // effects gives their particles back to the pools.
    for (Manager m : kOrder) managers.DestroyManager(m);
}

void ApplyAIPatch() {
    if (!platform::DirectoryExists("AI_patch") || !platform::DirectoryExists("AI")) return;
    if (platform::PathExists("AI_backup")) DeleteFolderTree("AI_backup");
    platform::RenamePath("AI", "AI_backup");
    platform::RenamePath("AI_patch", "AI");
}

bool CheckSelfUpdate(const std::string& launcher, const std::string& update, int serviceType, bool* started) {
    if (started) *started = false;
    ApplyAIPatch();
    if (!IsPlainFileName(launcher) || !IsPlainFileName(update) || !platform::FileExists(update)) return false;
    std::string text;
    if (serviceType == 12)
        StringFormat(text, "%s foi modificada. Clique em Ok para continuar.", launcher.c_str());
    else
        StringFormat(text, "%s is changed. Press ok to restart", launcher.c_str());
    if (platform::ShowProcessMessageBox(text, "Alert", platform::MessageBoxButtons::OkCancel,
                                        platform::MessageBoxIcon::Information,
                                        false) != platform::MessageBoxResult::Ok)
        return false;
    // One rename replaces the launcher: at any moment either the old or the
    // new file is there.
    if (platform::FileExists(launcher)) platform::MakeWritable(launcher);
    if (!platform::RenamePath(update, launcher)) return false;
    platform::ProcessHandle h = RunProgram(launcher);
    if (h.Valid()) platform::DetachProcess(h);
    if (started) *started = h.Valid();
    return true;
}

int RunClient(const std::string& commandLine, const StartupNeighbours& n) {
    platform::SetProcessBackend(&n.backend);
    struct BackendGuard {
        ~BackendGuard() { platform::SetProcessBackend(nullptr); }
    } guard;

    // 1. Crash handler.
    if (!n.crashHandler.InstallCrashHandler()) {
        ErrorMsgBox("minidump install fail");
        return kExitStartupFailed;
    }
    // 2-8. Folders, command line, archives. A missing archive leaves the
    // loose files: start-up goes on, saying why. One that is there but
    // cannot be read (cut short by a copy, say) stops start-up with a box
    // that says so, rather than every script and picture it holds missed
    // one by one.
    // The saved options' folder goes by the name the option files give it;
    // one an older client made in small letters is taken over, files and all.
    files::AdoptFolderSpelling("SaveData");
    ReadCommandLine(commandLine);
    n.replay.SetReplayState(1);
    std::string why, archiveProblem;
    if (!n.files.AddPak("data.lmf", &why)) {
        if (EntryExists("data.lmf")) return StopStartup("the archive data.lmf cannot be used: " + why);
        archiveProblem = "the archive data.lmf is not used: " + why;
        ReportStartupProblem(archiveProblem);
    }
    // 9-10. Client information and self-update. A missing file leaves the
    // built-in servers; a file that is there but malformed names servers
    // nobody can reach, so start-up stops and says so.
    const std::string clientInfoFile = ClientInfoFileName(commandLine);
    switch (n.clientInfo.LoadClientInfo(clientInfoFile, &why)) {
    case ClientInfoRead::kRead: break;
    case ClientInfoRead::kMissing: ReportStartupProblem("the client information \"" + clientInfoFile + "\": " + why); break;
    case ClientInfoRead::kMalformed:
        return StopStartup("the client information \"" + clientInfoFile + "\" cannot be used: " + why);
    }
    if (n.clientInfo.ServiceType() == 11) SetQuitHomePage(kServiceHomePage);
    auto [launcher, update] = n.clientInfo.LauncherFiles();
    bool started = false;
    if (CheckSelfUpdate(launcher, update, n.clientInfo.ServiceType(), &started))
        return started ? kExitOk : kExitStartupFailed;
    // 11-14. Session, settings, timers.
    n.session.SessionInit();
    ReadSettingsOrSetUp(n.settings, n.clientInfo.ProductRegKey());
    platform::SetFloatPrecisionSingle();
    g_timerPeriod = platform::BeginTimerPeriod();
    CFrameTimer::Reset();
    platform::InitComponentModel();
    // 15-17. Sound, session start, resource names.
    if (!n.sound.CreateSoundMgr()) {
        ErrorMsgBox("Audio System Init Failed");
        return kExitStartupFailed;
    }
    n.session.SessionStartUp();
    n.files.LoadNameTable("resNameTable.txt");
    for (const char* name : kNeededResources)
        if (!n.files.CanRead(name))
            return StopStartup(std::string("the file ") + name + " cannot be read, neither from an archive nor from the data folder" +
                               (archiveProblem.empty() ? "" : " (" + archiveProblem + ")"));
    // 18. The window.
    if (!CreateMainWindow(n.backend, n.session.SavedWindowPlacement(), n.clientInfo.ProductName(), n.window))
        return kExitStartupFailed;
    // 19. Managers.
    auto [managersOk, message] = CreateManagers(n.managers, n.session);
    if (!managersOk) {
        platform::ShowProcessMessageBox(message, "ERROR", platform::MessageBoxButtons::Ok,
                                        platform::MessageBoxIcon::Error, false);
        return kExitStartupFailed;
    }
    // 20-22. Device, renderer, network.
    if (!n.render.CreateDevice()) {
        ErrorMsgBox("Cannot init d3d OR lmf file has problem.");
        return kExitStartupFailed;
    }
    n.render.CreateRenderer();
    if (!g_replayFromCommandLine && !n.network.StartWinsock()) return kExitStartupFailed;
    // 23. Frame timer, focus, cursor, mouse.
    CFrameTimer::SetRate(60);
    if (g_mainWindow) g_mainWindow->Raise();
    if (n.render.IsFullScreen() && g_mainWindow) g_mainWindow->ShowCursor(false);
    int width = g_windowWidth, height = g_windowHeight;
    n.render.ScreenSize(width, height);
    g_mouse.SetScreenSize(width, height);
    g_mouse.Init(g_mainWindow, n.session.IsMouseExclusive());
    // 24. Window manager and preloads.
    n.windowLayout.SetupWindowManager(width, height);
    n.preloads.Preload();
    // 25-27. The login mode's start, the replay folder, the movie, the loop.
    g_loginStartSubMode = LoginStartSubMode(n.clientInfo.ServiceType(), n.clientInfo.ServerType(), g_replayFromCommandLine);
    if (!EntryExists("Replay")) platform::CreatePrivateFolder("Replay");
    n.movie.PlayOpeningMovie(1);
    g_modeMgr.SetModeFactory(n.modes.ModeFactory());
    g_modeMgr.Run(CModeMgr::kLoginMode, "login.rsw");

    // Shut-down: the device goes before the window it draws in.
    n.windowLayout.ReleaseWallpaper();
    n.network.Disconnect();
    n.network.StopWinsock();
    n.windowLayout.DestroyAllWindowsAndSaveLayout();
    n.session.SaveOptionFile();
    n.files.ReleaseResources();
    n.render.ReleaseTextures();
    n.render.DestroyRendererAndDevice();
    g_mouse.Exit();
    DestroyMainWindow();
    DestroyManagers(n.managers);
    GetMusicFades().StopAll();  // no fade may touch the stream once the sound manager is gone
    n.sound.DestroySoundMgr();
    platform::UninitComponentModel();
    if (g_timerPeriod != 0) platform::EndTimerPeriod(g_timerPeriod);
    n.crashHandler.RemoveCrashHandler();
    return g_modeMgr.m_loginFailed ? kExitLoginFailed : kExitOk;
}
