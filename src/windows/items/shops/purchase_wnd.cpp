/*
 * Keeps the list of goods the player means to buy: entries dropped from the shop list are checked
 * against the shop rules, added to the session's purchase list and bought with the Buy button. The
 * session holds the real list, and m_itemList is a copy that Refresh rebuilds, so a change to the
 * session list has to be followed by kMsgRefill. DragAndDrop either sends kMsgAccept at once or
 * asks for an amount, and Accept then reads the current drag afresh. The point shop flag changes
 * the currency, the place of the edit box, the funds counted and the course Buy takes.
 */
#include "windows/items/shops/purchase_wnd.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "game/mode_messages.h"
#include "replay/tagged_record.h"
#include "session/session.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_resizer.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/controls/ui_static_text.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_id.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/window_services.h"
#include "windows/items/shops/shop_wnd_parts.h"

using namespace shop_parts;

namespace {

constexpr int kTitleText = 166, kBonusLabelText = 1306, kCashLabelText = 1307, kShortOfPointsText = 1254;
constexpr int kBarInset = 15, kScrollTop = 14, kFrameRows = 38, kListRoom = 58;
constexpr int kEditX = 110, kEditFromBottom = 50, kParked = -100, kEditChars = 9;
constexpr int kTotalX = 12, kTotalFromBottom = 20;
constexpr int kBuyFromRight = 106, kCancelFromRight = 61, kButtonsFromBottom = 24;
constexpr int kAmountBuy = 1;
constexpr int kFont = 12;
constexpr uint32_t kEditBoxGrey = 0xFF8E8E8E;

// The number typed in the point edit, read as far as it is a number.
int64_t TypedNumber(const char* text) {
    // strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE would
    // turn a good number into 0.
    errno = 0;
    const long long value = std::strtoll(text ? text : "", nullptr, 10);
    // "12ab" gives 12, and null or text without a leading number gives 0. A number too large for
    // the type also becomes 0, not the largest value.
    return errno == ERANGE ? 0 : value;
}

} // namespace

UIItemPurchaseWnd::UIItemPurchaseWnd() { m_buttonBarStyle = 1; }

shops::Currency UIItemPurchaseWnd::Currency() const {
    if (!m_isPointShop) return {};
    return {true, Neighbours().ServiceType(), Neighbours().AccountKind()};
}

void UIItemPurchaseWnd::OnCreate(int cx, int cy) {
    m_pointEdit = new UIEditCtrl;
    m_pointEdit->Create(64, 16);
    m_pointEdit->SetMaxLength(kEditChars);
    m_pointEdit->SetBackColor(232, 232, 232);
    m_pointEdit->SetText("0");
    // The edit exists in both modes and waits outside the visible area; PlaceChildren brings it in
    // when the point shop is on.
    m_pointEdit->Move(kParked, kParked);
    AddChild(m_pointEdit);
    if (IWindowServices* services = GetWindowServices()) services->SetFocusWindow(m_pointEdit);
    // SendMsg answers kEnter by clamping the typed points in the point shop and ignores it
    // otherwise, so this command does not buy.
    m_defaultId = kEnter;
    m_totalText = new UIStaticText;
    m_totalText->Create(160, 15);
    m_totalText->Move(kTotalX, cy - 21);
    AddChild(m_totalText);
    auto* title = new UIStaticText;
    title->Create(160, 15);
    title->Move(16, 2);
    title->m_shadow = 1;
    title->SetText(MsgStr(kTitleText));
    AddChild(title);
    // Must come before the lines below, which use m_resizer and m_scrollBar without a null check.
    CreateGridControls(cx, cy);
    m_resizer->SetType(kResizeMode);
    m_scrollBar->Move(cx - kBarInset, kScrollTop);
    m_scrollBar->Resize(m_scrollBar->m_w, cy - kFrameRows);
    m_buttons[0] = AddPictureButton(*this, "btn_buy", kBuy, cx - kBuyFromRight, cy - kButtonsFromBottom);
    m_buttons[1] = AddPictureButton(*this, "btn_cancel", kCancel, cx - kCancelFromRight, cy - kButtonsFromBottom);
    m_rows = (cy - kFrameRows) / 32;
    m_cols = 1;
    // Sent as a message instead of calling Refresh, so a derived window's SendMsg can handle it.
    // It comes last because Refresh writes to the total text and the scroll bar.
    SendMsg(this, kMsgRefill);
    // The item parameter window beside the list is opened by the window
    // manager with this window (a second opening here made a second one,
    // which no close reached).
}

void UIItemPurchaseWnd::SaveLayout() {
    if (m_layoutInfo) m_layoutInfo->Set(m_x, m_y, m_w, m_h);
}

// Places what depends on the window size or the shop mode. ResizeTo calls it even when the size
// stayed the same, and SetPointShop calls it because the edit moves in or out.
void UIItemPurchaseWnd::PlaceChildren() {
    if (m_totalText) m_totalText->Move(kTotalX, m_h - kTotalFromBottom);
    if (m_pointEdit)
        m_isPointShop ? m_pointEdit->Move(kEditX, m_h - kEditFromBottom) : m_pointEdit->Move(kParked, kParked);
    if (m_buttons[0]) m_buttons[0]->Move(m_w - kBuyFromRight, m_h - kButtonsFromBottom);
    if (m_buttons[1]) m_buttons[1]->Move(m_w - kCancelFromRight, m_h - kButtonsFromBottom);
}

void UIItemPurchaseWnd::ResizeTo(int width, int height) {
    const shops::Size size = shops::SnapShopWindowSize(width, height);
    // While the snapped size stays the same, the row count and the scroll bar are left alone.
    if (size.width != m_w || size.height != m_h) {
        Resize(size.width, size.height);
        m_cols = 1;
        // A height of 186 gives (186 - 58) / 32 = 4 rows.
        m_rows = (size.height - kListRoom) / 32;
        if (m_resizer) m_resizer->Move(size.width - kBarInset, size.height - kBarInset);
        if (m_scrollBar) {
            m_scrollBar->Move(size.width - kBarInset, kScrollTop);
            m_scrollBar->Resize(m_scrollBar->m_w, size.height - kListRoom);
        }
        UpdateScrollBar();
    }
    PlaceChildren();
    if (IWindowServices* services = GetWindowServices()) services->UpdateSnapRect(this);
}

// Keeps the pointer, not a copy: SaveLayout later writes into this same record, so it must stay
// valid as long as the window holds it. Null means the window keeps its place and SaveLayout does
// nothing.
void UIItemPurchaseWnd::TakeLayout(ITEMPURCHASEWNDINFO* record) {
    m_layoutInfo = record;
    if (!record) return;
    FitLayout(*record);
    // Going through the message applies the 0 to 1000 clamp to the stored size as well.
    SendMsg(this, kMsgResize, kResizeMode, record->w, record->h);
    Move(record->x, record->y);
}

void UIItemPurchaseWnd::Refresh() {
    m_itemList.assign(g_session.m_purchaseList.begin(), g_session.m_purchaseList.end());
    // Keeps the selection inside a list that shrank: with entry 4 selected and 2 entries left it
    // becomes 1, and an empty list gives -1, no selection.
    m_selected = std::min(m_selected, int(m_itemList.size()) - 1);
    if (m_totalText) m_totalText->SetText(shops::TotalLine(PurchaseTotal(), Currency()).c_str());
    Invalidate();
    UpdateScrollBar();
}

// Shows a zero total in the new currency; the real sum returns with the next Refresh, so a caller
// with entries in the list sends kMsgRefill after the mode, as Restore does.
void UIItemPurchaseWnd::SetPointShop(bool pointShop) {
    m_isPointShop = pointShop ? 1 : 0;
    PlaceChildren();
    if (m_totalText) m_totalText->SetText(shops::ZeroTotalLine(Currency()).c_str());
    Invalidate();
}

void UIItemPurchaseWnd::OnDraw() {
    DrawFrame(*this, kFrameRows);
    // At title bar height there is no body to draw.
    if (m_h <= item_grid::kTitleHeight) return;
    for (int r = 0; r < (m_h - kListRoom) / 32; ++r) DrawItemWinMid(40, 17 + 32 * r);
    FillBox(40, 17, m_w - 50, 32 * ((m_h - kFrameRows) / 32), OpaqueColorChip(2, 2));
    const std::string word = shops::CurrencyWord(Currency());
    ForEachVisible([&](const ITEM_INFO& item, int slot, int position) {
        DrawRow(*this, item, slot, position == m_selected, word);
    });
    if (!m_isPointShop) return;
    TextOutWithColor(12, m_h - 48, MsgStr(kBonusLabelText), 0, 0, kFont, 0, false);
    TextOutWithColor(179, m_h - 48, MsgStr(kCashLabelText), 0, 0, kFont, 0, false);
    // One pixel larger on each side than the 64 by 16 edit at (110, m_h - 50), so it shows as a
    // border around it.
    FillBox(109, m_h - 51, 66, 18, kEditBoxGrey);
}

void UIItemPurchaseWnd::OnLBtnDown(int x, int y) {
    const ITEM_INFO item = PressedEntry(*this, m_selected, x, y);
    if (item.m_itemIndex == 0) return;
    // The press finds the entry in the window's copy, but the drag carries the session's entry
    // with its full amount.
    const ITEM_INFO entry = g_session.GetPurchaseItemById(item.m_itemName);
    Neighbours().StartItemDrag(kSourcePurchase, entry, entry.m_num);
}

void UIItemPurchaseWnd::OnMouseHover(int x, int y) { ShowToolTip(*this, x, y, true, Currency()); }

void UIItemPurchaseWnd::OnRBtnDown(int x, int y) { ShowItemInfo(GetItemAtPoint(x, y), 0); }

// Takes drags from the shop list while no trade window is open; anything else ends the drag. The
// record passed in is not used, as the drag is read from the neighbours.
void UIItemPurchaseWnd::DragAndDrop(int, int, const DRAG_INFO*) {
    ShopDrag drag;
    if (FindWindow(window_ids::kTradeWnd) || !Neighbours().CurrentDrag(&drag) || drag.sourceKind != kSourceShop) {
        EndDrag();
        return;
    }
    if (shops::IsOnePieceType(drag.item.m_type)) SendMsg(this, kMsgAccept);
    else Neighbours().AskAmount(kAmountBuy);
}

// Gathers the facts about the drop, lets AcceptPurchaseDrop decide how many pieces go in, and ends
// the drag on each way out.
void UIItemPurchaseWnd::Accept() {
    ShopDrag drag;
    if (!Neighbours().CurrentDrag(&drag)) {
        EndDrag();
        return;
    }
    shops::PurchaseDrop dropped;
    dropped.type = drag.item.m_type;
    dropped.amount = drag.amount;
    dropped.actualPrice = drag.item.m_price2;
    dropped.idInList = g_session.GetPurchaseAmountById(drag.item.m_itemName) != 0;
    // Sums over entries because one id may stand in several of them. The count comes from the
    // window's copy, which therefore has to match the session list by now.
    for (const ITEM_INFO& item : m_itemList)
        if (item.m_itemName == drag.item.m_itemName) dropped.heldOfId += item.m_num;
    dropped.entries = int(g_session.m_purchaseList.size());
    dropped.totalSoFar = PurchaseTotal();
    dropped.pointShop = m_isPointShop != 0;
    // Widened before adding: two balances of 2,000,000,000 make 4,000,000,000, too much for a
    // 32-bit int.
    dropped.moneyAvailable = m_isPointShop ? int64_t(g_session.m_cashBalance1) + g_session.m_cashBalance2
                                           : int64_t(g_session.m_money);
    const shops::PurchaseDropResult result = shops::AcceptPurchaseDrop(dropped);
    for (const std::string& line : result.lines) Neighbours().ChatLine(line, kRed);
    if (result.added > 0) {
        ITEM_INFO item = drag.item;
        // The rules may grant fewer pieces than were dragged, so the entry takes the granted
        // number.
        item.m_num = result.added;
        g_session.AddPurchaseItem(item);
        SendMsg(this, kMsgRefill);
    }
    EndDrag();
}

void UIItemPurchaseWnd::ClampPointEdit() {
    if (!m_pointEdit) return;
    const int64_t typed = TypedNumber(m_pointEdit->GetText());
    // With a balance of 500, a typed 800 becomes 500 and -5 becomes 0. A negative balance is
    // raised to 0 first, since std::clamp needs an upper bound not below the lower one.
    const int64_t kept = std::clamp<int64_t>(typed, 0, std::max(0, g_session.m_cashBalance2));
    m_pointEdit->SetText(std::to_string(kept).c_str());
    if (IWindowServices* services = GetWindowServices()) services->SetFocusWindow(nullptr);
}

void UIItemPurchaseWnd::Buy() {
    if (!m_isPointShop) {
        // The message carries no items, so the session lists are cleared after it has gone out.
        SendMode(mode_msg::kBuy);
        SendMode(mode_msg::kEndDialogue);
        g_session.ClearShopLists();
        return;
    }
    if (g_session.m_purchaseList.empty() || !m_pointEdit) return;
    const shops::PointBuy plan = shops::PlanPointBuy(TypedNumber(m_pointEdit->GetText()), g_session.m_cashBalance1,
                                                     g_session.m_cashBalance2, PurchaseTotal());
    // Writes back the points the plan settled on before any refusal or question, so the player
    // sees the number that the answer refers to.
    m_pointEdit->SetText(std::to_string(plan.spend).c_str());
    if (IWindowServices* services = GetWindowServices()) services->SetFocusWindow(nullptr);
    if (plan.refusalLine) {
        Neighbours().ChatLine(MsgStr(kShortOfPointsText), kRed);
        return;
    }
    if (plan.refusalBox) {
        Neighbours().OkBox(MsgStr(plan.refusalBox));
        return;
    }
    // Declining leaves both the list and the points in the edit as they are.
    if (!Neighbours().ConfirmBox(plan.confirmation)) return;
    m_pointEdit->SetText("0");
    // Unlike the money purchase, this neither ends the dialogue nor clears the lists here.
    SendMode(mode_msg::kBuyWithPoints, plan.spend);
    SendMsg(this, kMsgRefill);
}

void UIItemPurchaseWnd::Cancel() {
    if (IWindowServices* services = GetWindowServices()) {
        services->CloseWindowById(window_ids::kShopWnd);
        // This closes the window whose code is running; the steps after it work on the mode and
        // the session, not on the window's fields.
        services->CloseWindowById(window_ids::kPurchaseWnd);
    }
    SendMode(mode_msg::kEndDialogue);
    g_session.ClearShopLists();
}

// Brings back the windows, not their goods, since the snapshot holds just its begin and end
// records. A list that is not properly closed changes nothing.
void UIItemPurchaseWnd::Restore(const uint8_t* data, intptr_t length) {
    if (!data || length <= 0) return;
    const TaggedListResult read = ReadTaggedRecordList(data, size_t(length), kTagBegin, [](const TaggedRecord&) {});
    if (read.end != TaggedListEnd::Closed) return;
    IWindowServices* services = GetWindowServices();
    if (UIWindow* shop = services ? services->OpenWindowById(window_ids::kShopWnd) : nullptr) {
        // The mode is set before the refill in both windows, so the lists are rebuilt under the
        // right mode.
        shop->SendMsg(this, kMsgMode, 0, 0);
        shop->SendMsg(this, kMsgRefill);
    }
    SendMsg(this, kMsgMode, 0);
    SendMsg(this, kMsgRefill);
}

std::vector<uint8_t> UIItemPurchaseWnd::GetSnapshotData() {
    std::vector<uint8_t> list = MakeTaggedRecord(kTagBegin, nullptr, 0);
    AppendTaggedRecord(list, kTagEnd, nullptr, 0);
    return list;
}

intptr_t UIItemPurchaseWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                    intptr_t d) {
    // Recorded before it is carried out, because Buy and Cancel can clear the lists or close the
    // window.
    if (message == kMsgChildCommand) RecordReplayMsg(a, b, c, d);
    switch (message) {
    case kMsgChildCommand:
        if (a == kBuy) Buy();
        else if (a == kCancel) Cancel();
        else if (a == kEnter && m_isPointShop) ClampPointEdit();
        return 0;
    case kMsgResize:
        // Clamped while still intptr_t, so a huge value cannot wrap when narrowed to int.
        if (a == kResizeMode) ResizeTo(int(std::clamp<intptr_t>(b, 0, 1000)), int(std::clamp<intptr_t>(c, 0, 1000)));
        return 0;
    case kMsgRefill: Refresh(); return 0;
    case kMsgLayout: TakeLayout(reinterpret_cast<ITEMPURCHASEWNDINFO*>(a)); return 0;
    case kMsgMode: SetPointShop(a != 0); return 0;
    case kMsgAccept: Accept(); return 0;
    case kMsgRestore: Restore(reinterpret_cast<const uint8_t*>(a), b); return 0;
    default: return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void RegisterItemPurchaseWnd() {
    RegisterWindowConstructor(UIItemPurchaseWnd::kWindowId, [](int) -> UIWindow* { return new UIItemPurchaseWnd; });
}

void UnregisterItemPurchaseWnd() { UnregisterWindowConstructor(UIItemPurchaseWnd::kWindowId); }
