#pragma once
// What the game mode asks of its neighbours: the shell's side of a frame
// (messages, the frame timer, drawing), the map's world and camera, the
// window manager, and the client around it (settings, sounds, resources,
// mode changes). The client implements them over the real subsystems
// (src/app/adapters/game/); tests record.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

struct DRAG_INFO;
class CMode;
class CView;
class CWorld;
class IViewNeighbours;
class IWorldOwner;
struct DRAG_INFO;

namespace game {

// A map's fog: near and far fractions of the depth range, colour, density.
struct FogSetting {
    float nearFraction = 0, farFraction = 0;
    uint32_t colour = 0;
    float density = 0;
};

class IGameFrame {
public:
    virtual ~IGameFrame() = default;
    virtual void PumpMessages() = 0;
    virtual bool IsQuitRequested() = 0;
    // The window manager's modal-block flag: sub-state changes wait.
    virtual bool IsSubStateBlocked() = 0;
    virtual void Sleep(uint32_t ms) = 0;
    virtual void ResetFrameTimer() = 0;
    // Whole fixed steps due since the last call (the rest carries over).
    virtual int ElapsedTicks() = 0;
    // The replay player's clock; true when playback just reached its end.
    virtual bool AdvanceReplayClock() = 0;
    // The map's music again when the stream has ended and a restart is asked.
    virtual void RestartMusicIfDone(const std::string& worldName) = 0;
    // The renderer lets sprite textures go that were not used lately.
    virtual void ExpireSpriteTextures() = 0;
    // One fixed step of the new-style effects.
    virtual void ProcessEffects() = 0;
    // True once after the display was lost (the report is cleared).
    virtual bool TakeLostDisplay() = 0;
    virtual void WeatherStep() = 0;
    virtual void ClearScreen(uint32_t argb) = 0;
    virtual void ClearPickTree() = 0;
    virtual void DrawWindows() = 0;  // the wallpaper, then every window
    virtual void DrawCursorAndFade(CMode& mode) = 0;
    // When the scene draws: the screen effects, the screenshot asked for
    // (read from the back buffer, so before the flip) and the flip; false
    // when nothing was drawn.
    virtual bool Present(CMode& mode) = 0;
    // The end of the mode: music fade-out and a black overlay.
    virtual void FadeOut(CMode& mode) = 0;
};

// The map's world and camera and their steps.
class IGameMap {
public:
    virtual ~IGameMap() = default;
    virtual std::unique_ptr<CWorld> MakeWorld(IWorldOwner& owner) = 0;
    virtual std::unique_ptr<CView> MakeView(CWorld& world, IViewNeighbours& neighbours) = 0;
    virtual void Load(CWorld& world) = 0;
    // Joins the world's model-loading thread.
    virtual void FinishLoading(CWorld& world) = 0;
    virtual void ProcessWorld(CWorld& world) = 0;
    virtual void UpdateWater(CWorld& world) = 0;
    virtual void ResetCamera(CView& view) = 0;
    virtual void UpdateCamera(CView& view) = 0;
    virtual void RenderView(CView& view) = 0;
};

// Box kinds and answers of the window manager's modal boxes.
constexpr int kBoxOk = 0;
constexpr int kAnswerKeepState = 232;

class IGameWindows {
public:
    virtual ~IGameWindows() = default;
    // A modal box captioned "메시지", 280 x 120; returns the closing button.
    virtual int MessageBox(const std::string& text, int kind) = 0;
    virtual bool OpenWindow(int id) = 0;
    virtual bool HasWindow(int id) = 0;
    virtual void CloseWindow(int id) = 0;
    virtual void SendWindowMsg(int id, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                               intptr_t d = 0) = 0;
    virtual void SendMsgToAll(int message) = 0;
    // A drag released at a screen point goes to the window there (in its
    // own coordinates); false when no window is there.
    virtual bool DropOnWindow(int x, int y, DRAG_INFO* drag) = 0;
    // The same drag given to window `id` wherever it was released (the point
    // in the window's coordinates); false when that window is not open.
    virtual bool DropOnWindowById(int id, int x, int y, DRAG_INFO* drag) = 0;
    // What a replay's window events redo: a drop at (x, y) in the window's
    // own coordinates, and the edit texts of the window from a record's
    // data (the count first); false, and 0 bytes read, when it is not open.
    virtual bool DropInWindow(int id, int x, int y, DRAG_INFO* drag) = 0;
    virtual int RestoreEditTexts(int id, const uint8_t* data, size_t size) = 0;
    virtual void RemoveWallpaper() = 0;
    virtual void CloseAllButPersistent() = 0;
    virtual void ClearSnapList() = 0;
    virtual void RedrawAllWindows() = 0;
    // The chat window: UI message 3 (shown) and UI message 1 (a line, colour 0x00BBGGRR).
    virtual void ShowChatWindow() = 0;
    // Shows or hides the chat window (window 1) when it exists.
    virtual void SetChatWindowShown(bool shown) = 0;
    virtual void AddChatLine(const std::string& text, uint32_t colour) = 0;
    // The play-time notice balloon (made under every window when missing),
    // centred over the screen at y = 51, its two lines in 0x62B0FF.
    virtual void ShowPlayTimeNotice(const std::string& hourLine, const std::string& warningLine) = 0;
    // --- requests, scheduler and camera ---
    // An open window's size and moving its top-left corner; the screen's size.
    virtual std::optional<std::pair<int, int>> WindowSize(int id) = 0;
    virtual void MoveWindow(int id, int x, int y) = 0;
    virtual std::pair<int, int> ScreenSize() = 0;
    // --- end of requests, scheduler and camera ---
    // --- map change ---
    // The wait window (id 6) opened with this text.
    virtual void ShowWaitWindow(const std::string& text) = 0;
    // The result code of the current modal box: a box still open ends with it.
    virtual void EndModalBox(int result) = 0;
    // --- end of map change ---
};

class IGameClient {
public:
    virtual ~IGameClient() = default;
    virtual int ServiceType() = 0;
    virtual std::string MsgStr(int id) = 0;
    // The install path under the setting "QVNPATH" (service type 15).
    virtual void StoreInstallPath() = 0;
    virtual void StopAllSamples() = 0;
    // The map's background music (from its instance name).
    virtual void PlayMapMusic(const std::string& instanceName) = 0;
    // Cached "rsm", "rsw" and "gat" resources go, then unused resources and
    // textures; the renderer's lists and sprite atlases are released.
    virtual void UnloadMapResources() = 0;
    virtual void ClearEffects() = 0;
    // The map's weather list and its ambient effects (the weather manager).
    virtual void ForgetWeatherEffect() = 0;
    virtual void ApplyMapWeather(const std::string& worldName) = 0;
    virtual bool IsWeatherEffectOn() = 0;
    virtual void StartSky(int kind) = 0;
    virtual void StartSnow() = 0;
    virtual void StopSnow() = 0;
    virtual void StartFireworks() = 0;
    // The effects' reduced-effects switch: while on, effects that test it
    // launch fewer particles or their small clips.
    virtual void SetReducedEffects(bool on) = 0;
    virtual void ChangeMode(int mode, const std::string& worldName) = 0;
    // The login mode's entry state of the next login mode.
    virtual void SetLoginStartState(int state) = 0;
    // --- requests, scheduler and camera ---
    // A number under the program's settings key + "\" + subKey; none when unset.
    virtual std::optional<uint32_t> ReadProgramNumber(const std::string& subKey, const std::string& name) = 0;
    virtual void WriteProgramNumber(const std::string& subKey, const std::string& name, uint32_t value) = 0;
    // The sound manager's music and sound-effect switches (null without one).
    virtual int32_t* MusicSwitch() = 0;
    virtual int32_t* SoundEffectSwitch() = 0;
    // The renderer's fog: on with the given values, or off.
    virtual void SetFog(const std::optional<FogSetting>& fog) = 0;
    // --- end of requests, scheduler and camera ---
};

class IGameNameServices;
class IGameSupport;
// --- world input ---
class IGameInput;
// --- end of world input ---
class IGameChat;  // chat out and back

struct GameNeighbours {
    IGameFrame& frame;
    IGameMap& map;
    IGameWindows& windows;
    IGameClient& client;
    // --- names, balloons and cells ---
    IGameNameServices& names;
    // --- end of names, balloons and cells ---
    IGameSupport& support;  // entry, exit, actor menu and replay
    // --- world input ---
    IGameInput& input;
    // --- end of world input ---
    // --- chat out and back ---
    IGameChat& chat;
    // --- end of chat out and back ---
};

} // namespace game
