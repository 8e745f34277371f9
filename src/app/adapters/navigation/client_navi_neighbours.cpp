/*
 * Answers the route finder out of whatever the client is running at the moment of the call. The
 * class keeps no state: each method looks up the game mode, the world, a manager or the navigation
 * window afresh, so nothing goes stale between calls. Where the looked-up holder can be absent,
 * the method returns false, null or the plain input, or does nothing, which lets the route finder
 * ask outside a running game. The window methods all reach one window by its id through the window
 * manager.
 */
#include "app/adapters/navigation/client_navi_neighbours.h"

#include "files/file.h"
#include "files/formats/act_res.h"
#include "files/formats/gat_res.h"
#include "files/formats/spr_res.h"
#include "files/res_mgr.h"
#include "game/game_mode.h"
#include "game/running_game_mode.h"
#include "navigation/navigation_wnd.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "render/tex_mgr.h"
#include "replay/replay_recorder.h"
#include "render/texture.h"
#include "session/session.h"
#include "text/msg_str.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_window.h"
#include "world/ground/ground_mesh.h"
#include "world/world.h"

namespace {

// The message number that carries a child's command to a window; the child's id travels as the
// message's first value.
constexpr int kUiChildCommand = 6;

// Null stands both for no running game mode and for a mode without a world, so callers need to
// test only one pointer.
CWorld* RunningWorld() {
    CGameMode* game = RunningGameMode();
    return game ? game->World() : nullptr;
}

}  // namespace

// Without a resource manager the name comes back unchanged, so the caller still has a usable name.
std::string ClientNaviNeighbours::ResolveMapName(const std::string& name) {
    CResMgr* res = GetResMgr();
    return res ? res->ResolveMapName(name) : name;
}

// On false neither x nor y has been written; the caller must not read them as a position.
bool ClientNaviNeighbours::GetPlayerCell(int32_t& x, int32_t& y) {
    CGameMode* game = RunningGameMode();
    if (!game) return false;
    game->GetPlayerCell(x, y);
    return true;
}

// The world's own grid is handed on without a copy and without ownership, unlike the grid from
// LoadAttr, which belongs to the caller.
const C3dAttr* ClientNaviNeighbours::WorldAttr() {
    CWorld* world = RunningWorld();
    return world ? world->m_attr : nullptr;
}

bool ClientNaviNeighbours::HasWorldGround() {
    CWorld* world = RunningWorld();
    return world && world->m_ground;
}

// A missing file is no goal grid (and no error box).
std::unique_ptr<C3dAttr> ClientNaviNeighbours::LoadAttr(const std::string& fileName) {
    CFile file;
    if (!file.Open(fileName)) return nullptr;
    auto attr = std::make_unique<C3dAttr>();
    // A grid that cannot be read is dropped here with its unique_ptr, so the caller gets either a
    // fully read grid or null. The bytes come from the local file object, which goes away when the
    // method returns.
    if (!attr->ReadFrom(file.GetData(), file.GetSize())) return nullptr;
    return attr;
}

std::string ClientNaviNeighbours::Msg(int id) {
    const char* text = MsgStr(id);
    // A std::string must not be built from a null pointer, so an absent message becomes an empty
    // text.
    return text ? text : "";
}

void ClientNaviNeighbours::AddChatLine(const std::string& text, uint32_t colour) {
    if (CGameMode* game = RunningGameMode()) game->ShowChatLine(text, colour);
}

void ClientNaviNeighbours::ErrorBox(const std::string& text, const std::string& title, int width, int height) {
    g_windowMgr.ErrorMsg(text.c_str(), 0, 0, 0, 0, title.c_str(), width, height);
}

bool ClientNaviNeighbours::NaviWindowExists() { return g_windowMgr.FindWindowById(window_ids::kNavigationWnd) != nullptr; }

// A window not built yet is named in the log by the manager.
void ClientNaviNeighbours::OpenNaviWindow() { g_windowMgr.OpenWindowById(window_ids::kNavigationWnd); }

void ClientNaviNeighbours::RefreshNaviWindow() {
    // UpdateAll is called on the navigation window's own type, hence the cast; casting the null of
    // a closed window gives null again, so both cases end here.
    if (auto* window = dynamic_cast<UINavigationWnd*>(g_windowMgr.FindWindowById(window_ids::kNavigationWnd)))
        window->UpdateAll();
}

void ClientNaviNeighbours::InvalidateNaviWindow() {
    // Marks the open window for redrawing without the UpdateAll that RefreshNaviWindow runs; the
    // base window type is enough for that.
    if (UIWindow* window = g_windowMgr.FindWindowById(window_ids::kNavigationWnd)) window->Invalidate();
}

void ClientNaviNeighbours::SendNaviWindowCommand(int childId) {
    if (UIWindow* window = g_windowMgr.FindWindowById(window_ids::kNavigationWnd))
        window->SendMsg(nullptr, kUiChildCommand, childId, 0, 0);
}

void ClientNaviNeighbours::CloseNaviWindow() { g_windowMgr.CloseWindowById(window_ids::kNavigationWnd); }

bool ClientNaviNeighbours::IsReplayRecording() {
    return shell::Need<IReplayRecorder>().GetState() == int(CReplayState::kRecording);
}

void ClientNaviNeighbours::WriteReplayRecord(const uint8_t* bytes, size_t size) {
    // A record of 65535 bytes is still written, one of 65536 is dropped without a log line. The
    // limit also keeps the conversion to int below in range.
    if (size > 0xFFFF) return;
    shell::Need<IReplayRecorder>().WritePacket(int(size), bytes, IReplayRecorder::kImmediateRecord, 0);
}

void ClientNaviNeighbours::DrawCellOverlay(const C3dMatrix& view, int32_t x, int32_t y, uint32_t argb,
                                           const std::string& texture) {
    CWorld* world = RunningWorld();
    // The overlay needs the ground to draw on and the texture manager for its picture; with either
    // absent, the cell is skipped for this call.
    if (!world || !world->m_ground || !g_texMgr) return;
    // The corners of the unit square, with the first value changing fastest: (0,0), (1,0), (0,1),
    // (1,1). Their order must match what the ground's DrawCellOverlay takes.
    static constexpr float kCorners[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    world->m_ground->DrawCellOverlay(view, x, y, argb, g_texMgr->GetTexture(texture.c_str(), false), kCorners);
}

CTexture* ClientNaviNeighbours::LoadPicture(const std::string& name) {
    if (!g_texMgr) return nullptr;
    CTexture* texture = g_texMgr->GetTexture(name.c_str(), false);
    // The manager's shared default texture is turned into null, so the caller can tell that it has
    // no picture of its own. DrawCellOverlay makes no such test and passes on whatever texture it
    // gets.
    return texture == &g_defaultTexture ? nullptr : texture;
}

bool ClientNaviNeighbours::ResourceExists(const std::string& name) {
    CResMgr* res = GetResMgr();
    return res && res->Exists(name.c_str());
}

CSprRes* ClientNaviNeighbours::GetSprite(const std::string& name) {
    CResMgr* res = GetResMgr();
    // A resource of another type under this name also gives null, because the cast checks the real
    // type.
    return res ? dynamic_cast<CSprRes*>(res->Get(name.c_str())) : nullptr;
}

CActRes* ClientNaviNeighbours::GetAction(const std::string& name) {
    CResMgr* res = GetResMgr();
    return res ? dynamic_cast<CActRes*>(res->Get(name.c_str())) : nullptr;
}

std::string ClientNaviNeighbours::JobName(int32_t job) { return g_session.GetJobName(job); }

uint32_t ClientNaviNeighbours::NowMs() { return platform::SystemClock().NowMs(); }

void ClientNaviNeighbours::Log(const std::string& line) { platform::LogLine("quorvane: " + line); }
