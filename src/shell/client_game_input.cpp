/*
 * Gives the game's input code its view of the client: mouse, modifier keys, windows, picking, path
 * finding, map rules and options. Mouse, keys, renderer, session and static objects are globals
 * read afresh on each call, while windows and picking go through the held m_mgr and m_pickTree. No
 * result is cached here, so two calls can differ once the state behind them has changed.
 */
#include "shell/client_game_input.h"

#include "platform/window/window.h"
#include "render/intersect.h"
#include "render/renderer.h"
#include "replay/replay_mgr_placeholder.h"
#include "session/session.h"
#include "shell/mouse.h"
#include "shell/static_objects.h"
#include "text/key_state.h"
#include "ui/manager/ui_window_mgr.h"
#include "world/camera/view.h"
#include "world/path/path_finder.h"
#include "world/pick/actor_pick_node.h"
#include "world/world.h"

// The desktop's button swap makes the right button the primary one.
game::MouseInput ClientGameInput::ReadMouse() {
    // The poll comes before the getters, so position, wheel and buttons all describe the same
    // reading.
    g_mouse.ReadState();
    const bool swapped = g_mouse.IsSwapped() != 0;
    game::MouseInput mouse;
    mouse.x = g_mouse.GetXPos();
    mouse.y = g_mouse.GetYPos();
    mouse.wheel = g_mouse.GetWheel();
    mouse.primary = swapped ? g_mouse.GetRBtn() : g_mouse.GetLBtn();
    mouse.secondary = swapped ? g_mouse.GetLBtn() : g_mouse.GetRBtn();
    return mouse;
}

game::ModifierKeys ClientGameInput::ReadModifiers() {
    const uint16_t held = text::KeyState::Modifiers();
    // The braces fill ModifierKeys by position as shift, ctrl, alt; reordering its fields would
    // silently swap the keys.
    return {(held & platform::kModShift) != 0, (held & platform::kModCtrl) != 0, (held & platform::kModAlt) != 0};
}

int ClientGameInput::HandleWindowMouse() { return m_mgr.HandleMouseInput(); }
void ClientGameInput::UpdateAllWindows() { m_mgr.UpdateAllWindows(); }

std::optional<PICK_RECORD> ClientGameInput::PickAt(int x, int y) {
    const PICK_RECORD* record = m_pickTree.Pick(float(x), float(y));
    // A miss becomes nullopt; a hit is copied, so the caller holds no pointer into the pick tree.
    if (!record) return std::nullopt;
    return *record;
}

// The camera matrix's rows are the screen's right, down and forward axes.
bool ClientGameInput::PointerRay(const CView& view, int x, int y, C3dRay& ray) {
    // Without a renderer the ray is left untouched, so callers must test the result first.
    if (!g_renderer) return false;
    g_renderer->ScreenToRay(float(x), float(y), view.m_eye, view.m_invView, &ray);
    return true;
}

// Before the static objects exist there is no grid and so no path.
CPathFinder& ClientGameInput::PathFinder() {
    // The answer switches from the fallback to the real path finder once the static objects exist,
    // so fetch it anew instead of keeping the reference.
    if (CStaticObjects* statics = CStaticObjects::Instance()) return statics->PathFinder();
    static CPathFinder withoutGrid;
    return withoutGrid;
}

game::MapRules ClientGameInput::CurrentMapRules() {
    game::MapRules rules;
    rules.battleground = g_session.IsBattlegroundMap();
    rules.freeForAll = g_session.IsPvpMap();
    return rules;
}

game::InputOptions ClientGameInput::Options() {
    game::InputOptions options;
    options.stateIconTooltip = g_session.m_isStateInfo != 0;
    return options;
}

bool ClientGameInput::IsReplayPlaying() { return CReplayMgr::Instance().IsPlaying(); }

int ClientGameInput::ActorTeam(int32_t) { return g_session.m_team; }
