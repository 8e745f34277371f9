/*
 * Declares one object that plays two roles: the service provider for start-up and shut-down, and
 * the target of the window procedure's input. Start-up code gets the second role from the first
 * through WindowProcTargets, so both share the same IME and backend. Nearly all other state lives
 * outside the object, in globals and singletons.
 */
#pragma once
// The client's real neighbours for start-up, shut-down and the window
// procedure: the file layer, client information, session, managers, device,
// network, window manager and language object, each reached where it lives.
#include "shell/startup_services.h"
#include "shell/window_proc_targets.h"

#include <memory>

namespace platform {
class Backend;
}

class ClientServices final : public IStartupServices, public IWindowProcTargets {
public:
    // The backend is kept as a reference, so it must outlive this object.
    explicit ClientServices(platform::Backend& backend);
    // Defined in the source file, where Impl is complete; unique_ptr cannot delete an incomplete
    // type.
    ~ClientServices() override;

    // IStartupServices
    platform::Backend& Backend() override { return m_backend; }
    platform::SettingsStore& Settings() override;
    bool InstallCrashHandler() override;
    void RemoveCrashHandler() override;
    void SetReplayState(int state) override;
    bool AddPak(const std::string& name) override;
    void LoadClientInfo(const std::string& fileName) override;
    int ServiceType() override;
    int ServerType() override;
    std::string ProductRegKey() override;
    std::pair<std::string, std::string> LauncherFiles() override;
    void SessionInit() override;
    bool CreateSoundMgr() override;
    void DestroySoundMgr() override;
    void SessionStartUp() override;
    void LoadNameTable(const std::string& name) override;
    // Each axis carries its own flag telling whether a position was saved.
    WindowPlacement SavedWindowPlacement() override;
    // The pointer is this object itself: the caller does not own it and must drop it before the
    // object is destroyed.
    IWindowProcTargets* WindowProcTargets() override { return this; }
    // Returns false for a flag-only manager that already exists, not just when creation fails.
    bool CreateManager(Manager m) override;
    bool ManagerExists(Manager m) override;
    bool LoadManagerTable(Manager m) override;
    void LoadMapInfoTable() override;
    void DestroyManager(Manager m) override;
    bool CreateDevice() override;
    void CreateRenderer() override;
    bool IsFullScreen() override;
    // Leaves both arguments unchanged while the device has no size.
    void ScreenSize(int& width, int& height) override;
    bool StartWinsock() override;
    bool IsMouseExclusive() override;
    void SetupWindowManager(int width, int height) override;
    void Preload() override;
    void PlayOpeningMovie() override;
    CModeMgr::ModeFactory ModeFactory() override;
    void ReleaseWallpaper() override;
    void Disconnect() override;
    void StopWinsock() override;
    void DestroyAllWindowsAndSaveLayout() override;
    void SaveOptions() override;
    void ReleaseResources() override;
    void DestroyRendererAndDevice() override;

    // IWindowProcTargets
    void OnTextEvent(const platform::Event& event, bool textInputOn) override;
    void OnKeyDown(const KeyInput& key) override;
    bool HandleKeyInput(const KeyInput& key) override;
    bool IsTextInputOn() override;
    void ClearChatInput() override;
    bool IsChatEditFocused() override;
    std::string HomePageAddress() override;
    bool IsLetterKeyShortcutOn() override;
    bool IsShortcutPaused() override;
    bool IsMoviePlaying() override;
    void PresentLastFrame() override;

private:
    // Only declared here, which keeps the IME header out of every file that includes this one.
    struct Impl;
    platform::Backend& m_backend;
    std::unique_ptr<Impl> m_impl;
};
