/*
 * Runs an exchange between two paired windows: entries are picked from the hand-in list, gathered
 * in the exchange list, and then confirmed or refused as a whole. The entries belong to the
 * session; each window shows a copy that a refill message renews, so code that changes the
 * session's lists must refill both windows. The hand-in list starts as a plain shop list and takes
 * entries back only after the sell mode message. Confirming or refusing sends a mode message with
 * the exchange kind, closes both windows and clears the session's lists.
 */
#include "windows/items/shops/item_exchange_wnds.h"

#include <algorithm>
#include <cstring>

#include "game/mode_messages.h"
#include "replay/tagged_record.h"
#include "session/session.h"
#include "text/msg_str.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_resizer.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/controls/ui_static_text.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"

using namespace shop_wnd;

namespace {

constexpr int kExchangeTitleMsg = 1569, kHandInTitleMsg = 1568, kShopTitleMsg = 167, kWholeStackMsg = 295,
              kConfirmMsg = 1584, kEachWordMsg = 588;
constexpr char kMessageCaption[] = "\xB8\xDE\xBD\xC3\xC1\xF6";  // "message" in the Korean tables
// Ties the resizer to this window: OnCreate gives it this type, and SendMsg ignores resize
// messages that carry another.
constexpr int kShopResizeKind = 7;
constexpr int kCell = 32, kRowTop = 17;

void SendMode(int message, intptr_t a) {
    if (IWindowServices* services = GetWindowServices()) services->SendModeMsg(message, a, 0);
}

// The windows and the lists go together, so no entries of this exchange stay behind for the next.
// OnCommand calls it last, after the kind has been sent, because it closes the window whose method
// is running.
void EndExchange() {
    g_windowMgr.CloseWindowById(window_ids::kExchangeShopWnd);
    g_windowMgr.CloseWindowById(window_ids::kExchangeSellWnd);
    g_session.ClearShopLists();
}

} // namespace

// --- The exchange list (161) ---

int UIItemSellWnd2::TitleMsgId() const { return kExchangeTitleMsg; }

void UIItemSellWnd2::Refill(intptr_t kind) {
    // A kind of 0 means none was given and keeps the one already held, so a refill after a moved
    // entry does not lose the kind that OnCommand must send.
    if (kind != 0) m_exchangeKind = int(kind);
    const std::vector<ITEM_INFO> entries = SellEntries();
    m_itemList.assign(entries.begin(), entries.end());
    Invalidate();
    UpdateScrollBar();
}

void UIItemSellWnd2::OnCommand(int control) {
    if (control == kSellButton) {
        if (g_session.GetSellItemCount() == 0) return;  // the windows stay open
        const int answer = g_windowMgr.ErrorMsg(MsgStr(kConfirmMsg), 2, 1, 0, 0, kMessageCaption, 280, 120);
        // Any answer but yes counts as a refusal, and the exchange ends either way.
        SendMode(answer == UIWindowMgr::kAnswerYes ? mode_msg::kSellToBuyingStore : mode_msg::kRefuseBuyingStore, m_exchangeKind);
    } else if (control == kCancelButton) {
        SendMode(mode_msg::kRefuseBuyingStore, m_exchangeKind);
    } else {
        return;
    }
    EndExchange();
}

std::vector<uint8_t> UIItemSellWnd2::GetSnapshotData() {
    std::vector<uint8_t> list;
    // Copied to a fixed 32-bit value so that the record's size matches what Restore copies out.
    // The entries are not saved; a refill takes them from the session.
    const int32_t kind = m_exchangeKind;
    AppendTaggedRecord(list, kSnapOpen, nullptr, 0);
    AppendTaggedRecord(list, kSnapKind, &kind, sizeof kind);
    AppendTaggedRecord(list, kSnapClose, nullptr, 0);
    return list;
}

void UIItemSellWnd2::Restore(const uint8_t* data, size_t size) {
    // The whole list is read first: a cut or malformed list restores nothing.
    bool wellFormed = true;
    int32_t kind = 0;
    bool hasKind = false;
    // Records with other tags are skipped, and if the kind occurs twice the later one wins. A kind
    // record that cannot be copied spoils the whole list.
    const TaggedListResult read = ReadTaggedRecordList(data, size, kSnapOpen, [&](const TaggedRecord& record) {
        if (record.header.tag != kSnapKind) return;
        if (record.CopyTo(&kind, sizeof kind)) hasKind = true;
        else wellFormed = false;
    });
    // The list may end with its closing record or simply at the end of the data, but in the second
    // case every byte must have been consumed.
    const bool ended = read.end == TaggedListEnd::Closed || (read.end == TaggedListEnd::EndOfData && read.consumed == size);
    if (!wellFormed || !ended) return;
    if (UIWindow* shop = g_windowMgr.OpenWindowById(window_ids::kExchangeShopWnd)) {
        shop->SendMsg(this, kMsgSellMode, 1);
        shop->SendMsg(this, kMsgRefill);
    }
    // Without a kind record the partner window is still opened and filled, but this list is left
    // as it was.
    if (hasKind) SendMsg(this, kMsgRefill, kind);
}

// --- The hand-in list (160) ---

UIItemShopWnd2::UIItemShopWnd2() {
    // Rows are drawn without counts until EnterSellMode sets this to 1.
    m_drawCount = 0;
    m_buttonBarStyle = 1;
}

void UIItemShopWnd2::OnCreate(int cx, int cy) {
    m_titleText = new UIStaticText;
    m_titleText->Create(70, 15);
    m_titleText->Move(16, 2);
    m_titleText->m_shadow = 1;
    m_titleText->SetText(MsgStr(kShopTitleMsg));
    AddChild(m_titleText);

    // Must run before the lines below, which use the resizer and the scroll bar it creates.
    CreateGridControls(cx, cy);
    m_resizer->SetType(kShopResizeKind);
    m_scrollBar->Move(cx - 15, 14);
    m_scrollBar->Resize(m_scrollBar->m_w, cy - kFooterHeight - kRowTop);

    m_moveAllCheck = new UICheckBox;
    m_moveAllCheck->SetBitmapsAndLabel(QV_UI_FOLDER "checkbox_1.bmp", QV_UI_FOLDER "checkbox_0.bmp",
                                       MsgStr(kWholeStackMsg));
    m_moveAllCheck->Create(200, 12);
    m_moveAllCheck->Move(12, cy - 20);
    m_moveAllCheck->m_state = WholeStackFlag() ? 1 : 0;
    m_moveAllCheck->m_disabled = 1;  // until sell mode
    AddChild(m_moveAllCheck);

    // Integer division keeps whole rows only: 100 pixels between the row top and the footer give 3
    // rows of 32, and the last 4 pixels stay without a row.
    m_rows = (cy - kFooterHeight - kRowTop) / kCell;
    m_cols = 1;
    SendMsg(this, kMsgRefill);
}

void UIItemShopWnd2::ResizeTo(intptr_t width, intptr_t height) {
    // Clamped before the cast to int, so a huge or negative message value cannot wrap into a
    // plausible size. The snapped result is what gets compared and applied.
    const int w = SnapShopWidth(int(std::clamp<intptr_t>(width, 0, 4096)));
    const int h = SnapShopHeight(int(std::clamp<intptr_t>(height, 0, 4096)));
    if (w != m_w || h != m_h) {
        UIWindow::Resize(w, h);
        m_cols = 1;
        m_rows = (h - kFooterHeight - kRowTop) / kCell;
        if (m_resizer) m_resizer->Move(w - 15, h - 15);
        if (m_scrollBar) {
            m_scrollBar->Move(w - 15, 14);
            m_scrollBar->Resize(m_scrollBar->m_w, h - kFooterHeight - kRowTop);
        }
        if (m_moveAllCheck) m_moveAllCheck->Move(12, h - 20);
        UpdateScrollBar();
    }
    // Runs even when the size did not change, so the manager's snap rectangle is renewed on each
    // call.
    g_windowMgr.UpdateSnapRect(this);
}

void UIItemShopWnd2::SaveLayout() {
    // Does nothing until a layout message has supplied a record that ValidLayout accepted.
    if (m_layoutInfo) m_layoutInfo->Set(m_x, m_y, m_w, m_h);
}

// Besides the title, the counts and the check box, this opens the way for DragAndDrop to take
// entries back and for a double click to hand them over.
void UIItemShopWnd2::EnterSellMode() {
    m_isSellMode = true;
    m_drawCount = 1;
    if (m_titleText) m_titleText->SetText(MsgStr(kHandInTitleMsg));
    if (m_moveAllCheck) m_moveAllCheck->m_disabled = 0;
}

void UIItemShopWnd2::Refill() {
    const std::vector<ITEM_INFO> entries = ShopEntries();
    m_itemList.assign(entries.begin(), entries.end());
    Invalidate();
    UpdateScrollBar();
}

void UIItemShopWnd2::OnDraw() {
    DrawTitleBar(false, "", m_w);
    if (m_h <= kRowTop) return;
    const int body = m_h - 46;
    DrawBorders(true);
    const uint32_t skin = SkinColour(2, 2);
    if (body > 0) {
        FillBox(20, kRowTop, (m_w - 60) % kCell, body, skin);
        // Fills the strip below the last whole row. A window 146 high has a body of 100: three
        // rows take 96, so the strip starts at 17 + 96 = 113 and is 4 high.
        FillBox(20, kRowTop + kCell * (body / kCell), m_w - 24, body % kCell, skin);
    }
    DrawButtonBar(m_buttonBarStyle ? 2 : 0, m_w, 1);
    for (int r = 0; r < m_rows; ++r) DrawItemWinMid(40, kRowTop + kCell * r);
    // Covers the row area right of the icon cell, which spans x 40 to 72. At width 280 this is 7 *
    // 32 - 32 = 192 wide; the max keeps a very narrow window from giving a negative width.
    FillBox(72, kRowTop, std::max(kCell * ((m_w - 40) / kCell) - kCell, 0), kCell * m_rows, skin);
    ForEachVisible([&](const ITEM_INFO& item, int slot, int position) {
        // The selection is compared by position in the list, not by the slot on screen.
        DrawEntryRow(*this, item, slot, position == m_selected, m_drawCount != 0);
    });
}

void UIItemShopWnd2::OnMouseHover(int x, int y) {
    UIFrameWnd::OnMouseHover(x, y);
    const ITEM_INFO item = GetItemAtPoint(x, y);
    if (item.m_itemIndex == 0) return;
    const std::string name = item.GetDisplayName();
    const std::string text = m_isSellMode
                                 ? SellToolTip(name, item.m_num, MsgStr(kEachWordMsg), item.m_price, item.m_price2)
                                 : name + PriceText(item.m_price, item.m_price2);
    ShowEntryBalloon(*this, item, text, x, y);
}

void UIItemShopWnd2::Press(int x, int y) {
    const ITEM_INFO item = PressEntry(*this, m_selected, x, y);
    if (item.m_itemIndex == 0) return;
    // The drag carries the entry's full count if the session finds the item in the inventory,
    // otherwise 1.
    const int count = g_session.HasInventoryItem(item.m_itemIndex) ? item.m_num : 1;
    if (IShopWndNeighbours* neighbours = Neighbours()) neighbours->StartItemDrag(kFromShopList, item, count);
}

void UIItemShopWnd2::OnLBtnDown(int x, int y) { Press(x, y); }

void UIItemShopWnd2::OnLBtnDblClk(int x, int y) {
    // The shortcut works only when no amount has to be asked and the exchange list is open to
    // receive the entry; it then picks the entry up and drops it there in one step.
    if (!m_isSellMode || !WholeStackFlag() || !g_windowMgr.FindWindowById(window_ids::kExchangeSellWnd)) return;
    Press(x, y);
    DropOnPartner(window_ids::kExchangeSellWnd, x, y);
}

void UIItemShopWnd2::OnRBtnDown(int x, int y) {
    const ITEM_INFO item = GetItemAtPoint(x, y);
    if (item.m_itemIndex != 0) ShowItemInfo(this, item, 0);
}

void UIItemShopWnd2::DragAndDrop(int, int, const DRAG_INFO* drag) {
    ShopDrag dragged;
    IShopWndNeighbours* neighbours = Neighbours();
    // Neighbours are tested before ReadDrag is called through them. An open trade window, an
    // unreadable drag or a foreign source ends the drag here.
    if (g_windowMgr.FindWindowById(window_ids::kTradeWnd) || !neighbours || !neighbours->ReadDrag(drag, &dragged) ||
        (dragged.sourceKind != kFromPurchaseList && dragged.sourceKind != kFromSellList)) {
        EndDrag();
        return;
    }
    if (!m_isSellMode) return;
    // A single piece needs no question, and the whole-stack option waives it for larger amounts.
    if (dragged.amount == 1 || WholeStackFlag()) SendMsg(this, kMsgAccept, 1);
    else AskAmount(15);
}

void UIItemShopWnd2::ReturnDragged() {
    ShopDrag dragged;
    IShopWndNeighbours* neighbours = Neighbours();
    if (neighbours && neighbours->ReadDrag(nullptr, &dragged)) {
        // Only what the exchange list holds goes back to the hand-in list.
        dragged.item.m_num = std::min(dragged.amount, g_session.GetSellAmount(dragged.item.m_itemIndex));
        if (dragged.item.m_num > 0) {
            // The same item and count are added to one list and removed from the other, so the
            // total over both stays the same.
            g_session.AddShopItemByIndex(dragged.item);
            g_session.RemoveSellItem(dragged.item);
            if (UIWindow* list = g_windowMgr.FindWindowById(window_ids::kExchangeSellWnd)) list->SendMsg(this, kMsgRefill);
            SendMsg(this, kMsgRefill);
        }
    }
    EndDrag();
}

intptr_t UIItemShopWnd2::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgCommand:
        if (a != kWholeStackCheck) return 0;
        // In a replay the box is set from the recorded value, since no live click has changed it.
        if (ReplayPlaying() && m_moveAllCheck) {
            m_moveAllCheck->m_state = b ? 1 : 0;
            m_moveAllCheck->Invalidate();
        }
        // Kept in the window manager rather than in this window, so the choice outlasts it.
        g_windowMgr.m_shopWholeStack = b ? 1 : 0;
        return 0;
    case kMsgResize:
        if (a == kShopResizeKind) ResizeTo(b, c);
        return 0;
    case kMsgRefill: Refill(); return 0;
    case kMsgLayout:
        // A rejected record leaves the pointer null, which also turns SaveLayout off. An accepted
        // one sets the size first and then the position.
        m_layoutInfo = ValidLayout<ITEMSHOPWNDINFO>(a);
        if (!m_layoutInfo) return 0;
        ResizeTo(m_layoutInfo->w, m_layoutInfo->h);
        Move(m_layoutInfo->x, m_layoutInfo->y);
        return 0;
    case kMsgSellMode: EnterSellMode(); return 0;
    case kMsgAccept:
        if (a == 1) ReturnDragged();
        return 0;
    default: return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void RegisterExchangeWindows() {
    RegisterWindowConstructor(UIItemShopWnd2::kWindowId, [](int) -> UIWindow* { return new UIItemShopWnd2; });
    RegisterWindowConstructor(UIItemSellWnd2::kWindowId, [](int) -> UIWindow* { return new UIItemSellWnd2; });
}

void UnregisterExchangeWindows() {
    UnregisterWindowConstructor(UIItemShopWnd2::kWindowId);
    UnregisterWindowConstructor(UIItemSellWnd2::kWindowId);
}
