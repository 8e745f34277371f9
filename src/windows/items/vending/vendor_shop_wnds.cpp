/*
 * Runs the customer's side of another player's shop: picking goods from a vending shop, or picking
 * items to sell to a buying store. One window lists what the owner offers or wants, a second holds
 * the picks, and a box confirms a purchase. Goods and picks live in g_session; the windows keep
 * copies for drawing, so a change goes to the session first and kMsgRefill follows. A drop is
 * screened in DragAndDrop and finished by kMsgAccept, which reads the drag again. Buying goes
 * through the box, which sends the mode message and clears the lists; selling sends its own from
 * the purchase window.
 */
#include "windows/items/vending/vendor_shop_wnds.h"

#include <algorithm>
#include <limits>

#include "game/mode_messages.h"
#include "replay/tagged_record.h"
#include "session/session.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_resizer.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/controls/ui_static_text.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_layout.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/window_services.h"
#include "windows/items/shops/shop_rules.h"
#include "windows/items/shops/shop_wnd_parts.h"

using namespace vendor_shop;

namespace {

constexpr int kShopTitleText = 227, kPurchaseTitleText = 228, kOverStockText = 1706, kTooManyText = 1704,
              kShortOfMoneyText = 55, kOnePieceTwiceText = 119, kSellTitleText = 168, kOverWantedText = 1739,
              kTooManySoldText = 1705, kTooMuchMoneyText = 694, kLimitText = 1735, kOverLimitText = 1740, kBoxTitleText = 2326, kBoxQuestionText = 2327,
              kBoxTotalWordText = 2328, kBoxNoteText = 2329;
// kFrameRows is the height that the title and the bottom bar take from the window; what is left,
// divided by 32, gives the number of rows.
constexpr int kBottomGrip = 3, kBarInset = 15, kScrollTop = 14, kFrameRows = 38;
constexpr int kAmountFromShop = 12, kAmountBackToShop = 11, kAmountFromMirror = 17;
constexpr int kBuyFromRight = 106, kCancelFromRight = 61, kButtonsFromBottom = 24;
constexpr int kMostWidth = 320, kMostStoreWidth = 426, kMostHeight = 336;
constexpr uint32_t kRed = 0x0000FF;
// Mode messages that start the deal. Both carry the owner id and the store id that kMsgOwner left
// in the window; the picks themselves stay in g_session.
constexpr int kBuyFromVendor = 83, kSellToStore = 270;
// Totals are summed in 64 bits and compared with this 32-bit limit, 2147483647, before anything is
// sent.
constexpr int64_t kMostTotal = std::numeric_limits<int32_t>::max();

IShopWndNeighbours& Drags() { return shop_parts::Neighbours(); }

void CloseShop() {
    if (IWindowServices* services = GetWindowServices()) {
        services->CloseWindowById(window_ids::kVendorShopWnd);
        services->CloseWindowById(window_ids::kVendorPurchaseWnd);
    }
}

// The sell side has three windows to close, since the player's own items are shown in a mirror
// window beside the wants and the picks.
void CloseStore() {
    if (IWindowServices* services = GetWindowServices())
        for (int id : {window_ids::kBuyingShopWnd, window_ids::kBuyingPurchaseWnd, window_ids::kBuyingMirrorSellWnd})
            services->CloseWindowById(id);
}

// Width in steps of 32 from 280 (248 below 249), height in steps of 32
// from 120: the shop windows' grip.
void SnapSize(int& width, int& height, int mostWidth) {
    // Integer division drops the remainder, so a size goes down to a step: width 320 gives 280 +
    // 32 * 1 = 312, and height 200 gives 120 + 32 * 2 = 184.
    const int w = std::min(width, mostWidth), h = std::min(height, kMostHeight);
    // The division rounds towards zero, so widths 249 to 311 all give 280. The floor of 232 keeps
    // the quotient at -1 or above, which makes 248 the narrowest result.
    width = 280 + 32 * ((std::max(w, 232) - 280) / 32);
    // 312 is 120 plus six steps of 32, the same height that the cap of 336 reaches, so the two
    // limits agree.
    height = std::min(312, h >= 120 ? 120 + (h - 120) / 32 * 32 : 120);
}

template <class Window>
void ResizeGrid(Window& window, int width, int height, int mostWidth = kMostWidth) {
    // The size is snapped before it is compared, so a grip moved by less than a step changes
    // nothing and costs no resize.
    SnapSize(width, height, mostWidth);
    if (width != window.m_w || height != window.m_h) {
        window.Resize(width, height);
        // The same count as in SetUpGrid, since 120 - 82 is kFrameRows: height 120 gives 82 / 32 =
        // 2 rows and height 312 gives 274 / 32 = 8. It has to be set before the bar is updated
        // below, as the bar depends on how many rows fit.
        window.m_rows = (height - 120 + 82) / 32;
        window.m_cols = 1;
        if (window.m_resizer) window.m_resizer->Move(width - kBarInset, height - kBarInset);
        if (window.m_scrollBar) {
            window.m_scrollBar->Move(width - kBarInset, kScrollTop);
            window.m_scrollBar->Resize(window.m_scrollBar->m_w, height - kFrameRows);
        }
        window.UpdateScrollBar();
    }
}

// The grid of one entry a row, its bottom grip and its bar.
void SetUpGrid(UIItemBaseWnd& window, int cx, int cy) {
    // The controls must exist first: the grip type and the bar's place are set on what this call
    // creates, and both are skipped if it made none.
    window.CreateGridControls(cx, cy);
    if (window.m_resizer) window.m_resizer->SetType(kBottomGrip);
    if (window.m_scrollBar) {
        window.m_scrollBar->Move(cx - kBarInset, kScrollTop);
        window.m_scrollBar->Resize(window.m_scrollBar->m_w, cy - kFrameRows);
    }
    window.m_rows = (cy - kFrameRows) / 32;
    window.m_cols = 1;
}

// Adds a one-line label to the parent and returns it, so that the caller can keep the pointer when
// the text changes later, as the total and the limit do.
UIStaticText* AddLabel(UIWindow& parent, int w, int x, int y, const std::string& text) {
    auto* label = new UIStaticText;
    label->Create(w, 15);
    label->Move(x, y);
    label->SetTextEllipsis(text.c_str());
    parent.AddChild(label);
    return label;
}

// Takes the layout record: reset when it is not on the screen, then the
// window is sized and moved to it.
template <class Record>
LayoutRect* TakeRecord(UIItemBaseWnd& window, intptr_t a) {
    auto* record = reinterpret_cast<Record*>(a);
    if (!record) return nullptr;
    shop_parts::FitLayout(*record);
    // Sent as a message so that the window's own ResizeTo runs and moves its buttons and labels
    // too. The size is snapped there, so the window may end up smaller than the record says.
    window.SendMsg(&window, UIItemBaseWnd::kMsgResize, kBottomGrip, record->w, record->h);
    window.Move(record->x, record->y);
    // The window keeps this pointer and SaveLayout writes the final place and size through it, so
    // the record has to outlive the window.
    return record;
}

bool RestoreFrom(intptr_t a, intptr_t b, uint16_t openTag) {
    // The size is tested while still signed; a negative one turned into size_t would become a huge
    // length.
    return a && b > 0 && IsClosedTaggedList(reinterpret_cast<const uint8_t*>(a), size_t(b), openTag);
}

std::string TotalText(int64_t total) { return "Total : " + shops::FormatThousands64(total) + " Coin"; }

} // namespace

// --- The rules ---

namespace vendor_shop {

// Decides how many of the dropped pieces may join the picks. The count is cut to the stock, then
// to the most allowed of one item, and the money check then takes or refuses what is left as a
// whole. It changes no state: the caller shows the lines and adds the pieces.
DropResult AcceptDrop(const Drop& drop) {
    DropResult result;
    int32_t count = std::max(0, drop.wanted);
    // Pieces picked earlier count against the stock. With 5 in stock, 3 already picked and 4
    // wanted, 7 is over 5, so the count becomes 2 and a line tells the player.
    if (int64_t(drop.already) + count > drop.stock) {
        count = std::max(0, drop.stock - drop.already);
        result.lines.push_back(text::CheckedFormat(MsgStr(drop.selling ? kOverWantedText : kOverStockText), {drop.stock}));
    }
    // Tested on the count already cut above, so one drop can produce both lines.
    if (int64_t(drop.already) + count > kMostOfOneItem) {
        count = std::max(0, kMostOfOneItem - drop.already);
        result.lines.push_back(text::CheckedFormat(MsgStr(drop.selling ? kTooManySoldText : kTooManyText), {kMostOfOneItem}));
    }
    // Nothing left to add, but the result still carries the lines that say why.
    if (count <= 0) return result;
    // Never wrapped: a total past what the request's 32 bits hold is as
    // refused as one past the money held.
    const int64_t total = drop.totalSoFar + std::max<int64_t>(drop.unitPrice, 0) * count;
    // For a sale the test is on what the player would hold afterwards: with 2147483000 held, a
    // total of 1000 is refused and one of 647 still fits.
    if (drop.selling) {
        // The money held after the sale must still fit.
        if (std::max<int64_t>(drop.money, 0) + total > kMostTotal) {
            result.lines.emplace_back(MsgStr(kTooMuchMoneyText));
            return result;
        }
        result.added = count;
        return result;
    }
    // A total equal to the money held is accepted. Unlike the stock limits, this one does not
    // lower the count: the whole drop is refused.
    if (total > drop.money || total > kMostTotal) {
        result.lines.emplace_back(MsgStr(kShortOfMoneyText));
        return result;
    }
    result.added = count;
    return result;
}

// Worked out afresh from the session's picks at each call, so it needs no upkeep when they change.
// The price is widened before the multiplication: 3 pieces at 1000000000 come to 3000000000, which
// 32 signed bits could not hold.
int64_t PurchaseTotal() {
    int64_t total = 0;
    for (const ITEM_INFO& item : g_session.m_vendorPurchaseList)
        if (item.m_itemIndex != 0) total += int64_t(item.m_price2) * item.m_num;
    return total;
}

} // namespace vendor_shop

// --- The shop window ---

UIMerchantItemShopWnd::UIMerchantItemShopWnd(bool buyingStore) : m_isBuyingStore(buyingStore) {
    m_id = buyingStore ? window_ids::kBuyingShopWnd : window_ids::kVendorShopWnd;
    m_buttonBarStyle = 1;
}

void UIMerchantItemShopWnd::OnCreate(int cx, int cy) {
    // Only a buying store has a spending limit to show. The label stays empty until kMsgLimit
    // brings the amount.
    if (m_isBuyingStore) m_limitText = AddLabel(*this, 160, 12, cy - 21, "");
    SetUpGrid(*this, cx, cy);
}

void UIMerchantItemShopWnd::SaveLayout() {
    if (m_layoutRecord) m_layoutRecord->Set(m_x, m_y, m_w, m_h);
}

void UIMerchantItemShopWnd::ResizeTo(int width, int height) {
    ResizeGrid(*this, width, height, m_isBuyingStore ? kMostStoreWidth : kMostWidth);
    if (IWindowServices* services = GetWindowServices()) services->UpdateSnapRect(this);
}

// Rebuilds the drawn copy from the session's goods, leaving out entries whose index is 0.
// Positions in the window therefore need not match positions in the session's list.
void UIMerchantItemShopWnd::Refill() {
    m_itemList.clear();
    for (const ITEM_INFO& item : g_session.m_vendorItemList)
        if (item.m_itemIndex != 0) m_itemList.push_back(item);
    Invalidate();
    UpdateScrollBar();
}

void UIMerchantItemShopWnd::OnDraw() {
    shop_parts::DrawFrame(*this, kFrameRows);
    if (m_h <= item_grid::kTitleHeight) return;
    // The box starts at x 72, past the icons, and its width follows the steps of 32: a window 280
    // wide gives 7 * 32 - 32 = 192.
    FillBox(72, 17, ((m_w - 40) / 32) * 32 - 32, 32 * m_rows, OpaqueColorChip(2, 2));
    const std::string title = MsgStr(kShopTitleText);
    // White one pixel down and to the right, then black on top, gives the title a light edge; in
    // the other order the white would cover the black.
    TextOutWithColor(17, 3, title.c_str(), int(title.size()), 0, 12, 0xFFFFFFFF, false);
    TextOutWithColor(16, 2, title.c_str(), int(title.size()), 0, 12, 0xFF000000, false);
    ForEachVisible([&](const ITEM_INFO& item, int slot, int position) {
        shop_parts::DrawRow(*this, item, slot, position == m_selected, "Coin");
    });
}

void UIMerchantItemShopWnd::OnLBtnDown(int x, int y) {
    if (m_isBuyingStore) {
        // What a store wants is only shown: nothing is dragged from it.
        if (y <= item_grid::kTitleHeight - 1) UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    const ITEM_INFO item = shop_parts::PressedEntry(*this, m_selected, x, y);
    // The drag starts with an amount of 1. The purchase window asks for the real number on the
    // drop, unless the item is of a one-piece type.
    if (item.m_itemIndex != 0) Drags().StartItemDrag(kFromShopList, item, 1);
}

void UIMerchantItemShopWnd::OnMouseHover(int x, int y) { shop_parts::ShowToolTip(*this, x, y, false, {}); }

void UIMerchantItemShopWnd::OnRBtnDown(int x, int y) { shop_parts::ShowItemInfo(GetItemAtPoint(x, y), 0); }

// Takes picks dropped back from the purchase window. A drop from elsewhere, or one made while the
// trade window is open, just ends the drag. A single piece goes back at once; for more the amount
// is asked first, and the drag stays alive meanwhile because TakeBack reads it again.
void UIMerchantItemShopWnd::DragAndDrop(int, int, const DRAG_INFO*) {
    ShopDrag drag;
    if (shop_parts::FindWindow(window_ids::kTradeWnd) || !Drags().CurrentDrag(&drag) ||
        drag.sourceKind != kFromPurchaseList) {
        shop_parts::EndDrag();
        return;
    }
    if (drag.amount == 1) SendMsg(this, kMsgAccept);
    else Drags().AskAmount(kAmountBackToShop);
}

// The dragged pieces leave the purchase list.
void UIMerchantItemShopWnd::TakeBack() {
    ShopDrag drag;
    if (Drags().CurrentDrag(&drag) && drag.sourceKind == kFromPurchaseList) {
        ITEM_INFO item = drag.item;
        // The amount is capped at what is still picked: asking for 5 back when 3 are in the list
        // removes 3. At 0 nothing is removed, but both windows are still refilled.
        item.m_num = std::min(drag.amount, g_session.GetVendorPurchaseAmount(item.m_itemIndex));
        if (item.m_num > 0) g_session.RemoveVendorPurchaseItem(item);
        shop_parts::SendTo(window_ids::kVendorPurchaseWnd, kMsgRefill);
        SendMsg(this, kMsgRefill);
    }
    shop_parts::EndDrag();
}

// The snapshot holds no entries, just the tagged frame. kMsgRestore checks for the same tag and
// then refills from the session, so the goods come from there and not from the snapshot.
std::vector<uint8_t> UIMerchantItemShopWnd::GetSnapshotData() { return MakeEmptyTaggedList(kShopSnapOpen); }

intptr_t UIMerchantItemShopWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                        intptr_t d) {
    switch (message) {
    case kMsgResize:
        // Only the bottom grip resizes this window. The clamp brings the message's values into int
        // range before the cast; SnapSize then sets the real limits.
        if (a == kBottomGrip) ResizeTo(int(std::clamp<intptr_t>(b, 0, 1000)), int(std::clamp<intptr_t>(c, 0, 1000)));
        return 0;
    case kMsgRefill: Refill(); return 0;
    case kMsgOwner: m_ownerId = int(a); return 0;
    case kMsgLayout:
        if (auto* record = reinterpret_cast<MERCHANTITEMSHOPWNDINFO*>(a)) {
            // The record is checked before it is kept, and a bad one gets the default for this
            // kind of shop. The validity test needs the screen size, taken as 640 by 480 when
            // there are no window services.
            IWindowServices* services = GetWindowServices();
            const int sw = services ? services->GetScreenWidth() : 640, sh = services ? services->GetScreenHeight() : 480;
            if (!record->IsValid(m_isBuyingStore, sw, sh)) record->SetDefault(m_isBuyingStore);
            m_layoutRecord = record;
            SendMsg(this, kMsgResize, kBottomGrip, record->w, record->h);
            Move(record->x, record->y);
        }
        return 0;
    case kMsgAccept:
        if (m_isBuyingStore) shop_parts::EndDrag();
        else TakeBack();
        return 0;
    case kMsgLimit:
        if (m_isBuyingStore) {
            // A negative limit counts as 0. The purchase window's Sell reads this field, so it
            // matters beyond the label.
            m_limit = int64_t(std::max<intptr_t>(a, 0));
            if (m_limitText) {
                m_limitText->SetTextEllipsis(
                    text::CheckedFormat(MsgStr(kLimitText), {shops::FormatThousands64(m_limit)}).c_str());
                m_limitText->Move(12, m_h - 21);
            }
        }
        return 0;
    case kMsgRestore:
        if (RestoreFrom(a, b, kShopSnapOpen)) SendMsg(this, kMsgRefill);
        return 0;
    default: return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// --- The purchase window ---

UIMerchantItemPurchaseWnd::UIMerchantItemPurchaseWnd(bool buyingStore) : m_isBuyingStore(buyingStore) {
    m_id = buyingStore ? window_ids::kBuyingPurchaseWnd : window_ids::kVendorPurchaseWnd;
    m_buttonBarStyle = 1;
    // Picks left from an earlier shop must not be carried into this one. Creating the window
    // therefore empties the session's list, for both kinds of shop.
    g_session.ClearVendorPurchaseList();
}

void UIMerchantItemPurchaseWnd::OnCreate(int cx, int cy) {
    m_totalText = AddLabel(*this, 160, 12, cy - 21, TotalText(0));
    AddLabel(*this, 160, 16, 2, MsgStr(m_isBuyingStore ? kSellTitleText : kPurchaseTitleText))->m_shadow = 1;
    SetUpGrid(*this, cx, cy);
    m_buttons[0] = AddPictureButton(*this, m_isBuyingStore ? "btn_sell" : "btn_buy", kBuy, cx - kBuyFromRight, cy - kButtonsFromBottom);
    m_buttons[1] = AddPictureButton(*this, "btn_cancel", kCancel, cx - kCancelFromRight, cy - kButtonsFromBottom);
}

void UIMerchantItemPurchaseWnd::SaveLayout() {
    if (m_layoutRecord) m_layoutRecord->Set(m_x, m_y, m_w, m_h);
}

void UIMerchantItemPurchaseWnd::ResizeTo(int width, int height) {
    ResizeGrid(*this, width, height);
    if (m_totalText) m_totalText->Move(12, m_h - 20);
    if (m_buttons[0]) m_buttons[0]->Move(m_w - kBuyFromRight, m_h - kButtonsFromBottom);
    if (m_buttons[1]) m_buttons[1]->Move(m_w - kCancelFromRight, m_h - kButtonsFromBottom);
    if (IWindowServices* services = GetWindowServices()) services->UpdateSnapRect(this);
}

void UIMerchantItemPurchaseWnd::Refill() {
    m_itemList.clear();
    for (const ITEM_INFO& item : g_session.m_vendorPurchaseList)
        if (item.m_itemIndex != 0) m_itemList.push_back(item);
    // Keeps the selection inside the list when it has shrunk: row 3 of a list now 3 long becomes
    // 2, and an empty list gives -1, no selection.
    m_selected = std::min(m_selected, int(m_itemList.size()) - 1);
    if (m_totalText) m_totalText->SetTextEllipsis(TotalText(PurchaseTotal()).c_str());
    Invalidate();
    UpdateScrollBar();
}

void UIMerchantItemPurchaseWnd::OnDraw() {
    shop_parts::DrawFrame(*this, kFrameRows);
    if (m_h <= item_grid::kTitleHeight) return;
    FillBox(72, 17, ((m_w - 40) / 32) * 32 - 32, 32 * m_rows, OpaqueColorChip(2, 2));
    ForEachVisible([&](const ITEM_INFO& item, int slot, int position) {
        shop_parts::DrawRow(*this, item, slot, position == m_selected, "Coin");
    });
}

void UIMerchantItemPurchaseWnd::OnLBtnDown(int x, int y) {
    const ITEM_INFO item = shop_parts::PressedEntry(*this, m_selected, x, y);
    if (item.m_itemIndex == 0) return;
    // The window's entry is a copy, so the pick is looked up in the session again, and the drag
    // carries its present count. If it has gone from there, no drag starts.
    const ITEM_INFO entry = g_session.FindVendorPurchaseItemByIndex(item.m_itemIndex);
    if (entry.m_itemIndex != 0)
        Drags().StartItemDrag(m_isBuyingStore ? kFromSellList : kFromPurchaseList, entry, entry.m_num);
}

void UIMerchantItemPurchaseWnd::OnMouseHover(int x, int y) { shop_parts::ShowToolTip(*this, x, y, true, {}); }

void UIMerchantItemPurchaseWnd::OnRBtnDown(int x, int y) { shop_parts::ShowItemInfo(GetItemAtPoint(x, y), 0); }

// From the shop list: a one-piece item goes in at once, once; any other
// asks how many.
void UIMerchantItemPurchaseWnd::DragAndDrop(int, int, const DRAG_INFO*) {
    ShopDrag drag;
    const int from = m_isBuyingStore ? kFromWantedMirror : kFromShopList;
    if (shop_parts::FindWindow(window_ids::kTradeWnd) || !Drags().CurrentDrag(&drag) || drag.sourceKind != from) {
        shop_parts::EndDrag();
        return;
    }
    if (m_isBuyingStore) {
        // A single piece is accepted at once; with more, the amount is asked first. The drag is
        // not ended here, since Accept still needs it.
        if (drag.amount < 2) SendMsg(this, kMsgAccept);
        else Drags().AskAmount(kAmountFromMirror);
        return;
    }
    if (!shops::IsOnePieceType(drag.item.m_type)) {
        Drags().AskAmount(kAmountFromShop);
        return;
    }
    if (g_session.GetVendorPurchaseAmount(drag.item.m_itemIndex) == 0) {
        SendMsg(this, kMsgAccept);
        return;
    }
    shop_parts::EndDrag();
    Drags().ChatLine(MsgStr(kOnePieceTwiceText), kRed);
}

// Moves the dragged pieces into the picks, as far as AcceptDrop allows. The source is checked
// again because this runs from a message, by which time the drag may be gone or be another one.
void UIMerchantItemPurchaseWnd::Accept() {
    ShopDrag drag;
    if (!Drags().CurrentDrag(&drag) || drag.sourceKind != (m_isBuyingStore ? kFromWantedMirror : kFromShopList)) {
        shop_parts::EndDrag();
        return;
    }
    Drop drop;
    drop.selling = m_isBuyingStore;
    drop.already = g_session.GetVendorPurchaseAmount(drag.item.m_itemIndex);
    // A store's wants are matched by item id, a shop's goods by index.
    const int32_t id = drag.item.GetItemId();
    for (const ITEM_INFO& offered : g_session.m_vendorItemList)
        if (m_isBuyingStore ? offered.m_itemIndex != 0 && offered.GetItemId() == id
                            : offered.m_itemIndex == drag.item.m_itemIndex) {
            // The first match settles it: for a vending shop the pieces on offer, for a buying
            // store the pieces it still wants.
            drop.stock = offered.m_num;
            break;
        }
    drop.wanted = drag.amount;
    // Never more sold than is still held.
    if (m_isBuyingStore)
        drop.wanted = std::min(drop.wanted, g_session.FindBuyingStoreCandidate(drag.item.m_itemIndex).m_num);
    drop.unitPrice = drag.item.m_price2;
    drop.totalSoFar = PurchaseTotal();
    drop.money = int64_t(g_session.m_money);
    const DropResult result = AcceptDrop(drop);
    for (const std::string& line : result.lines) Drags().ChatLine(line, kRed);
    if (result.added > 0) {
        ITEM_INFO item = drag.item;
        item.m_num = result.added;
        g_session.AddVendorPurchaseItem(item);
        // The pieces sold leave the candidates before the mirror window is refilled below, so that
        // it shows what remains.
        if (m_isBuyingStore) g_session.RemoveCandidateItem(item, 2);
        SendMsg(this, kMsgRefill);
        if (m_isBuyingStore) shop_parts::SendTo(window_ids::kBuyingMirrorSellWnd, kMsgRefill);
    }
    shop_parts::EndDrag();
}

// The sale goes at once, unless it comes to more than the store's limit.
void UIMerchantItemPurchaseWnd::Sell() {
    // The limit is kept by the store's own window. If that window is not open the limit is 0, and
    // a sale with a total above 0 is refused.
    const auto* shop = dynamic_cast<const UIMerchantItemShopWnd*>(shop_parts::FindWindow(window_ids::kBuyingShopWnd));
    const int64_t limit = shop ? shop->m_limit : 0;
    const int64_t total = PurchaseTotal();
    // A total equal to the limit goes through. On a refusal the windows and the picks stay, so the
    // player can take pieces back and try again.
    if (total > limit || total > kMostTotal) {
        Drags().OkBox(MsgStr(kOverLimitText));
        return;
    }
    if (IWindowServices* services = GetWindowServices()) services->SendModeMsg(kSellToStore, m_ownerId, m_storeId);
    shop_parts::SendMode(mode_msg::kEndDialogue);
    // Last, because this window is among those closed: the ids must have been read before, and no
    // member may be used after it.
    CloseStore();
}

void UIMerchantItemPurchaseWnd::CloseAll() {
    if (m_isBuyingStore) CloseStore();
    else CloseShop();
}

// Hands the purchase to the confirmation box instead of sending it. The ids are copied into the
// box before this window closes, and the picks stay in the session, because the box still needs
// them for its total.
void UIMerchantItemPurchaseWnd::Buy() {
    if (IWindowServices* services = GetWindowServices())
        if (auto* box = dynamic_cast<UIMerchantItemPurchaseMSGWnd*>(services->OpenWindowById(window_ids::kVendorPurchaseMsgWnd)))
            box->SetPurchase(m_ownerId, m_storeId);
    shop_parts::SendMode(mode_msg::kEndDialogue);
    CloseShop();
}

void UIMerchantItemPurchaseWnd::Cancel() {
    CloseAll();
    shop_parts::SendMode(mode_msg::kEndDialogue);
    // Giving up drops the session's lists as well. The windows are closed by now, so this step
    // uses g_session and no member.
    g_session.ClearVendorLists();
}

std::vector<uint8_t> UIMerchantItemPurchaseWnd::GetSnapshotData() { return MakeEmptyTaggedList(kPurchaseSnapOpen); }

intptr_t UIMerchantItemPurchaseWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                            intptr_t d) {
    // The two buttons are recorded for the replay before they act, since acting may close this
    // window.
    if (message == kMsgChildCommand && (a == kBuy || a == kCancel)) RecordReplayMsg(a, b, c, d);
    switch (message) {
    case kMsgChildCommand:
        if (a == kBuy && m_isBuyingStore) Sell();
        else if (a == kBuy) Buy();
        else if (a == kCancel) Cancel();
        return 0;
    case kMsgResize:
        if (a == kBottomGrip) ResizeTo(int(std::clamp<intptr_t>(b, 0, 1000)), int(std::clamp<intptr_t>(c, 0, 1000)));
        return 0;
    case kMsgRefill: Refill(); return 0;
    case kMsgOwner:
        m_ownerId = int(a);
        m_storeId = int(b);
        return 0;
    case kMsgLayout: m_layoutRecord = TakeRecord<MERCHANTITEMPURCHASEWNDINFO>(*this, a); return 0;
    case kMsgAccept: Accept(); return 0;
    case kMsgRestore:
        if (RestoreFrom(a, b, kPurchaseSnapOpen)) SendMsg(this, kMsgRefill);
        return 0;
    default: return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// --- The confirmation box ---

void UIMerchantItemPurchaseMSGWnd::OnCreate(int cx, int cy) {
    auto label = [this](int w, int x, int y, const std::string& text) { return AddLabel(*this, w, x, y, text); };
    label(100, 16, 2, MsgStr(kBoxTitleText));
    label(200, 10, 20, MsgStr(kBoxQuestionText));
    m_totalText = label(200, 10, 40, "");
    label(200, 10, 60, MsgStr(kBoxNoteText));
    AddPictureButton(*this, "btn_buy", kBuy, cx - kBuyFromRight, cy - kButtonsFromBottom);
    AddPictureButton(*this, "btn_cancel", kCancel, cx - kCancelFromRight, cy - kButtonsFromBottom);
    m_defaultId = kBuy;
}

// Must be called after the box is created, as the total's label is made in OnCreate. The total is
// taken once, here, for display; the button handler sums the picks again.
void UIMerchantItemPurchaseMSGWnd::SetPurchase(int ownerId, int storeId) {
    m_ownerId = ownerId;
    m_storeId = storeId;
    const std::string total = shops::FormatThousands64(PurchaseTotal()) + " " + MsgStr(kBoxTotalWordText);
    if (m_totalText) m_totalText->SetText(total.c_str());
    Invalidate();
}

void UIMerchantItemPurchaseMSGWnd::OnDraw() {
    ClearDC(0xFFFFFFFF);
    DrawTitleBar(false, "");
    DrawButtonBar(2, m_w, 1);
}

// Both buttons end the same way, with the box closed and the lists cleared; only the buy button
// may send the request first. Everything else goes to the frame window.
intptr_t UIMerchantItemPurchaseMSGWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                               intptr_t d) {
    if (message != kMsgCommand || (a != kBuy && a != kCancel)) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    // The list has been checked against the money already; a total the
    // request cannot hold is still not sent.
    IWindowServices* services = GetWindowServices();
    // This must come before the lists are cleared, since the total is summed from them. A total of
    // 2147483647 is still sent; one more is not.
    if (a == kBuy && PurchaseTotal() <= kMostTotal && services) services->SendModeMsg(kBuyFromVendor, m_ownerId, m_storeId);
    if (services) services->CloseWindowById(window_ids::kVendorPurchaseMsgWnd);
    g_session.ClearVendorLists();
    return 0;
}

void RegisterVendorShopWnds() {
    // Two classes serve four window ids: the buying store's windows pass true, and that flag picks
    // the id, the texts and the drag sources they accept.
    RegisterWindowConstructor(window_ids::kVendorShopWnd, [](int) -> UIWindow* { return new UIMerchantItemShopWnd; });
    RegisterWindowConstructor(window_ids::kVendorPurchaseWnd,
                              [](int) -> UIWindow* { return new UIMerchantItemPurchaseWnd; });
    RegisterWindowConstructor(window_ids::kVendorPurchaseMsgWnd,
                              [](int) -> UIWindow* { return new UIMerchantItemPurchaseMSGWnd; });
    RegisterWindowConstructor(window_ids::kBuyingShopWnd, [](int) -> UIWindow* { return new UIMerchantItemShopWnd(true); });
    RegisterWindowConstructor(window_ids::kBuyingPurchaseWnd,
                              [](int) -> UIWindow* { return new UIMerchantItemPurchaseWnd(true); });
}

void UnregisterVendorShopWnds() {
    UnregisterWindowConstructor(window_ids::kVendorShopWnd);
    UnregisterWindowConstructor(window_ids::kVendorPurchaseWnd);
    UnregisterWindowConstructor(window_ids::kVendorPurchaseMsgWnd);
    UnregisterWindowConstructor(window_ids::kBuyingShopWnd);
    UnregisterWindowConstructor(window_ids::kBuyingPurchaseWnd);
}
