/*
 * Supplies the game mode's input pass with the mouse, the modifier keys, the thing under the
 * pointer, the pointer's ray and the rules of the current map. ReadMouse fetches fresh device
 * state, while the other queries look at the pick tree, session, world and renderer as they stand
 * at the call. Results are mostly returned as copies, so the caller can work on them without
 * holding on to the client's objects. Window handling is passed straight to the window manager.
 */
#include "app/adapters/game/client_game_input.h"
#include "game/running_game_mode.h"

#include "actors/player.h"
#include "data/tables/map_property_mgr.h"
#include "game/game_mode.h"
#include "platform/window/window.h"
#include "shell/math/intersect.h"
#include "render/renderer.h"
#include "replay/replay_recorder.h"
#include "session/session.h"
#include "shell/mode_mgr.h"
#include "shell/mouse.h"
#include "shell/sound/sound_mgr.h"
#include "app/static_objects.h"
#include "text/key_state.h"
#include "ui/manager/ui_window_mgr.h"
#include "world/camera/view.h"
#include "world/path/path_finder.h"
#include "world/pick/actor_pick_node.h"
#include "world/world.h"

// The desktop's button swap makes the right button the primary one.
game::MouseInput ClientGameInput::ReadMouse() {
    // The getters below report the state fetched here, so this call has to come first.
    g_mouse.ReadState();
    const bool swapped = g_mouse.IsSwapped() != 0;
    game::MouseInput mouse;
    mouse.x = g_mouse.GetXPos();
    mouse.y = g_mouse.GetYPos();
    mouse.wheel = g_mouse.GetWheel();
    // With the swap on, the right button's state lands in primary and the left button's in
    // secondary, so the game code need not know about the swap.
    mouse.primary = swapped ? g_mouse.GetRBtn() : g_mouse.GetLBtn();
    mouse.secondary = swapped ? g_mouse.GetLBtn() : g_mouse.GetRBtn();
    return mouse;
}

game::ModifierKeys ClientGameInput::ReadModifiers() {
    // The modifiers are read once, so the three flags describe the same moment.
    const uint16_t held = text::KeyState::Modifiers();
    return {(held & platform::kModShift) != 0, (held & platform::kModCtrl) != 0, (held & platform::kModAlt) != 0};
}

int ClientGameInput::HandleWindowMouse() { return m_mgr.HandleMouseInput(); }
void ClientGameInput::UpdateAllWindows() { m_mgr.UpdateAllWindows(); }

std::optional<PICK_RECORD> ClientGameInput::PickAt(int x, int y) {
    const PICK_RECORD* record = m_pickTree.Pick(float(x), float(y));
    if (!record) return std::nullopt;
    // The record is copied out of the tree, so the caller's result does not depend on how long the
    // tree keeps its own.
    return *record;
}

// The camera matrix's rows are the screen's right, down and forward axes.
bool ClientGameInput::PointerRay(const CView& view, int x, int y, C3dRay& ray) {
    // On false the ray is not written, so the caller must not use it.
    if (!g_renderer) return false;
    g_renderer->ScreenToRay(float(x), float(y), view.m_eye, view.m_invView, &ray);
    return true;
}

// Before the static objects exist there is no grid and so no path.
CPathFinder& ClientGameInput::PathFinder() {
    if (CStaticObjects* statics = CStaticObjects::Instance()) return statics->PathFinder();
    // Being static, the fallback outlives the call and its reference stays valid; calls made
    // without static objects share it.
    static CPathFinder withoutGrid;
    return withoutGrid;
}

namespace {

constexpr int32_t kPartyWarProperty = 7, kGuildWarProperty = 8, kPlayerKillProperty = 16;

bool MapProperty(int32_t key) {
    const CMapPropertyMgr* properties = CMapPropertyMgr::GetInstance();
    // The lookup goes by the current map type as well as the key. A value other than 0 counts as
    // set, and a missing table counts as not set.
    return properties && properties->GetProperty(g_session.m_mapType, key) != 0;
}

} // namespace

game::MapRules ClientGameInput::CurrentMapRules() {
    game::MapRules rules;
    rules.battleground = g_session.IsBattlegroundMap();
    rules.freeForAll = g_session.IsPvpMap();
    rules.property7 = MapProperty(kPartyWarProperty);
    rules.property8 = MapProperty(kGuildWarProperty);
    rules.property16 = MapProperty(kPlayerKillProperty);
    return rules;
}

game::InputOptions ClientGameInput::Options() {
    game::InputOptions options;
    // The remaining options keep the values InputOptions starts with.
    options.stateIconTooltip = g_session.m_isStateInfo != 0;
    return options;
}

void ClientGameInput::TurnSoundListener(float longitude) {
    if (g_soundMgr) g_soundMgr->SetListenerAngle(longitude);
}

// The character forgets its destination whenever it stops walking.
game::PlayerWalkState ClientGameInput::PlayerWalk() {
    game::PlayerWalkState walk;
    const auto* game = RunningGameMode();
    const CPlayer* player = game && game->World() ? game->World()->m_player : nullptr;
    // A negative m_destX stands for no destination. Cell 0 is a real one, so the test is for 0 or
    // more; without a destination or a player the state goes back as it was constructed.
    if (player && player->m_destX >= 0) {
        walk.hasDestination = true;
        walk.destX = player->m_destX;
        walk.destY = player->m_destY;
    }
    return walk;
}

bool ClientGameInput::IsReplayPlaying() { return CReplayMgr::Instance().IsPlaying(); }

// The team byte the zone server gave the actor; the user's own is the
// session's.
int ClientGameInput::ActorTeam(int32_t id) {
    // The user's own id is answered from the session and needs no actor to exist.
    if (id == g_session.m_aid) return g_session.m_team;
    const auto* game = RunningGameMode();
    // The cast turns both an unknown id and an actor of another class into null, which then gives
    // team 0.
    const auto* actor = game ? dynamic_cast<const CGameActor*>(game->FindPacketActor(uint32_t(id), true)) : nullptr;
    return actor ? actor->m_team : 0;
}

void ClientGameInput::SetWhisperName(const std::string& name) { m_mgr.SetWhisperName(name.c_str()); }
