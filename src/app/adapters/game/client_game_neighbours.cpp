/*
 * Connects the game mode to the rest of the client in four groups: the frame's steps, the map's
 * world and camera, the windows, and client-wide services such as settings, music, weather and
 * mode changes. Most methods are one step that the game mode calls in its own order; the ones with
 * several steps, such as Present and UnloadMapResources, depend on the order inside them. State
 * lives in the window manager, the pick tree and the globals. Window calls go by id and look the
 * window up each time, so no window pointer is kept here.
 */
#include "replay/replay_recorder.h"
#include "app/adapters/game/client_game_neighbours.h"

#include <vector>

#include "effects/classic/reduced_effects.h"
#include "effects/effect_mgr.h"
#include "effects/particles/effect_memory.h"
#include "files/res_mgr.h"
#include "platform/core/clock.h"
#include "platform/core/settings.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "app/adapters/render/client_overlay_sources.h"
#include "app/clientinfo/client_info.h"
#include "shell/frame_timer.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "shell/mode.h"
#include "shell/mode_mgr.h"
#include "shell/registry_settings.h"
#include "shell/sound/sound_mgr.h"
#include "session/session.h"
#include "text/msg_str.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"
#include "ui/window/snap_mgr.h"
#include "ui/window/ui_window.h"
#include "world/camera/view.h"
#include "world/ground/ground_mesh.h"
#include "world/weather_mgr.h"
#include "world/world.h"
#include "world/world_neighbours.h"
#include "shell/ui_messages.h"

namespace {

// The caption of the game's boxes, "메시지" in the client's code page.
const char kCaption[] = "\xb8\xde\xbd\xc3\xc1\xf6";
// The size is the same for every box opened through MessageBox, whatever the length of its text.
constexpr int kBoxWidth = 280, kBoxHeight = 120;

} // namespace

// --- The frame ---
void ClientGameFrame::PumpMessages() { PumpWindowMessages(); }
bool ClientGameFrame::IsQuitRequested() { return g_isQuitRequested != 0; }
bool ClientGameFrame::IsSubStateBlocked() { return m_mgr.m_isSubModeChangeBlocked; }
void ClientGameFrame::Sleep(uint32_t ms) { platform::SleepMs(ms); }
void ClientGameFrame::ResetFrameTimer() { CFrameTimer::Reset(); }
int ClientGameFrame::ElapsedTicks() { return int(CFrameTimer::GetElapsedTicks()); }
// StepFrame's 0 becomes true here, and another value becomes false.
bool ClientGameFrame::AdvanceReplayClock() { return CReplayMgr::Instance().StepFrame() == 0; }

void ClientGameFrame::RestartMusicIfDone(const std::string& worldName) {
    // This can be called every frame: while the stream is still playing nothing happens. The track
    // is looked up again from the world's name, so the restart plays the music of the map passed
    // in.
    if (g_soundMgr && g_soundMgr->IsStreamDone()) g_soundMgr->PlayStream(g_session.GetMapBgmName(worldName).c_str(), 0);
}

void ClientGameFrame::ExpireSpriteTextures() {
    if (g_renderer) g_renderer->PurgeSpriteTextures();
}

void ClientGameFrame::ProcessEffects() {
    if (CEffectMgr* effects = CEffectMgr::GetInstance()) effects->Process();
}

bool ClientGameFrame::TakeLostDisplay() {
    // Reading the flag also clears it, so one loss is reported once. A second call gives false
    // until the flag is set again.
    if (!g_isRestoreNeeded) return false;
    g_isRestoreNeeded = 0;
    return true;
}

void ClientGameFrame::WeatherStep() { g_weatherMgr.Update(); }

void ClientGameFrame::ClearScreen(uint32_t argb) {
    if (!g_renderer) return;
    // The colour has to be stored first, because ClearToBackground takes no argument and uses the
    // stored one.
    g_renderer->m_backgroundColor = argb;
    g_renderer->ClearToBackground();
}

void ClientGameFrame::ClearPickTree() { m_pickTree.Clear(); }

void ClientGameFrame::DrawWindows() {
    // Windows are brought up to date before they are drawn. The wallpaper goes before the windows,
    // since drawn later it would cover them.
    m_mgr.UpdateAllWindows();
    m_mgr.DrawWallpaper();
    m_mgr.DrawAllWindows();
}

void ClientGameFrame::DrawCursorAndFade(CMode& mode) {
    mode.DrawCursor();
    mode.ProcessFadeIn();
}

bool ClientGameFrame::Present(CMode& mode) {
    // If the scene cannot be drawn, the overlays, the screenshot and the flip are skipped, and the
    // caller learns of it by false.
    if (!g_renderer || !g_renderer->DrawScene()) return false;
    // The order matters: overlays are laid over the finished scene, the screenshot then includes
    // them, and the flip comes last, when the picture is complete.
    DrawOverlays(*g_renderer, m_overlaySources);
    mode.TakeScreenShot();
    g_renderer->Flip(true);
    return true;
}

void ClientGameFrame::FadeOut(CMode& mode) { mode.FadeOut(false); }

// --- The map ---
std::unique_ptr<CWorld> ClientGameMap::MakeWorld(IWorldOwner& owner) {
    auto world = std::make_unique<CWorld>(shell::Need<IWorldNeighbours>());
    // The world keeps a plain pointer to its owner, so the owner has to outlive the world returned
    // here.
    world->m_owner = &owner;
    return world;
}

std::unique_ptr<CView> ClientGameMap::MakeView(CWorld& world, IViewNeighbours& neighbours) {
    auto view = std::make_unique<CView>(neighbours);
    // The view points at the world without owning it, so the view must be gone, or no longer used,
    // before the world is destroyed.
    view->m_world = &world;
    return view;
}

void ClientGameMap::Load(CWorld& world) { world.Load(); }
// Waits for the world's model thread, so this comes after Load and before code that relies on the
// models being there.
void ClientGameMap::FinishLoading(CWorld& world) { world.WaitForModelThread(); }
void ClientGameMap::ProcessWorld(CWorld& world) { world.ProcessObjects(); }

void ClientGameMap::UpdateWater(CWorld& world) {
    // A world without a ground has no water to move.
    if (world.m_ground) world.m_ground->UpdateWater();
}

void ClientGameMap::ResetCamera(CView& view) { view.ResetCamera(); }
void ClientGameMap::UpdateCamera(CView& view) { view.OnUpdate(); }
void ClientGameMap::RenderView(CView& view) { view.Render(); }

// --- The windows ---
int ClientGameWindows::MessageBox(const std::string& text, int kind) {
    return m_mgr.ErrorMsg(text.c_str(), kind, 0, 0, 0, kCaption, kBoxWidth, kBoxHeight);
}

bool ClientGameWindows::OpenWindow(int id) { return m_mgr.OpenWindowById(id) != nullptr; }
bool ClientGameWindows::HasWindow(int id) { return m_mgr.FindWindowById(id) != nullptr; }
bool ClientGameWindows::DropOnWindow(int x, int y, DRAG_INFO* drag) { return m_mgr.DropAt(x, y, drag); }
bool ClientGameWindows::DropOnWindowById(int id, int x, int y, DRAG_INFO* drag) {
    return m_mgr.DropOnWindowById(id, x, y, drag);
}
bool ClientGameWindows::DropInWindow(int id, int x, int y, DRAG_INFO* drag) {
    UIWindow* window = m_mgr.FindWindowById(id);
    if (!window) return false;
    window->DragAndDrop(x, y, drag);
    // True says that the window exists. Whether it accepted the dragged item is not reported.
    return true;
}
int ClientGameWindows::RestoreEditTexts(int id, const uint8_t* data, size_t size) {
    UIWindow* window = m_mgr.FindWindowById(id);
    // A missing window gives 0, which the caller cannot tell from a window that itself returned 0.
    return window ? window->RestoreEditTexts(data, size) : 0;
}
void ClientGameWindows::CloseWindow(int id) { m_mgr.CloseWindowById(id); }

void ClientGameWindows::SendWindowMsg(int id, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    // The sender is passed as null, and a message for a window that is not open is dropped.
    if (UIWindow* window = m_mgr.FindWindowById(id)) window->SendMsg(nullptr, message, a, b, c, d);
}

void ClientGameWindows::SendMsgToAll(int message) {
    // The ids are copied before a message goes out, because a window may open or close others
    // while handling one, which would upset a walk over the draw list itself. The buffer starts
    // with one place per drawn window and is then cut to the number written: ten windows with
    // seven ids leave seven entries.
    std::vector<int32_t> ids(m_mgr.m_drawList.size());
    ids.resize(size_t(m_mgr.GetWindowIds(ids.data())));
    // SendWindowMsg looks the id up again, so a window closed by an earlier message is passed
    // over.
    for (int32_t id : ids) SendWindowMsg(id, message, 0, 0, 0, 0);
}

void ClientGameWindows::RemoveWallpaper() { m_mgr.ReleaseWallpaper(); }
void ClientGameWindows::CloseAllButPersistent() { m_mgr.DestroyWindowsKeepChat(); }
void ClientGameWindows::ClearSnapList() { g_snapMgr.Clear(); }
void ClientGameWindows::RedrawAllWindows() { m_mgr.RedrawAllWindows(); }
void ClientGameWindows::ShowChatWindow() { m_mgr.DispatchUiMessage(ui_msg::kShowChat, 0, 0); }

void ClientGameWindows::SetChatWindowShown(bool shown) {
    // Hiding ends here and does not open a window that is missing.
    if (!shown) return m_mgr.HideChatWindow();
    // A replay enters its map with no chat window made yet (the window
    // manager opens none while one plays): one recorded with it shown opens it.
    UIWindow* chat = m_mgr.FindWindowById(window_ids::kChatWnd);
    if (!chat) chat = m_mgr.OpenWindowById(window_ids::kChatWnd);
    // The window is looked at again because opening it can fail too.
    if (chat) chat->SetShow(true);
}

void ClientGameWindows::AddChatLine(const std::string& text, uint32_t colour) {
    // The message carries a pointer into the caller's string, so a receiver that keeps the line
    // has to copy it.
    m_mgr.DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(text.c_str()), intptr_t(colour));
}

void ClientGameWindows::ShowPlayTimeNotice(const std::string& hourLine, const std::string& warningLine) {
    constexpr uint32_t kNoticeColour = 0x62B0FF;
    AddChatLine(hourLine, kNoticeColour);
    AddChatLine(warningLine, kNoticeColour);
}

// --- The client ---
int ClientGameClient::ServiceType() { return g_serviceType; }
// The "::" reaches the free function; without it the method would call itself.
std::string ClientGameClient::MsgStr(int id) { return ::MsgStr(id); }

// --- requests, scheduler and camera ---
std::optional<uint32_t> ClientGameClient::ReadProgramNumber(const std::string& subKey, const std::string& name) {
    // The sub-key is joined to the product's own key with one backslash, so it must be passed
    // without a leading one. WriteProgramNumber builds its path the same way, which lets the two
    // find the same value.
    return platform::ProcessSettings().GetNumber(std::string(kDefaultProductRegKey) + "\\" + subKey, name);
}

void ClientGameClient::WriteProgramNumber(const std::string& subKey, const std::string& name, uint32_t value) {
    platform::SettingsStore& store = platform::ProcessSettings();
    store.SetNumber(std::string(kDefaultProductRegKey) + "\\" + subKey, name, value);
    store.Save();  // a failure to save is ignored
}

// The caller reads and sets the sound manager's own field through this pointer. It is null without
// a sound manager and must not be used after the manager is gone.
int32_t* ClientGameClient::MusicSwitch() { return g_soundMgr ? &g_soundMgr->m_musicOn : nullptr; }
int32_t* ClientGameClient::SoundEffectSwitch() { return g_soundMgr ? &g_soundMgr->m_effectsOn : nullptr; }

void ClientGameClient::SetFog(const std::optional<game::FogSetting>& fog) {
    // Without a setting the four globals keep their last values, and just the renderer's fog is
    // turned off.
    if (fog) {
        g_fogStart = fog->nearFraction;
        g_fogEnd = fog->farFraction;
        g_fogColor = fog->colour;
        g_fogDensity = fog->density;
    }
    // This comes after the globals, so that fog is not switched on while they still hold the
    // values of the previous setting.
    if (g_renderer) g_renderer->SetFog(fog ? 1 : 0);
}

std::optional<std::pair<int, int>> ClientGameWindows::WindowSize(int id) {
    const UIWindow* window = m_mgr.FindWindowById(id);
    // No value means that the window is not open, which differs from an open window of size 0 by
    // 0.
    if (!window) return std::nullopt;
    return std::pair<int, int>(window->m_w, window->m_h);
}

void ClientGameWindows::MoveWindow(int id, int x, int y) {
    if (UIWindow* window = m_mgr.FindWindowById(id)) window->Move(x, y);
}

std::pair<int, int> ClientGameWindows::ScreenSize() {
    // Without a renderer the size is 0 by 0, so a caller that divides by it has to check first.
    return g_renderer ? std::pair<int, int>(g_renderer->m_width, g_renderer->m_height) : std::pair<int, int>(0, 0);
}
// --- end of requests, scheduler and camera ---

void ClientGameClient::StoreInstallPath() {
    platform::ProcessSettings().SetString(kDefaultProductRegKey, "QVNPATH", g_startFolder);
}

void ClientGameClient::StopAllSamples() {
    if (g_soundMgr) g_soundMgr->StopAllSamples();
}

void ClientGameClient::PlayMapMusic(const std::string& instanceName) {
    // Unlike RestartMusicIfDone, this does not wait for the current stream to end.
    if (g_soundMgr) g_soundMgr->PlayStream(g_session.GetMapBgmName(instanceName).c_str(), 0);
}

void ClientGameClient::UnloadMapResources() {
    if (CResMgr* res = GetResMgr()) {
        // The map's own file types are unloaded by extension first. What they alone were using can
        // then be found unused by the purge that follows.
        for (const char* ext : {"rsm", "rsw", "gat"}) res->UnloadByExt(ext);
        res->PurgeUnused();
    }
    // Textures are purged after the resources, so those given up by the unloaded ones can go in
    // the same pass.
    if (g_texMgr) g_texMgr->PurgeUnused();
    if (g_renderer) {
        // The render list is emptied before the sprite textures are released, so that no queued
        // primitive is left pointing at a released texture.
        g_renderer->ClearRenderList();
        g_renderer->ReleaseSpriteTextures();
    }
}

void ClientGameClient::ClearEffects() {
    if (CEffectMgr* effects = CEffectMgr::GetInstance()) effects->ClearEffects();
}

void ClientGameClient::ForgetWeatherEffect() { g_weatherMgr.ForgetEffect(); }
void ClientGameClient::ApplyMapWeather(const std::string& worldName) { g_weatherMgr.OnMapEnter(worldName); }
bool ClientGameClient::IsWeatherEffectOn() { return g_session.m_isEffectOn != 0; }
// The kind is cut to one byte, so values from 0 to 255 pass unchanged and 256 would become 0.
void ClientGameClient::StartSky(int kind) { g_weatherMgr.StartSky(uint8_t(kind)); }
void ClientGameClient::SetReducedEffects(bool on) { g_reducedEffects = on ? 1 : 0; }
void ClientGameClient::StartSnow() { g_weatherMgr.StartSnow(); }
void ClientGameClient::StopSnow() { g_weatherMgr.StopSnow(); }
void ClientGameClient::StartFireworks() { g_weatherMgr.StartFireworks(); }
void ClientGameClient::ChangeMode(int mode, const std::string& worldName) { g_modeMgr.ChangeMode(mode, worldName.c_str()); }
// This stores the state and does not itself change the mode; ChangeMode is a separate call.
void ClientGameClient::SetLoginStartState(int state) { g_loginStartSubMode = state; }
