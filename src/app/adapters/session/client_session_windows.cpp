/*
 * Turns the session's changes into window messages, redraws and entries in the active status list.
 * Windows are found by id at each call, and a request for one that is not open is dropped, so the
 * session need not track what is open. Status icons live in the static objects' list rather than
 * in a window, and gauges outside the windows go through the running game mode.
 */
#include "app/adapters/session/client_session_windows.h"
#include "game/running_game_mode.h"

#include <algorithm>

#include "actors/launched_effect.h"
#include "actors/player.h"
#include "app/static_objects.h"
#include "game/game_mode.h"
#include "shell/mode_mgr.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_window.h"
#include "windows/hud/basic_info_wnd.h"
#include "world/world.h"

namespace {
// Sent to the trade window by RefreshExchangeWindow, with no values attached.
constexpr int kMsgItemsChanged = 23;
constexpr int kAmmoStatus = 695;
constexpr int kEffectMsgValue = 44;
} // namespace

void ClientSessionWindows::SendUiMessage(int message, intptr_t a, intptr_t b, intptr_t c) {
    m_mgr.DispatchUiMessage(message, a, b, c);
}

void ClientSessionWindows::SendWindowMessage(int windowId, int message, intptr_t a, intptr_t b) {
    if (UIWindow* window = m_mgr.FindWindowById(windowId)) window->SendMsg(nullptr, message, a, b);
}

void ClientSessionWindows::InvalidateWindow(int windowId) {
    if (UIWindow* window = m_mgr.FindWindowById(windowId)) window->InvalidateAll();
}

void ClientSessionWindows::RedrawPlayerInfoWnds() { m_mgr.RedrawAllWindowsOnce(); }

void ClientSessionWindows::RefreshItemWindows() { m_mgr.RefreshItemWindows(); }

void ClientSessionWindows::SetChatMsg(const char* text) { m_mgr.SetChatMsg(text); }

bool ClientSessionWindows::IsGameMode() { return g_modeMgr.GetGameMode() != nullptr; }

// The account id is ignored: whichever account is named, the same window and the same player
// gauges are refreshed.
void ClientSessionWindows::RefreshGameHpDisplay(int32_t) {
    InvalidateWindow(window_ids::kBasicInfoWnd);  // its HP and SP gauges
    if (auto* game = RunningGameMode()) game->RefreshPlayerGauges();
}

void ClientSessionWindows::ApplyBasicInfoLayout() {
    // The window's present height is passed back in, so the layout is redone without changing its
    // size; the cast is needed because ApplyLayout and m_h are used on this window's own type.
    if (auto* window = dynamic_cast<UIBasicInfoWnd*>(m_mgr.FindWindowById(window_ids::kBasicInfoWnd)))
        window->ApplyLayout(window->m_h);
}

bool ClientSessionWindows::HasStatusIcon(int statusId) {
    CStaticObjects* statics = CStaticObjects::Instance();
    // Without the static objects there is no list, which reads as the status not being active.
    if (!statics) return false;
    const std::vector<ActiveStatus>& records = statics->ActiveStatuses().Records();
    return std::any_of(records.begin(), records.end(), [statusId](const ActiveStatus& r) { return r.id == statusId; });
}

void ClientSessionWindows::ShowAmmoState(bool shown) {
    if (CStaticObjects* statics = CStaticObjects::Instance()) {
        CActiveStatusList& statuses = statics->ActiveStatuses();
        // Hiding removes every record of the status. Showing first checks for one, so two calls
        // with true in a row leave a single icon.
        if (!shown) statuses.RemoveAll(kAmmoStatus);
        else if (!HasStatusIcon(kAmmoStatus)) statuses.Add({kAmmoStatus, 0});
    }
    auto* game = RunningGameMode();
    // Each link may be missing, from the game mode through its world to the player; any gap ends
    // in null and no message is sent.
    CPlayer* player = game && game->World() ? game->World()->m_player : nullptr;
    CLaunchedEffect* kept = player ? player->m_cursorEffect : nullptr;
    // The remembered effect is used only while the player still lists it among its effect objects,
    // since the pointer alone does not show that the effect still exists. The value sent is 1
    // whether the ammunition is shown or hidden.
    if (kept && player->HasEffectObject(kept)) kept->SendEffectMsg(player, kEffectMsgValue, 1);
}

void ClientSessionWindows::RefreshExchangeWindow() { SendWindowMessage(window_ids::kTradeWnd, kMsgItemsChanged, 0, 0); }
