#pragma once
// The game mode's neighbours in the client: the shell's frame, the map's
// world and camera, the window manager and the client's sounds, settings,
// resources and mode changes.
#include "game/game_neighbours.h"
#include "app/adapters/render/client_overlay_sources.h"
#include "world/pick/actor_pick_node.h"

class UIWindowMgr;

class ClientGameFrame final : public game::IGameFrame {
public:
    explicit ClientGameFrame(UIWindowMgr& mgr) : m_mgr(mgr) {}
    void PumpMessages() override;
    bool IsQuitRequested() override;
    bool IsSubStateBlocked() override;
    void Sleep(uint32_t ms) override;
    void ResetFrameTimer() override;
    int ElapsedTicks() override;
    // The replay manager's per-frame step.
    bool AdvanceReplayClock() override;
    void RestartMusicIfDone(const std::string& worldName) override;
    void ExpireSpriteTextures() override;
    void ProcessEffects() override;
    // The surfaces need no restoring here: the windows are redrawn.
    bool TakeLostDisplay() override;
    void WeatherStep() override;
    void ClearScreen(uint32_t argb) override;
    void ClearPickTree() override;
    void DrawWindows() override;
    void DrawCursorAndFade(CMode& mode) override;
    bool Present(CMode& mode) override;
    void FadeOut(CMode& mode) override;
    CActorPickNode& PickTree() { return m_pickTree; }  // message effects and world objects
    // --- world input ---
    const CActorPickNode& PickTree() const { return m_pickTree; }
    // --- end of world input ---

private:
    UIWindowMgr& m_mgr;
    // The actors' screen boxes of a frame.
    CActorPickNode m_pickTree;
    ClientOverlaySources m_overlaySources;  // what the drawn scene's overlays read
};

class ClientGameMap final : public game::IGameMap {
public:
    std::unique_ptr<CWorld> MakeWorld(IWorldOwner& owner) override;
    std::unique_ptr<CView> MakeView(CWorld& world, IViewNeighbours& neighbours) override;
    void Load(CWorld& world) override;
    void FinishLoading(CWorld& world) override;
    void ProcessWorld(CWorld& world) override;
    void UpdateWater(CWorld& world) override;
    void ResetCamera(CView& view) override;
    void UpdateCamera(CView& view) override;
    void RenderView(CView& view) override;
};

class ClientGameWindows final : public game::IGameWindows {
public:
    explicit ClientGameWindows(UIWindowMgr& mgr) : m_mgr(mgr) {}
    int MessageBox(const std::string& text, int kind) override;
    bool OpenWindow(int id) override;
    bool HasWindow(int id) override;
    void CloseWindow(int id) override;
    void SendWindowMsg(int id, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override;
    void SendMsgToAll(int message) override;
    bool DropOnWindow(int x, int y, DRAG_INFO* drag) override;
    bool DropOnWindowById(int id, int x, int y, DRAG_INFO* drag) override;
    bool DropInWindow(int id, int x, int y, DRAG_INFO* drag) override;
    int RestoreEditTexts(int id, const uint8_t* data, size_t size) override;
    void RemoveWallpaper() override;
    // Every window but the chat windows goes.
    void CloseAllButPersistent() override;
    void ClearSnapList() override;
    void RedrawAllWindows() override;
    void ShowChatWindow() override;
    void SetChatWindowShown(bool shown) override;
    void AddChatLine(const std::string& text, uint32_t colour) override;
    // PLACEHOLDER: the notice balloon window is not built; the two lines go
    // to the chat window.
    void ShowPlayTimeNotice(const std::string& hourLine, const std::string& warningLine) override;
    // --- requests, scheduler and camera ---
    std::optional<std::pair<int, int>> WindowSize(int id) override;
    void MoveWindow(int id, int x, int y) override;
    std::pair<int, int> ScreenSize() override;
    // --- end of requests, scheduler and camera ---
    // --- map change (game_map_change.cpp) ---
    void ShowWaitWindow(const std::string& text) override;
    void EndModalBox(int result) override;
    // --- end of map change ---

private:
    UIWindowMgr& m_mgr;
};

class ClientGameClient final : public game::IGameClient {
public:
    int ServiceType() override;
    std::string MsgStr(int id) override;
    void StoreInstallPath() override;
    void StopAllSamples() override;
    // The session's music of the map (the default music until the music
    // table is loaded).
    void PlayMapMusic(const std::string& instanceName) override;
    void UnloadMapResources() override;
    void ClearEffects() override;
    void ForgetWeatherEffect() override;
    void ApplyMapWeather(const std::string& worldName) override;
    bool IsWeatherEffectOn() override;
    void StartSky(int kind) override;
    void StartSnow() override;
    void StopSnow() override;
    void StartFireworks() override;
    void SetReducedEffects(bool on) override;
    void ChangeMode(int mode, const std::string& worldName) override;
    void SetLoginStartState(int state) override;
    // --- requests, scheduler and camera ---
    std::optional<uint32_t> ReadProgramNumber(const std::string& subKey, const std::string& name) override;
    void WriteProgramNumber(const std::string& subKey, const std::string& name, uint32_t value) override;
    int32_t* MusicSwitch() override;
    int32_t* SoundEffectSwitch() override;
    void SetFog(const std::optional<game::FogSetting>& fog) override;
    // --- end of requests, scheduler and camera ---
};
