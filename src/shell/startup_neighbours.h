#pragma once
// What start-up and shut-down ask of the client's other subsystems, one small
// interface per neighbour, in the order they are asked. The client wires the
// real subsystems or named placeholders (app/client_wiring.h); tests drive
// start-up through fakes. Every member of StartupNeighbours is a reference:
// wiring that leaves one out does not compile.
#include "shell/main_window.h"
#include "shell/mode_mgr.h"
#include "shell/window_neighbours.h"

#include <string>
#include <utility>

namespace platform {
class Backend;
class SettingsStore;
} // namespace platform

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

class ICrashHandler {
public:
    virtual ~ICrashHandler() = default;
    virtual bool InstallCrashHandler() = 0;
    virtual void RemoveCrashHandler() = 0;
};

class IReplayState {
public:
    virtual ~IReplayState() = default;
    virtual void SetReplayState(int state) = 0;
};

// The file layer and the resource manager.
class IFileLayer {
public:
    virtual ~IFileLayer() = default;
    // Adds an archive; false (with *why) when it is missing or cannot be read.
    virtual bool AddPak(const std::string& name, std::string* why) = 0;
    // Whether the resource manager can read the resource `name` (from an
    // archive or the loose files).
    virtual bool CanRead(const std::string& name) = 0;
    virtual void LoadNameTable(const std::string& name) = 0;
    // The resource manager lets go of every resource.
    virtual void ReleaseResources() = 0;
};

enum class ClientInfoRead { kRead, kMissing, kMalformed };

class IClientInformation {
public:
    virtual ~IClientInformation() = default;
    // Reads the client-information file; *why says what was wrong when it
    // is missing or malformed (reading goes on with what it has either way).
    virtual ClientInfoRead LoadClientInfo(const std::string& fileName, std::string* why) = 0;
    virtual int ServiceType() = 0;
    virtual int ServerType() = 0;
    virtual std::string ProductRegKey() = 0;
    // The window's title.
    virtual std::string ProductName() = 0;
    // The launcher and its update file named by the client information.
    virtual std::pair<std::string, std::string> LauncherFiles() = 0;
};

class ISession {
public:
    virtual ~ISession() = default;
    virtual void SessionInit() = 0;
    virtual void SessionStartUp() = 0;
    virtual WindowPlacement SavedWindowPlacement() = 0;
    virtual bool IsMouseExclusive() = 0;
    virtual void LoadMapInfoTable() = 0;
    virtual void SaveOptionFile() = 0;
};

class ISoundSystem {
public:
    virtual ~ISoundSystem() = default;
    virtual bool CreateSoundMgr() = 0;
    virtual void DestroySoundMgr() = 0;
};

// CreateManager is the creation step of a manager; LoadManagerTable the
// table load that follows for the town, champion-monster and sprite-data
// managers (and the quest manager's Lua data).
class IManagers {
public:
    virtual ~IManagers() = default;
    virtual bool CreateManager(Manager m) = 0;
    virtual bool ManagerExists(Manager m) = 0;
    virtual bool LoadManagerTable(Manager m) = 0;
    virtual void DestroyManager(Manager m) = 0;
};

// The 3D device, the renderer and the texture cache.
class IRenderSystem {
public:
    virtual ~IRenderSystem() = default;
    virtual bool CreateDevice() = 0;
    virtual void CreateRenderer() = 0;
    virtual bool IsFullScreen() = 0;
    // The device's size, when it has one; else the values stay.
    virtual void ScreenSize(int& width, int& height) = 0;
    virtual void ReleaseTextures() = 0;
    // Renderer, then device; explicit, while the window still exists.
    virtual void DestroyRendererAndDevice() = 0;
};

class INetwork {
public:
    virtual ~INetwork() = default;
    virtual bool StartWinsock() = 0;
    virtual void Disconnect() = 0;
    virtual void StopWinsock() = 0;
};

// The window manager's side of start-up and shut-down.
class IWindowLayout {
public:
    virtual ~IWindowLayout() = default;
    virtual void SetupWindowManager(int width, int height) = 0;
    virtual void ReleaseWallpaper() = 0;
    virtual void DestroyAllWindowsAndSaveLayout() = 0;
};

// What is loaded ahead of the first mode (animation cache, skins, tables).
class IPreloads {
public:
    virtual ~IPreloads() = default;
    virtual void Preload() = 0;
};

class IModeFactory {
public:
    virtual ~IModeFactory() = default;
    virtual CModeMgr::ModeFactory ModeFactory() = 0;
};

struct StartupNeighbours {
    platform::Backend& backend;
    platform::SettingsStore& settings;
    ICrashHandler& crashHandler;
    IReplayState& replay;
    IFileLayer& files;
    IClientInformation& clientInfo;
    ISession& session;
    ISoundSystem& sound;
    IManagers& managers;
    IRenderSystem& render;
    INetwork& network;
    IWindowLayout& windowLayout;
    IPreloads& preloads;
    IOpeningMovie& movie;
    IModeFactory& modes;
    WindowNeighbours window;  // what the main window's procedure talks to
};
