// The world input pass, run twice per frame: the windows take the mouse
// first; what they leave turns the camera, labels and names what lies under
// the pointer, and walks, attacks or commands the companions.
#include "actors/player.h"
#include "game/game_mode.h"
#include "game/mode_messages.h"
#include "ui/manager/window_id.h"
#include "world/world.h"

// Runs one input pass in a fixed order: devices, windows, camera and wheel, release, pick, click,
// then cursor. The result r of the windows' step goes through the later steps, and a non-zero
// value keeps the world from acting on the mouse. Globals here carry state to code outside the
// pass.
uint8_t g_pickShiftHeld = 0;
int32_t g_swallowWheelStep = 0;

namespace {

// Windows that keep clicks off the world.
constexpr int kClickBlockingWnds[] = {window_ids::kTradeWnd, window_ids::kStorageWnd, window_ids::kMailListWnd,
                                      window_ids::kMailViewWnd, window_ids::kAuctionWnd};
constexpr uint32_t kMapLeaveForgetMs = 5000;
constexpr int kCursorPlain = 0, kCursorAiming = 10;

} // namespace

void CGameMode::ProcessInput() {
    m_mouse = m_input.ReadMouse();
    m_keys = m_input.ReadModifiers();
    int r = m_input.HandleWindowMouse();
    m_input.UpdateAllWindows();
    UpdateBalloons();
    UpdateHelpBalloon();

    DragCamera();
    if (ProcessMouseWheel({m_mouse.wheel, m_keys.shift, m_keys.ctrl, r != 0})) g_swallowWheelStep = 1;
    ProcessPeriodicRequests();
    // The wheel step above still counts a click-through window as covering the world; from here on
    // it no longer does.
    if (r == 2) r = 0;
    if (m_skillUseMode != 0) {
        if (!g_swallowWheelStep && m_mouse.wheel > 0) SendMsg(kMsgAimLevelUp, 1);
        if (!g_swallowWheelStep && m_mouse.wheel < 0) SendMsg(kMsgAimLevelDown, 1);
        g_swallowWheelStep = 0;
    }

    if (m_mouse.primary == game::kButtonReleased) {
        if (m_world && m_world->m_player) m_world->m_player->SendMsg(nullptr, kMsgButtonReleased);
        SendMsg(mode_msg::kEndDragOverWorld, m_mouse.x, m_mouse.y);
        if (m_windows.HasWindow(window_ids::kMenuWnd)) m_windows.CloseWindow(window_ids::kMenuWnd);
        m_buttonReleased = 1;
    }

    // Must be set before PickAt, so that a pick rule reading it sees this pass's Shift.
    g_pickShiftHeld = m_keys.shift ? 1 : 0;
    const std::optional<PICK_RECORD> picked = m_input.PickAt(m_mouse.x, m_mouse.y);
    // Points into the local optional, so it is valid only until this pass ends.
    const PICK_RECORD* pick = picked ? &*picked : nullptr;
    if (!m_windows.HasWindow(window_ids::kTradeWnd)) OpenActorMenu(pick, r);
    UpdatePointerLabel(pick, r);
    UpdateSeeThrough();

    bool blocked = false;
    for (int id : kClickBlockingWnds) blocked = blocked || m_windows.HasWindow(id);
    const bool locked = m_actionLocked && !m_input.PlayerWalk().actsWhileLocked;
    // While the player is dead, locked or blocked, the pointer can still name an actor but not act
    // on it.
    if (!m_isPlayerDead && !locked && !blocked) {
        r = ProcessGroundClick(r, pick);
        UpdateTargetMark();
    } else if (pick && r == 0) {
        ShowHoverName(pick->id);
    }

    const uint32_t now = m_clock.NowMs();
    if (m_mouse.primary == game::kButtonPressed) {
        SendMsg(mode_msg::kEndAiming);
        // Cleared after the click was handled, so the press that lifts the wait does not itself
        // walk.
        if (now - m_mapLeaveTime > kMapLeaveForgetMs) m_mapLeavePending = 0;
        // Also set after the click; set earlier, it would make the 225 ms test in
        // ProcessGroundClick fail for each press.
        m_lastClickTime = now;
    }
    if (!m_input.IsReplayPlaying() && m_input.Options().stateIconTooltip) ShowStateIconTooltip(m_mouse.x, m_mouse.y);
    if (r == 0 && m_skillUseMode != 0) SetCursorAction(kCursorAiming);
    else if (r == 0 && m_mouse.secondary != game::kButtonHeld) SetCursorAction(kCursorPlain);
    // Saved last, because the hover code compares against the previous pass to detect movement.
    m_oldMouseX = m_mouse.x;
    m_oldMouseY = m_mouse.y;
}
