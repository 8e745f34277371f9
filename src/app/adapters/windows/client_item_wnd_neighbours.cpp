/*
 * Connects the inventory window to the running game mode for drags, stack moves and packets, and
 * to the window manager for questions. Each call looks the game mode up again, so the object holds
 * no state and can be used across mode changes.
 */
#include "app/adapters/windows/client_item_wnd_neighbours.h"
#include "game/running_game_mode.h"

#include <vector>

#include "game/game_mode.h"
#include "platform/window/window.h"
#include "shell/mode_mgr.h"
#include "text/key_state.h"
#include "ui/manager/ui_window_mgr.h"

namespace {

constexpr int kFromInventory = 1;
constexpr int kYesNoBox = 2;
constexpr char kMessageCaption[] = "\xB8\xDE\xBD\xC3\xC1\xF6";  // "message" in the Korean tables

} // namespace

bool ClientItemWndNeighbours::ReadDrag(const DRAG_INFO* drag, InventoryDrag* fields) {
    CGameMode* game = RunningGameMode();
    // A null record means the drag now held by the game mode; a record passed in is read even when
    // no game mode runs.
    if (!drag) drag = game ? &game->m_dragInfo : nullptr;
    // Source kind 0 counts as no drag, and the output then stays unwritten.
    if (!drag || drag->sourceKind == 0) return false;
    *fields = {drag->sourceKind, drag->itemIndex, drag->count, drag->extra, drag->itemIdText};
    return true;
}

void ClientItemWndNeighbours::StartItemDrag(const ITEM_INFO& item, int count) {
    if (CGameMode* game = RunningGameMode()) game->SetDragItem(kFromInventory, item, count, -1);
}

bool ClientItemWndNeighbours::RefuseDrag() {
    CGameMode* game = RunningGameMode();
    // Without a game mode the answer is true; otherwise the game mode's cancel decides it.
    return !game || game->CancelDragIfItem();
}

bool ClientItemWndNeighbours::TakeItemMoveReady() {
    CGameMode* game = RunningGameMode();
    // Reading the flag uses it up: once it is set, the first call returns true and clears it, and
    // a second call returns false until it is set again.
    if (!game || !game->m_itemMoveReady) return false;
    game->m_itemMoveReady = 0;
    return true;
}

bool ClientItemWndNeighbours::IsAltHeld() { return (text::KeyState::Modifiers() & platform::kModAlt) != 0; }

int ClientItemWndNeighbours::Ask(const char* text) {
    // The box's raw answer code is returned, not a yes/no bool, so the caller has to compare it.
    return g_windowMgr.ErrorMsg(text, kYesNoBox, 0, 0, 0, kMessageCaption, 280, 120);
}

void ClientItemWndNeighbours::SendPacket(const uint8_t* bytes, int length) {
    CGameMode* game = RunningGameMode();
    if (!game || length < 2) return;
    std::vector<uint8_t> packet(bytes, bytes + length);
    game->SendPacket(packet.data(), length);
}
