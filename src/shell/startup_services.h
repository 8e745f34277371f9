#pragma once
// What start-up and shut-down ask of the client's other subsystems, in the
// order they ask it. The client wires the real subsystems (client_services);
// tests drive start-up through fakes.
#include "shell/mode_mgr.h"
#include "shell/main_window.h"

#include <string>
#include <utility>

namespace platform {
class Backend;
class SettingsStore;
} // namespace platform
class IWindowProcTargets;

// The process-wide managers, in the order start-up creates them.
enum class Manager {
    ReassemblyPacket,
    Effect,
    EffectMemory,
    EntryQueue,
    TimeScheduler,
    UIResource,
    TownInfo,
    Cooltimer,
    Quest,
    ClanInfo,
    ChampionMonster,
    SpriteDataInfo,
    MapProperty,
};

class IStartupServices {
public:
    virtual ~IStartupServices() = default;

    // Desktop and machine settings.
    virtual platform::Backend& Backend() = 0;
    virtual platform::SettingsStore& Settings() = 0;

    // Before the window.
    virtual bool InstallCrashHandler() = 0;
    virtual void RemoveCrashHandler() = 0;
    virtual void SetReplayState(int state) = 0;
    virtual bool AddPak(const std::string& name) = 0;
    virtual void LoadClientInfo(const std::string& fileName) = 0;
    virtual int ServiceType() = 0;
    virtual int ServerType() = 0;
    virtual std::string ProductRegKey() = 0;
    // The launcher and its update file named by the client information.
    virtual std::pair<std::string, std::string> LauncherFiles() = 0;
    virtual void SessionInit() = 0;
    virtual bool CreateSoundMgr() = 0;
    virtual void DestroySoundMgr() = 0;
    virtual void SessionStartUp() = 0;
    virtual void LoadNameTable(const std::string& name) = 0;
    virtual WindowPlacement SavedWindowPlacement() = 0;
    virtual IWindowProcTargets* WindowProcTargets() = 0;

    // Managers: CreateManager is the creation step of a manager; LoadTable
    // the table load that follows for the town, champion-monster and
    // sprite-data managers (and the quest manager's Lua data).
    virtual bool CreateManager(Manager m) = 0;
    virtual bool ManagerExists(Manager m) = 0;
    virtual bool LoadManagerTable(Manager m) = 0;
    virtual void LoadMapInfoTable() = 0;
    virtual void DestroyManager(Manager m) = 0;

    // Device and network.
    virtual bool CreateDevice() = 0;
    virtual void CreateRenderer() = 0;
    virtual bool IsFullScreen() = 0;
    virtual void ScreenSize(int& width, int& height) = 0;
    virtual bool StartWinsock() = 0;
    virtual bool IsMouseExclusive() = 0;

    // Window manager and preloads.
    virtual void SetupWindowManager(int width, int height) = 0;
    virtual void Preload() = 0;
    virtual void PlayOpeningMovie() = 0;
    virtual CModeMgr::ModeFactory ModeFactory() = 0;

    // Shut-down.
    virtual void ReleaseWallpaper() = 0;
    virtual void Disconnect() = 0;
    virtual void StopWinsock() = 0;
    virtual void DestroyAllWindowsAndSaveLayout() = 0;
    virtual void SaveOptions() = 0;
    virtual void ReleaseResources() = 0;
    virtual void DestroyRendererAndDevice() = 0;
};
