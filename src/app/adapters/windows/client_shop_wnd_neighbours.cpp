/*
 * Serves the NPC shop's windows from three places: the running game mode for drags and chat lines,
 * the window manager for boxes and the whole-stack flag, and the client's globals for service type
 * and account kind. ReadDrag turns the flat drag record into an item the shop can handle;
 * StartItemDrag goes the other way, from an item to a drag.
 */
#include "app/adapters/windows/client_shop_wnd_neighbours.h"
#include "game/running_game_mode.h"

#include "app/clientinfo/client_info.h"
#include "game/game_mode.h"
#include "session/session.h"
#include "shell/mode_mgr.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"

namespace {

constexpr int kAmountMode = 13;
// "메시지" in the client's code page: the caption of the game's boxes.
const char kCaption[] = "\xb8\xde\xbd\xc3\xc1\xf6";
constexpr int kBoxWidth = 280, kBoxHeight = 120, kOkKind = 0, kOkCancelKind = 2;

} // namespace

bool ClientShopWndNeighbours::ReadDrag(const DRAG_INFO* record, ShopDrag* drag) {
    // A null record stands for the game mode's current one, so this fails only if that is missing
    // too or there is no output.
    if (!record) record = DragRecord();
    if (!record || !drag) return false;
    const DRAG_INFO& d = *record;
    // The source kind is passed on unchecked: a record with kind 0 still returns true, so the
    // caller has to test it.
    drag->sourceKind = d.sourceKind;
    drag->amount = d.count;
    ITEM_INFO& item = drag->item;
    // The item is reset first because the record fills only some of its fields; the others would
    // otherwise keep values from an earlier drag.
    item = ITEM_INFO{};
    item.m_itemIndex = d.itemIndex;
    item.m_itemName = d.itemIdText;
    item.m_type = d.itemType;
    item.m_price = d.price;
    item.m_price2 = d.price2;
    item.m_isIdentified = uint8_t(d.identified);
    item.m_refiningLevel = d.refineLevel;
    for (int i = 0; i < 4; ++i) item.m_slot[i] = d.cards[i];
    // The count lands in two places: dragging 30 pieces gives an amount of 30 and an item count of
    // 30.
    item.m_num = d.count;
    return true;
}

const DRAG_INFO* ClientShopWndNeighbours::DragRecord() {
    CGameMode* game = RunningGameMode();
    // The record belongs to the game mode, so the pointer is good only while that mode lives.
    return game ? &game->m_dragInfo : nullptr;
}

void ClientShopWndNeighbours::StartItemDrag(int sourceKind, const ITEM_INFO& item, int32_t amount) {
    if (CGameMode* game = RunningGameMode()) game->SetDragItem(sourceKind, item, amount, -1);
}

void ClientShopWndNeighbours::AskAmount(int mode) {
    g_windowMgr.SetWindowVisible(window_ids::kItemCountWnd, 1);
    // The mode is sent after the box is shown, and skipped if no box is found.
    if (UIWindow* box = g_windowMgr.FindWindowById(window_ids::kItemCountWnd)) box->SendMsg(nullptr, kAmountMode, mode);
}

void ClientShopWndNeighbours::ChatLine(const std::string& text, uint32_t colour) {
    if (CGameMode* game = RunningGameMode()) game->ShowChatLine(text, colour);
}

void ClientShopWndNeighbours::OkBox(const std::string& text) {
    g_windowMgr.ErrorMsg(text.c_str(), kOkKind, 0, 0, 0, kCaption, kBoxWidth, kBoxHeight);
}

bool ClientShopWndNeighbours::ConfirmBox(const std::string& text) {
    const int answer = g_windowMgr.ErrorMsg(text.c_str(), kOkCancelKind, 1, 0, 0, kCaption, kBoxWidth, kBoxHeight);
    // Any answer other than yes counts as a refusal.
    return answer == UIWindowMgr::kAnswerYes;
}

int ClientShopWndNeighbours::ServiceType() { return g_serviceType; }

// The log-in's account kind: 1 for the partner portal's accounts.
int ClientShopWndNeighbours::AccountKind() { return g_session.m_portalUser; }

// The flag lives in the window manager, so it is shared by all objects of this class and outlasts
// them.
bool ClientShopWndNeighbours::WholeStack() { return g_windowMgr.m_shopWholeStack != 0; }
void ClientShopWndNeighbours::SetWholeStack(bool on) { g_windowMgr.m_shopWholeStack = on ? 1 : 0; }
