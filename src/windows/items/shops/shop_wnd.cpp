/*
 * Shows a filtered copy of the session's shop list and moves entries between it and the purchase
 * or sell window by drag and drop. A press starts a drag through the neighbours; a drop coming
 * back is judged by its source and the current mode, then either accepted at once or sent to the
 * amount box. Accepting changes the session's lists first and then has the windows reread them, so
 * the copy here is never edited directly. Mode, layout, resize and refill arrive as messages
 * through SendMsg. The footer and balance heights decide how many rows fit, so a change to either
 * must be followed by a new row count.
 */
#include "windows/items/shops/shop_wnd.h"

#include <algorithm>

#include "session/session.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_resizer.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/controls/ui_static_text.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_id.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"
#include "windows/items/shops/shop_wnd_parts.h"

using namespace shop_parts;

namespace {

constexpr int kTitleBuyText = 186, kTitleSellText = 185, kTitleInitialText = 167, kWholeStackText = 295;
constexpr int kPointBalanceText = 1210, kPartnerBalanceText = 1290, kBonusBalanceText = 1305;
constexpr int kPointBand = 20, kBarInset = 15, kScrollTop = 14;
constexpr int kCheckX = 12, kCheckFromBottom = 20;
constexpr int kAmountReturnPurchase = 3, kAmountReturnSell = 4;
constexpr int kNameWidth = 100, kFont = 12;

} // namespace

UIItemShopWnd::UIItemShopWnd() {
    // Agrees with m_isSellMode starting as false; SetMode changes the two together.
    m_drawCount = 0;
    m_buttonBarStyle = 1;
}

shops::Currency UIItemShopWnd::Currency() const {
    // The default record means plain coins, so the service and account are asked for just in the
    // point shop.
    if (!m_isPointShop) return {};
    return {true, Neighbours().ServiceType(), Neighbours().AccountKind()};
}

// The 17 pixels are the space above the first row. At height 312 with the footer of 29 this gives
// 266 / 32 = 8 rows; the point shop's band of 20 leaves 246 / 32 = 7.
int UIItemShopWnd::ListRows(int height) const { return (height - m_footerHeight - m_balanceHeight - 17) / 32; }

void UIItemShopWnd::OnCreate(int cx, int cy) {
    m_titleText = new UIStaticText;
    m_titleText->Create(70, 15);
    m_titleText->Move(16, 2);
    m_titleText->m_shadow = 1;
    m_titleText->SetText(MsgStr(kTitleInitialText));
    AddChild(m_titleText);
    CreateGridControls(cx, cy);
    m_moveAllCheck = new UICheckBox;
    m_moveAllCheck->Create(200, 12);
    m_moveAllCheck->SetBitmapsAndLabel(QV_UI_FOLDER "checkbox_1.bmp", QV_UI_FOLDER "checkbox_0.bmp",
                                       MsgStr(kWholeStackText));
    // SendMsg recognises the box by this number, both for a live click and for a replayed command.
    m_moveAllCheck->m_id = kWholeStackCheck;
    m_moveAllCheck->m_extraNotify = 1;
    m_moveAllCheck->m_extraParam = kWholeStackCheck;
    m_moveAllCheck->Move(kCheckX, cy - kCheckFromBottom);
    // The flag is shared between the shop windows, so the box starts from its present state
    // instead of unchecked.
    m_moveAllCheck->SetCheck(Neighbours().WholeStack() ? 1 : 0);
    AddChild(m_moveAllCheck);
    const int listHeight = cy - m_footerHeight - m_balanceHeight - 17;
    // The scroll bar must exist by now; unlike SetMode, this code does not test for it.
    m_scrollBar->Move(cx - kBarInset, kScrollTop);
    m_scrollBar->Resize(m_scrollBar->m_w, listHeight);
    m_rows = ListRows(cy);
    m_cols = 1;
    // Comes last because Refresh updates the scroll bar, which needs the rows, columns and bar
    // size set above.
    SendMsg(this, kMsgRefill);
}

void UIItemShopWnd::SaveLayout() {
    if (m_layoutInfo) m_layoutInfo->Set(m_x, m_y, m_w, m_h);
}

void UIItemShopWnd::ResizeTo(int width, int height) {
    // The last argument is the height that rows cannot use: 46, or 66 with the balance band. The
    // check box hangs from the bottom edge, so it has to follow a new height.
    if (ResizeShopList(*this, width, height, m_footerHeight + m_balanceHeight + 17) && m_moveAllCheck)
        m_moveAllCheck->Move(kCheckX, m_h - kCheckFromBottom);
    if (IWindowServices* services = GetWindowServices()) services->UpdateSnapRect(this);
}

void UIItemShopWnd::TakeLayout(ITEMSHOPWNDINFO* record) {
    // The pointer is kept, not copied, and SaveLayout writes the window's place and size back into
    // the same record. The record must therefore stay alive as long as it is set here; null turns
    // saving off.
    m_layoutInfo = record;
    if (!record) return;
    // The record is fitted before its numbers are used. The size then goes through the resize
    // message, so a stored size is snapped like one dragged by the player.
    FitLayout(*record);
    SendMsg(this, kMsgResize, kResizeMode, record->w, record->h);
    Move(record->x, record->y);
}

void UIItemShopWnd::Refresh() {
    m_itemList.clear();
    for (const ITEM_INFO& item : g_session.m_shopItemList)
        if (item.m_itemIndex != 0) m_itemList.push_back(item);
    // The selection is a position, so it is pulled back when the list shrinks: 4 becomes 2 for
    // three entries, and an empty list gives -1. It may then stand on a different item.
    m_selected = std::min(m_selected, int(m_itemList.size()) - 1);
    Invalidate();
    UpdateScrollBar();
}

void UIItemShopWnd::SetMode(bool sell, bool pointShop) {
    m_isPointShop = pointShop ? 1 : 0;
    m_isSellMode = sell;
    m_drawCount = sell ? 1 : 0;
    if (m_titleText) m_titleText->SetText(MsgStr(sell ? kTitleSellText : kTitleBuyText));
    if (m_moveAllCheck) m_moveAllCheck->m_disabled = sell ? 0 : 1;
    // Must be set before ListRows and the bar height, which both subtract it. The list itself is
    // not reread here; that takes a refill message.
    m_balanceHeight = pointShop ? kPointBand : 0;
    m_rows = ListRows(m_h);
    if (m_scrollBar) m_scrollBar->Resize(m_scrollBar->m_w, m_h - m_footerHeight - m_balanceHeight - 17);
    UpdateScrollBar();
    Invalidate();
}

void UIItemShopWnd::OnDraw() {
    DrawFrame(*this, m_footerHeight + 17);
    // A window no taller than its title bar shows the frame alone.
    if (m_h <= item_grid::kTitleHeight) return;
    // In the point shop the rows run over the balance band too.
    const int rows = m_isPointShop ? (m_h - m_footerHeight - 17) / 32 : m_rows;
    for (int r = 0; r < m_rows; ++r) DrawItemWinMid(40, 17 + 32 * r);
    const uint32_t skin = OpaqueColorChip(2, 2);
    // The name area starts after the icon cell and stops one pixel short of the scroll bar: at
    // width 280 it is 32 * 7 - 32 = 192 wide, from 72 to 264, with the bar at 265.
    FillBox(72, 17, 32 * ((m_w - 40) / 32) - 32, 32 * rows, skin);
    // Paints over the icon column beside the extra row that the balance band takes. At height 312,
    // rows is 8 and the box starts at 241, the top of the eighth row, while the loop above drew
    // seven cells.
    if (m_isPointShop) FillBox(40, 32 * rows - 15, 32, 32, skin);
    const shops::Currency currency = Currency();
    const std::string letter = shops::CurrencyLetter(currency);
    ForEachVisible([&](const ITEM_INFO& item, int slot, int position) {
        // The selection counts positions in the whole list, so it is compared with the position
        // and not with the slot on screen, which changes with scrolling.
        DrawRow(*this, item, slot, position == m_selected, letter);
    });
    if (!m_isPointShop) return;
    const std::string name = ShortenText(g_session.GetPlayerName(), kNameWidth, 0, kFont, false);
    // The same case as the partner's coin in shop_rules.cpp: service 0 with account kind 1.
    const int balanceText = currency.serviceType == 0 && currency.accountKind == 1 ? kPartnerBalanceText
                                                                                   : kPointBalanceText;
    const std::string cash = text::CheckedFormat(MsgStr(balanceText), {name, g_session.m_cashBalance1});
    const std::string bonus = text::CheckedFormat(MsgStr(kBonusBalanceText), {name, g_session.m_cashBalance2});
    TextOutWithColor(12, m_h - 21, cash.c_str(), 0, 0, kFont, 0, false);
    TextOutWithColor(12, m_h - 50, bonus.c_str(), 0, 0, kFont, 0, false);
}

void UIItemShopWnd::OnLBtnDown(int x, int y) {
    const ITEM_INFO item = PressedEntry(*this, m_selected, x, y);
    // Index 0 marks an empty record, which is why Refresh keeps such entries out of the list.
    if (item.m_itemIndex == 0) return;
    // An entry found in the inventory is dragged with its full count. Other goods start as a
    // single piece.
    const int32_t amount = g_session.HasInventoryItem(item.m_itemIndex) ? item.m_num : 1;
    Neighbours().StartItemDrag(kSourceShop, item, amount);
}

void UIItemShopWnd::OnLBtnDblClk(int x, int y) {
    if (!m_isSellMode || !Neighbours().WholeStack()) return;
    UIWindow* sell = FindWindow(window_ids::kSellWnd);
    // Looked up before the press, so that no drag is started without a window to receive it.
    if (!sell) return;
    // The press sets up the drag record that the next line hands over as a drop, so the order
    // matters.
    OnLBtnDown(x, y);
    sell->DragAndDrop(x, y, Neighbours().DragRecord());
}

void UIItemShopWnd::OnMouseHover(int x, int y) { ShowToolTip(*this, x, y, m_isSellMode, Currency()); }

void UIItemShopWnd::OnRBtnDown(int x, int y) { ShowItemInfo(GetItemAtPoint(x, y), 0); }

void UIItemShopWnd::DragAndDrop(int, int, const DRAG_INFO*) {
    ShopDrag drag;
    // The drag is read from the neighbours and the arguments are ignored. While the trade window
    // is open, a drop here just ends the drag.
    if (FindWindow(window_ids::kTradeWnd) || !Neighbours().CurrentDrag(&drag)) {
        EndDrag();
        return;
    }
    if (drag.sourceKind == kSourcePurchase) {
        if (m_isSellMode) return;
        // One piece needs no question. Otherwise the drag is left running while the amount is
        // asked, because Accept takes the item and the count from the current drag.
        if (drag.amount == 1) SendMsg(this, kMsgAccept, 0);
        else Neighbours().AskAmount(kAmountReturnPurchase);
        return;
    }
    if (drag.sourceKind == kSourceSell) {
        if (!m_isSellMode) return;
        // The whole-stack flag skips the question on this side, and the full dragged amount goes
        // back.
        if (drag.amount == 1 || Neighbours().WholeStack()) SendMsg(this, kMsgAccept, 1);
        else Neighbours().AskAmount(kAmountReturnSell);
        return;
    }
    EndDrag();
}

void UIItemShopWnd::Accept(bool fromSellList) {
    ShopDrag drag;
    if (Neighbours().CurrentDrag(&drag)) {
        // The dragged amount replaces the entry's own count, so returning 3 of a stack of 10
        // passes 3 to the session calls below.
        drag.item.m_num = drag.amount;
        if (fromSellList) {
            // A sell entry goes back into the shop list, where it came from. A purchase entry is
            // just removed, with nothing added to the shop list.
            g_session.AddShopItemByIndex(drag.item);
            g_session.RemoveSellItem(drag.item);
            SendTo(window_ids::kSellWnd, kUiRefresh);
        } else {
            g_session.RemovePurchaseItem(drag.item);
            SendTo(window_ids::kPurchaseWnd, kUiRefresh);
        }
    }
    // Follows the session changes because this window draws from its own copy. It runs, as does
    // ending the drag, even when no drag was found.
    SendMsg(this, kUiRefresh);
    EndDrag();
}

intptr_t UIItemShopWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    if (message == kMsgChildCommand) RecordReplayMsg(a, b, c, d);
    switch (message) {
    case kMsgChildCommand:
        if (a == kWholeStackCheck) {
            IWindowServices* services = GetWindowServices();
            // During a replay nobody clicks the box, so its mark is set from the recorded value to
            // match the flag.
            if (services && services->IsReplayPlaying() && m_moveAllCheck) m_moveAllCheck->SetCheck(int(b));
            Neighbours().SetWholeStack(b != 0);
        }
        return 0;
    case UICheckBox::kMsgExtra:  // the check box clicked
        if (a == kWholeStackCheck && m_moveAllCheck) Neighbours().SetWholeStack(m_moveAllCheck->m_state != 0);
        return 0;
    case kMsgResize:
        // Clamped while still pointer-sized, so a huge value cannot turn into a small or negative
        // int. Requests with another mode are ignored.
        if (a == kResizeMode) ResizeTo(int(std::clamp<intptr_t>(b, 0, 1000)), int(std::clamp<intptr_t>(c, 0, 1000)));
        return 0;
    case kMsgRefill: Refresh(); return 0;
    case kMsgLayout: TakeLayout(reinterpret_cast<ITEMSHOPWNDINFO*>(a)); return 0;
    case kMsgMode: SetMode(a != 0, b != 0); return 0;
    // DragAndDrop sends 1 for an entry from the sell list and 0 for one from the purchase list.
    case kMsgAccept: Accept(a == 1); return 0;
    default: return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void RegisterItemShopWnd() {
    // The registry calls this to build the window for its id; the int it passes is not used.
    RegisterWindowConstructor(UIItemShopWnd::kWindowId, [](int) -> UIWindow* { return new UIItemShopWnd; });
}

void UnregisterItemShopWnd() { UnregisterWindowConstructor(UIItemShopWnd::kWindowId); }
