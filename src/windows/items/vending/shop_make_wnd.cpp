/*
 * Lets the player put together a vending shop or a buying store and hands the result to the game
 * mode. The goods live in the session's shop-make list: Accept moves a dragged item there from the
 * mirror's list, and Refill copies it into the window. Prices and counts live in edits tied to the
 * goods by row number alone, so edits and session entries must keep the same order. OnProcess
 * watches the focus and has SelectPriceRow check a vending price when its edit is left. Ok checks
 * the input, stores it in the session and posts the open request.
 */
#include "windows/items/vending/shop_make_wnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "game/mode_messages.h"
#include "replay/tagged_record.h"
#include "session/session.h"
#include "shell/mode.h"
#include "shell/mode_mgr.h"
#include "shell/neighbour_slot.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "text/word_filter.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_layout.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"
#include "windows/items/item_name_drawing.h"
#include "windows/items/item_wnd.h"
#include "windows/items/shops/sell_wnd.h"
#include "windows/items/shops/shop_rules.h"
#include "windows/items/shops/shop_wnd_neighbours.h"
#include "shell/ui_messages.h"

using namespace shop_make;

namespace {

constexpr int kCell = 32, kRowTop = 44, kFontHeight = 12;
constexpr int kTitleLabel = 282, kPriceLabel = 369, kEachWord = 588, kAtWord = 1721, kVendingTitle = 224,
              kBuyingTitle = 1720, kHeldLabel = 1722, kLimitLabel = 1723, kConfirmLabel = 2479;
constexpr int kCappedText = 1705, kAlreadyListedText = 1729, kChatRoomText = 587, kNotNumberText = 602,
              kUnidentifiedText = 603, kFreeText = 604, kAboveCapText = 2467, kEmptyVendingText = 2494,
              kEmptyBuyingText = 1724, kPriceLowText = 1725, kPriceHighText = 1726, kCountLowText = 1727,
              kCountHighText = 1728, kLimitLowText = 1730, kLimitHighText = 1731, kTotalTooHighText = 1870,
              kNoTitleText = 225, kBadWordText = 14, kBuyLineText = 1732;
constexpr int kQuestionText = 2473, kLargeUnitText = 2474, kLargeCountText = 2475, kSmallUnitText = 2476,
              kSmallCountText = 2477, kQuestionEndText = 2478;
constexpr int kChatRoomWnd = window_ids::kChatRoomWnd, kChatRoomMakeWnd = window_ids::kChatRoomMakeWnd;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kPaleYellow = 0x96FFFF, kYellow = 0x5AFFFF, kMoneyYellow = 0x78FFFF;  // 0x00BBGGRR
// Stands in edits that have no price yet. Ok parses the price of unused rows too, so this text has
// to read as a number.
constexpr const char* kZeroPrice = "0,000";
constexpr int kGreyEditable = 232, kGreyLocked = 182;

// Kept after a window closes: the check box of the next vending set-up starts from it.
bool g_confirmPrices = false;

// A price or count edit whose wheel scrolls the set-up window.
class WheelEdit final : public UIEditCtrl {
public:
    // The edits cover part of the rows, so a wheel turn over one is handed to the parent and the
    // list still scrolls.
    void OnWheel(int delta) override {
        if (m_parent) m_parent->OnWheel(delta);
    }
};

UIEditCtrl* MakeEdit(UIWindow& parent, int w, int maxLength, const char* text, int grey) {
    auto* edit = new WheelEdit;
    edit->Create(w, 16);
    edit->SetMaxLength(maxLength);
    edit->SetBackColor(grey, grey, grey);
    edit->SetText(text);
    parent.AddChild(edit);
    return edit;
}

IShopWndNeighbours* Neighbours() { return shop_wnd::Neighbours(); }

void PostToMode(int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) {
    if (CMode* mode = g_modeMgr.m_curMode) mode->SendMsg(message, a, b, c, 0);
}

void Box(const std::string& text) {
    if (IShopWndNeighbours* n = Neighbours()) n->OkBox(text);
}

bool Ask(const std::string& text) {
    IShopWndNeighbours* n = Neighbours();
    // Without the neighbour interface the answer is no, so the step that asked is not carried out.
    return n && n->ConfirmBox(text);
}

void ChatLine(const std::string& text, uint32_t colour) {
    if (IShopWndNeighbours* n = Neighbours()) n->ChatLine(text, colour);
}

bool IsOpen(int id) { return g_windowMgr.FindWindowById(id) != nullptr; }

// The positive number a message text holds, or 0.
int64_t NumberIn(int id) {
    // A text without a number gives 0, which LargePriceQuestion takes as a reason to ask nothing.
    const std::optional<int64_t> value = shops::ReadTypedNumber(MsgStr(id), INT64_MAX / 16);
    return value.value_or(0);
}

std::string Thousands(int64_t n) { return shops::FormatThousands64(n); }

// The closing line of the sale and buy lists: the money held, in Coin as
// the lines above it say it.
std::string CurrentCoinLine() {
    return "                                          Current Coin : " + Thousands(g_session.m_money) + " Coin";
}

std::string EditText(UIEditCtrl* edit) {
    const char* text = edit ? edit->GetText() : nullptr;
    return text ? text : "";
}

// A sale line's name: refine, the name with its cards or maker, the slots.
std::string SaleName(const ITEM_INFO& item) {
    std::string name;
    // The refine level is written here from its field, so the loop below leaves out name pieces
    // that start with a plus sign; otherwise +7 could show twice.
    if (item.m_refiningLevel != 0) name += "+" + std::to_string(item.m_refiningLevel) + " ";
    for (const std::string& piece : item.GetDisplayNamePieces())
        if (piece.rfind("+", 0) != 0) name += piece;
    return name;
}

} // namespace

namespace shop_make {

// The two units are read from message texts. An empty result means there is nothing to ask: a unit
// is missing or the price is below the small one. If the units were 1000 and 100, a price of 2350
// would give d = 2350 / 1000 = 2 and e = 350 / 100 = 3; a part that comes to 0 is left out of the
// question.
std::string LargePriceQuestion(int64_t price, const std::string& name) {
    const int64_t large = NumberIn(kLargeUnitText), small = NumberIn(kSmallUnitText);
    if (large <= 0 || small <= 0 || price < small) return {};
    std::string text = text::CheckedFormat(MsgStr(kQuestionText), {name});
    const int64_t d = price / large;
    if (d > 0) text += text::CheckedFormat(MsgStr(kLargeCountText), {int(d)});
    const int64_t e = price % large / small;
    if (e > 0) text += text::CheckedFormat(MsgStr(kSmallCountText), {int(e)});
    return text + MsgStr(kQuestionEndText);
}

} // namespace shop_make

bool ShopMakeConfirmPrices() { return g_confirmPrices; }
void SetShopMakeConfirmPrices(bool on) { g_confirmPrices = on; }

UIMerchantShopMakeWnd::UIMerchantShopMakeWnd(int buyingStore) : m_isBuyingStore(buyingStore ? 1 : 0) {
    m_id = WindowId();
}

// --- Creation and layout ---

void UIMerchantShopMakeWnd::OnCreate(int cx, int cy) {
    m_titleEdit = MakeEdit(*this, cx - 66, kMaxTitle, "", kGreyEditable);
    m_titleEdit->Move(41, 22);
    g_windowMgr.SetFocusWindow(m_titleEdit);

    m_scrollBar = new UIScrollBar;
    m_scrollBar->CreateAt(cx - 15, 17, UIScrollBar::kVertical, cy - 58);
    AddChild(m_scrollBar);

    // The row count comes from the session and is held to the limit of this kind, which also
    // bounds the row loops over the edits.
    m_numItemCountEdit = m_isBuyingStore ? std::clamp(g_session.m_buyingStoreSlotCount, 0, kBuyingRows)
                                         : std::clamp(g_session.m_shopMakeSlotCount, 0, kVendingRows);
    m_cols = 1;
    m_minRows = 4;
    for (int row = 0; row < m_numItemCountEdit; ++row) {
        if (m_isBuyingStore) {
            m_countEdit[row] = MakeEdit(*this, 42, 5, "0", kGreyEditable);
            m_countEdit[row]->Move(cx - 191, 54 + kCell * row);
        }
        // A vending price stays locked until Accept puts an item in its row; the edits of a buying
        // store are open from the start.
        m_priceEdit[row] = MakeEdit(*this, 64, 12, kZeroPrice, m_isBuyingStore ? kGreyEditable : kGreyLocked);
        m_priceEdit[row]->m_readOnly = !m_isBuyingStore;
        m_priceEdit[row]->Move(cx - 89, 54 + kCell * row);
    }
    if (m_isBuyingStore) {
        m_limitEdit = MakeEdit(*this, 74, 11, kZeroPrice, kGreyEditable);
        m_limitEdit->Move(GetTextWidth(MsgStr(kLimitLabel), 0, 0, kFontHeight, false) + 10, cy - 17);
    }
    m_buttons[0] = AddPictureButton(*this, "btn_ok", kOkButton, cx - 92, cy - 24);
    m_buttons[1] = AddPictureButton(*this, "btn_cancel", kCancelButton, cx - 46, cy - 24);
    // A live set-up starts with an empty list; while a replay plays, the entries already in the
    // session are kept.
    if (!shop_wnd::ReplayPlaying()) g_session.ClearShopMakeItems();
    if (!m_isBuyingStore) {
        m_priceCheck = new UICheckBox;
        m_priceCheck->m_id = kConfirmCheck;
        m_priceCheck->SetBitmapsAndLabel(QV_UI_FOLDER "checkbox_1.bmp", QV_UI_FOLDER "checkbox_0.bmp",
                                         MsgStr(kConfirmLabel));
        m_priceCheck->Create(140, 12);
        m_priceCheck->Move(12, cy - 20);
        m_priceCheck->m_state = g_confirmPrices ? 1 : 0;
        AddChild(m_priceCheck);
    }
    // RecalcLayout works out the frame's height from m_baseHeight, so it must be set before the
    // refill message below.
    m_baseHeight = cy;
    SendMsg(this, kMsgRefill);
}

void UIMerchantShopMakeWnd::SaveLayout() {
    // Writes into the record the layout message handed over, which must therefore stay alive as
    // long as the window may save. Before that message nothing is saved.
    if (m_layoutRecord) m_layoutRecord->Set(m_x, m_y, m_w, m_h);
}

// With 12 items and 7 visible rows the range is 5, and a start row of 6 left from a longer list is
// pulled back to 5. When everything fits, the start row returns to 0.
void UIMerchantShopMakeWnd::UpdateScrollBar() {
    if (!m_scrollBar) return;
    const int n = int(m_itemList.size());
    if (n > m_visibleRows) {
        m_canScroll = 1;
        m_scrollBar->SetRange(n - m_visibleRows, m_visibleRows, n);
        m_startRow = std::clamp(m_startRow, 0, n - m_visibleRows);
        m_scrollBar->SetPos(m_startRow);
    } else {
        m_canScroll = 0;
        m_startRow = 0;
        m_scrollBar->SetRange(0, m_visibleRows, n);
    }
}

void UIMerchantShopMakeWnd::RecalcLayout() {
    // The height without any rows: 220 - 4 * 32 = 92 for a base height of 220. On a screen 600
    // high, (600 - 92) / 32 = 15 rows would fit, cut down to the number of edits.
    const int c = m_baseHeight - kCell * m_minRows;
    const int n = int(m_itemList.size());
    m_visibleRows = std::max(0, std::min(m_numItemCountEdit, (g_windowMgr.m_screenHeight - c) / kCell));
    if (n >= m_minRows) {
        // Comes first because it sets m_canScroll from the new m_visibleRows, and the height
        // depends on that: six items that all fit give 92 + 6 * 32 = 284.
        UpdateScrollBar();
        const int height = c + kCell * (m_canScroll ? m_visibleRows : n);
        UIWindow::Resize(m_w, height);
        if (m_priceCheck) m_priceCheck->Move(12, m_h - 20);
        if (m_buttons[0]) m_buttons[0]->Move(m_w - 92, m_h - 24);
        if (m_buttons[1]) m_buttons[1]->Move(m_w - 46, m_h - 24);
        if (m_scrollBar) m_scrollBar->Resize(m_scrollBar->m_w, m_h - 58);
    }
    m_shownRows = std::max((m_h - c) / kCell, m_minRows);
    if (m_scrollBar) m_scrollBar->Invalidate();
}

// The clamping is left to UpdateScrollBar, so the result is the number of rows really moved: at
// row 4 with 5 as the last start row, asking for 7 returns 1.
int UIMerchantShopMakeWnd::ScrollTo(int row) {
    const int old = m_startRow;
    m_startRow = row;
    UpdateScrollBar();
    if (m_startRow != old) Invalidate();
    return m_startRow - old;
}

void UIMerchantShopMakeWnd::OnWheel(int delta) {
    if (!m_canScroll) return;
    // With four minimum rows this is 3, so a row from the old view stays in sight. A negative
    // delta moves down the list.
    const int step = std::min(m_minRows - 1, 3);
    SendMsg(this, kMsgScrollRows, delta < 0 ? step : -step);
}

// --- The list ---

void UIMerchantShopMakeWnd::Refill(intptr_t removedRow) {
    m_itemList.clear();
    for (int i = 0, n = g_session.GetShopMakeItemCount(); i < n; ++i) {
        ITEM_INFO item = g_session.GetShopMakeItemAt(i);
        if (item.m_itemIndex != 0) m_itemList.push_back(std::move(item));
    }
    // removedRow counts from 1, and 0 means nothing was taken out. With prices 10, 20, 30 and
    // removedRow 2, the 30 moves to the second edit and the third goes back to 0,000; two items
    // are left, so that third edit is also locked.
    if (!m_isBuyingStore && removedRow > 0 && removedRow <= m_numItemCountEdit) {
        const int a = int(removedRow);
        // The selection moves up with its item. When the first row is taken out while selected, it
        // becomes -1, which stands for no row.
        if (m_selectedRow >= a - 1) --m_selectedRow;
        const int n = int(m_itemList.size());
        // The prices move up with their items; the first empty row locks.
        for (int r = a - 1; r + 1 < m_numItemCountEdit; ++r) {
            m_priceEdit[r]->SetText(EditText(m_priceEdit[r + 1]).c_str());
            m_priceEdit[r + 1]->SetText(kZeroPrice);
        }
        if (n < m_numItemCountEdit && m_priceEdit[n]) {
            m_priceEdit[n]->m_readOnly = true;
            m_priceEdit[n]->SetBackColor(kGreyLocked, kGreyLocked, kGreyLocked);
            m_priceEdit[n]->SetText(kZeroPrice);
        }
    }
    RecalcLayout();
    Invalidate();
}

void UIMerchantShopMakeWnd::Focus(UIEditCtrl* edit) {
    if (!edit) return;
    g_windowMgr.SetFocusWindow(edit);
    // With the whole text selected, the first digit typed replaces the old number.
    edit->SelectAll();
}

// Moves the dragged item from the mirror's list to the shop-make list. The two session calls
// belong together: an item leaves the mirror just when it was added here, so no piece is lost or
// doubled. A drag from another source changes nothing, and the drag is ended either way.
void UIMerchantShopMakeWnd::Accept() {
    ShopDrag dragged;
    IShopWndNeighbours* drags = Neighbours();
    if (drags && drags->ReadDrag(nullptr, &dragged)) {
        ITEM_INFO item = dragged.item;
        const int listed = g_session.GetShopMakeItemCount();
        const bool full = m_numItemCountEdit <= listed;
        if (dragged.sourceKind == kFromVendingMirror) {
            // Never more than the mirror holds, nor past one stack.
            const int32_t inMirror = g_session.GetBuyingStoreCandidateAmount(item.m_itemIndex);
            int32_t count = std::clamp(dragged.amount, 0, std::min(inMirror, kMaxPieces));
            const int32_t already = g_session.GetShopMakeAmount(item.m_itemIndex);
            // The sum is made in 64 bits so it cannot overflow. The count is then cut to the room
            // left in the stack; when that is 0, nothing moves.
            if (int64_t(already) + count > kMaxPieces) {
                count = std::max(kMaxPieces - already, 0);
                g_windowMgr.DispatchUiMessage(ui_msg::kShowChat, 0, 0);
                ChatLine(text::CheckedFormat(MsgStr(kCappedText), {int(kMaxPieces)}), kRed);
            }
            if (count > 0) {
                item.m_num = count;
                // A full list still takes more pieces of an item it already holds, since those
                // need no new row.
                if (inMirror != 0 && (!full || already != 0)) {
                    g_session.AddShopMakeItem(item, false);
                    g_session.RemoveCandidateItem(item, 0);
                }
                const int v = std::clamp(g_session.GetShopMakeItemCount() - 1, 0, kVendingRows - 1);
                if (UIEditCtrl* edit = m_priceEdit[v]) {
                    // Opens the edit that OnCreate made read-only; Refill locks it again when the
                    // row becomes empty.
                    edit->m_readOnly = false;
                    edit->SetBackColor(kGreyEditable, kGreyEditable, kGreyEditable);
                    edit->SetText("0");
                    Focus(edit);
                }
            }
        } else if (dragged.sourceKind == kFromBuyingMirror) {
            if (!full) {
                // The add fails for an item that is already listed, and the item then stays in the
                // mirror.
                if (!g_session.AddShopMakeItem(item, true)) Box(MsgStr(kAlreadyListedText));
                else g_session.RemoveCandidateItem(item, 1);
            }
            const int v = std::clamp(g_session.GetShopMakeItemCount() - 1, 0, kBuyingRows - 1);
            if (m_priceEdit[v] && EditText(m_priceEdit[v]).empty()) {
                m_priceEdit[v]->SetText("0");
                Focus(m_priceEdit[v]);
            } else if (m_countEdit[v] && EditText(m_countEdit[v]).empty()) {
                m_countEdit[v]->SetText("0");
                Focus(m_countEdit[v]);
            }
        }
    }
    shop_wnd::EndDrag();
}

void UIMerchantShopMakeWnd::DragAndDrop(int x, int y, const DRAG_INFO* drag) {
    if (IsOpen(window_ids::kTradeWnd)) {
        UIFrameWnd::DragAndDrop(x, y, drag);
        return;
    }
    ShopDrag dragged;
    IShopWndNeighbours* drags = Neighbours();
    if (!drags || !drags->ReadDrag(drag, &dragged)) {
        shop_wnd::EndDrag();
        return;
    }
    // A single piece needs no question about the amount. An item for a buying store is taken
    // without one whatever its amount, as its count is typed into the row.
    if (dragged.sourceKind == kFromVendingMirror && dragged.amount != 1) drags->AskAmount(9);
    else if (dragged.sourceKind == kFromVendingMirror || dragged.sourceKind == kFromBuyingMirror)
        SendMsg(this, kMsgAccept);
    else shop_wnd::EndDrag();
}

// --- Mouse ---

ITEM_INFO UIMerchantShopMakeWnd::GetItemAtPoint(int x, int y) {
    // The 20 pixels on the right are kept out for the scroll bar. A y from 27 to 43 lies above the
    // first row, but the division rounds toward zero, (27 - 44) / 32 = 0, so it counts as row 0.
    if (x <= 0 || x >= m_w - 20 || y <= 26 || y >= kCell * m_shownRows + kRowTop) return {};
    const int r = (y - kRowTop) / kCell;
    int row = 0, position = 0;
    for (const ITEM_INFO& item : m_itemList) {
        if (position++ < m_startRow * m_cols) continue;
        if (item.GetItemId() >= item_grid::kPetEggFirst && item.GetItemId() <= item_grid::kPetEggLast &&
            item_grid::IsHiddenEntry(item))
            continue;
        // The icon column alone stands for the item; a point further right in the row gives an
        // empty one.
        if (row == r) return x <= 34 ? item : ITEM_INFO{};
        ++row;
    }
    return {};
}

void UIMerchantShopMakeWnd::OnLBtnDown(int x, int y) {
    if (y <= 16) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    if (shop_wnd::ReplayPlaying()) return;
    const ITEM_INFO item = GetItemAtPoint(x, y);
    if (item.m_itemIndex == 0) return;
    // m_itemList is a copy, so the entry is looked up again in the session and dragged with the
    // amount it has there.
    const ITEM_INFO listed = g_session.FindShopMakeItem(item.m_itemIndex);
    if (listed.m_itemIndex == 0) return;
    if (IShopWndNeighbours* drags = Neighbours())
        drags->StartItemDrag(m_isBuyingStore ? kFromBuyingSetUp : kFromVendingSetUp, listed, listed.m_num);
}

void UIMerchantShopMakeWnd::OnRBtnDown(int x, int y) {
    const ITEM_INFO item = GetItemAtPoint(x, y);
    if (item.m_itemIndex == 0) return;
    // Has is asked before Need. Without the interface Alt counts as not held, and the item's
    // details are shown.
    IItemWndNeighbours* moves = shell::Has<IItemWndNeighbours>() ? &shell::Need<IItemWndNeighbours>() : nullptr;
    if (!moves || !moves->IsAltHeld()) {
        shop_wnd::ShowItemInfo(this, item, 0);
        return;
    }
    // Alt: the row goes back to the mirror.
    const ITEM_INFO listed = g_session.FindShopMakeItem(item.m_itemIndex);
    IShopWndNeighbours* drags = Neighbours();
    if (listed.m_itemIndex == 0 || !drags) return;
    for (const auto& [mirror, kind] : {std::pair{window_ids::kVendingMirrorWnd, kFromVendingSetUp},
                                       std::pair{window_ids::kBuyingMirrorWnd, kFromBuyingSetUp}}) {
        UIWindow* window = g_windowMgr.FindWindowById(mirror);
        if (!window) continue;
        // The accept message carries no item, so the drag has to be started first; its kind goes
        // with the mirror that was found open.
        drags->StartItemDrag(kind, listed, listed.m_num);
        window->SendMsg(this, kMsgAccept);
        g_windowMgr.SetFocusWindow(nullptr);
        return;
    }
}

// --- Prices ---

std::optional<int64_t> UIMerchantShopMakeWnd::Typed(UIEditCtrl* edit) {
    // Shows the box itself, so a caller just has to stop on an empty result. A typed 0 is a value,
    // not a failure.
    const std::optional<int64_t> value = shops::ReadTypedNumber(EditText(edit));
    if (!value) Box(MsgStr(kNotNumberText));
    return value;
}

void UIMerchantShopMakeWnd::ResetPrice(int row) {
    if (row < 0 || row >= m_numItemCountEdit || !m_priceEdit[row]) return;
    m_priceEdit[row]->SetText(kZeroPrice);
    Focus(m_priceEdit[row]);
}

// Checks the price of the row being left before the new row becomes the selected one. With
// confirming off, or no row selected, it simply switches. After a refusal the old row is reset and
// keeps both selection and focus, and the false result makes Ok stop.
bool UIMerchantShopMakeWnd::SelectPriceRow(int row) {
    if (m_selectedRow < 0 || m_selectedRow >= m_numItemCountEdit || !g_confirmPrices) {
        m_selectedRow = row;
        return true;
    }
    UIEditCtrl* edit = m_priceEdit[m_selectedRow];
    const std::optional<int64_t> typed = Typed(edit);
    if (!typed) {
        ResetPrice(m_selectedRow);
        return false;
    }
    int64_t p = *typed;
    if (p > kPriceCap) {
        if (!Ask(MsgStr(kAboveCapText))) {
            ResetPrice(m_selectedRow);
            return false;
        }
        // The text and p have to stand for the same amount, since Ok reads the price from the edit
        // again.
        edit->SetText("1000000000");
        p = kPriceCap;
    }
    const ITEM_INFO entry = g_session.GetShopMakeItemAt(m_selectedRow);
    const std::string question = LargePriceQuestion(p, entry.GetIdentifiedName());
    if (!question.empty() && !Ask(question)) {
        ResetPrice(m_selectedRow);
        return false;
    }
    m_selectedRow = row;
    // No edit gets the focus when row is -1, which is what Ok passes and what OnProcess passes
    // once the focus is outside the price edits.
    if (row >= 0 && row < m_numItemCountEdit) Focus(m_priceEdit[row]);
    return true;
}

void UIMerchantShopMakeWnd::OnProcess() {
    if (m_isBuyingStore || g_windowMgr.m_modalResult != 0) return;
    // Leaving an edit is noticed by comparing the focus on each pass: going from the first price
    // to the title gives -1 against a selected row of 0, so the first price is checked.
    int focused = -1;
    for (int row = 0; row < m_numItemCountEdit; ++row)
        if (m_priceEdit[row] && g_windowMgr.GetFocusWindow() == m_priceEdit[row]) focused = row;
    if (focused == m_selectedRow) return;
    SelectPriceRow(focused);
    Invalidate();
}

// --- OK and Cancel ---

void UIMerchantShopMakeWnd::Ok() {
    if (IsOpen(kChatRoomWnd) || IsOpen(kChatRoomMakeWnd)) {
        Box(MsgStr(kChatRoomText));
        if (!m_isBuyingStore) g_windowMgr.CloseWindowById(WindowId());
        return;
    }
    // Checks the row that is still selected, which OnProcess has not yet seen being left. A
    // refused price stops the OK here.
    if (!m_isBuyingStore && !SelectPriceRow(-1)) return;
    const int entries = int(m_itemList.size());
    if (m_isBuyingStore && entries == 0) return Box(MsgStr(kEmptyBuyingText));
    if (!m_isBuyingStore && g_session.GetShopMakeItemCount() == 0) return Box(MsgStr(kEmptyVendingText));
    // The numbers are collected in locals and reach the session after the questions below, so an
    // answer of no leaves the session's prices as they were.
    std::vector<int64_t> prices(m_numItemCountEdit, 0), counts(m_numItemCountEdit, 0);
    bool free = false, aboveCap = false;
    for (int j = 0; j < m_numItemCountEdit; ++j) {
        const std::optional<int64_t> p = Typed(m_priceEdit[j]);
        if (!p) return;
        prices[j] = *p;
        if (m_isBuyingStore) {
            // A row without an item must still hold a number, but that number is not held to the
            // price range.
            if (j >= entries) continue;
            const ITEM_INFO entry = g_session.GetShopMakeItemAt(j);
            if (*p < 1) return Box(text::CheckedFormat(MsgStr(kPriceLowText), {entry.GetDisplayName()}));
            if (*p > kBuyingPriceCap) return Box(text::CheckedFormat(MsgStr(kPriceHighText), {entry.GetDisplayName()}));
            continue;
        }
        if (j >= g_session.GetShopMakeItemCount()) continue;
        const ITEM_INFO entry = g_session.GetShopMakeItemAt(j);
        if (entry.m_itemIndex == 0) return;
        if (!entry.m_isIdentified) return Box(MsgStr(kUnidentifiedText));
        if (*p == 0) free = true;
        // With confirming on, SelectPriceRow has already asked about such a price and lowered it
        // to the cap.
        if (!g_confirmPrices && *p > kPriceCap) aboveCap = true;
    }
    int64_t limit = 0;
    if (!m_isBuyingStore) {
        // Asked after the loop, so several free items bring up one question instead of one each.
        if (free && !Ask(MsgStr(kFreeText))) return;
        if (aboveCap && !Ask(MsgStr(kAboveCapText))) return;
    } else {
        const int rows = std::min(m_numItemCountEdit, entries);
        for (int j = 0; j < rows; ++j) {
            const std::optional<int64_t> q = Typed(m_countEdit[j]);
            if (!q) return;
            counts[j] = *q;
            const ITEM_INFO entry = g_session.GetShopMakeItemAt(j);
            if (*q <= 0) return Box(text::CheckedFormat(MsgStr(kCountLowText), {entry.GetDisplayName()}));
            if (*q + entry.m_num > kMaxHeld)
                return Box(text::CheckedFormat(MsgStr(kCountHighText), {entry.GetDisplayName()}));
        }
        const std::optional<int64_t> typedLimit = Typed(m_limitEdit);
        if (!typedLimit) return;
        limit = *typedLimit;
        if (limit <= 0) return Box(MsgStr(kLimitLowText));
        if (limit > g_session.m_money) return Box(MsgStr(kLimitHighText));
        int64_t total = 0;
        // Multiplied in 64 bits, since a single product can pass the 32-bit range: at a price of
        // 99,990,000, 21 pieces make 2,099,790,000 and pass, while 22 make 2,199,780,000 and are
        // refused.
        for (int j = 0; j < rows; ++j) total += prices[j] * counts[j];
        if (total > INT32_MAX) return Box(MsgStr(kTotalTooHighText));
    }
    const std::string title = EditText(m_titleEdit);
    if (title.empty()) return Box(MsgStr(kNoTitleText));
    if (!g_badWordFilter.IsClean(title.c_str())) return Box(MsgStr(kBadWordText));
    const int serviceType = Neighbours() ? Neighbours()->ServiceType() : 0;
    for (int j = 0; j < m_numItemCountEdit; ++j) {
        // For service type 2 an empty field is refused here even when Typed let it through as a
        // number.
        if (serviceType == 2 && EditText(m_priceEdit[j]).empty()) return Box(MsgStr(kNotNumberText));
        g_session.SetShopMakePrice(j, int32_t(prices[j]));
    }
    // Kept with the window: the game mode reads the title after this returns.
    m_postedTitle = title;
    const std::string* shown = &m_postedTitle;
    if (m_isBuyingStore) {
        for (int j = 0; j < m_numItemCountEdit; ++j) {
            if (serviceType == 2 && EditText(m_countEdit[j]).empty()) return Box(MsgStr(kNotNumberText));
            g_session.SetShopMakeAmount(j, int32_t(counts[j]));
        }
        // The 1 marks an OK; Cancel sends 0 in its place. The buy list is not printed here but on
        // kMsgPrintBuyList, while the sale list below is printed at once.
        PostToMode(mode_msg::kOpenBuyingStore, reinterpret_cast<intptr_t>(shown->c_str()), 1, intptr_t(limit));
        RecordReplayTextMsg(1, shown->c_str());
        return;
    }
    PostToMode(mode_msg::kOpenVending, reinterpret_cast<intptr_t>(shown->c_str()), 1, 0);
    RecordReplayTextMsg(1, shown->c_str());
    PrintSaleList();
}

void UIMerchantShopMakeWnd::PrintSaleList() {
    ChatLine("======================  SALE LIST  ======================", kPaleYellow);
    int row = 0;
    for (const ITEM_INFO& item : m_itemList) {
        const int64_t price = row < m_numItemCountEdit ? shops::ReadTypedNumber(EditText(m_priceEdit[row])).value_or(0) : 0;
        ++row;
        const std::string shownPrice = price > kPriceCap ? "1,000,000,000" : Thousands(price);
        ChatLine("    " + SaleName(item) + "  :  " + shownPrice + "  Coin", kYellow);
    }
    ChatLine(CurrentCoinLine(), kMoneyYellow);
    ChatLine("============================ ============================", kPaleYellow);
}

void UIMerchantShopMakeWnd::PrintBuyList() {
    ChatLine("======================  BUY LIST  ======================", kPaleYellow);
    int row = 0;
    for (const ITEM_INFO& item : m_itemList) {
        const int64_t price = row < m_numItemCountEdit ? shops::ReadTypedNumber(EditText(m_priceEdit[row])).value_or(0) : 0;
        const int64_t count = row < kBuyingRows ? shops::ReadTypedNumber(EditText(m_countEdit[row])).value_or(0) : 0;
        ++row;
        const std::string priceText = price > kBuyingPriceCap ? "99,990,000" : Thousands(price);
        const std::string wantedText = count >= 10000 ? "9,999" : Thousands(count);
        ChatLine(text::CheckedFormat(MsgStr(kBuyLineText), {item.GetIdentifiedName(), priceText, wantedText}), kYellow);
    }
    ChatLine(CurrentCoinLine(), kMoneyYellow);
    ChatLine("============================ ============================", kPaleYellow);
}

void UIMerchantShopMakeWnd::Cancel() {
    // The 0 where Ok sends 1 marks the set-up as given up. A buying store sends no title with it,
    // a vending shop does.
    if (m_isBuyingStore) PostToMode(mode_msg::kOpenBuyingStore, 0, 0, 0);
    else {
        m_postedTitle = EditText(m_titleEdit);
        PostToMode(mode_msg::kOpenVending, reinterpret_cast<intptr_t>(m_postedTitle.c_str()), 0, 0);
    }
    RecordReplayMsg(kCancelButton, 0, 0, 0);
    g_windowMgr.CloseWindowById(WindowId());
}

// --- Drawing ---

void UIMerchantShopMakeWnd::OnDraw() {
    DrawTitleBar(false, "", m_w);
    if (m_h <= 17) return;
    FillBox(0, 17, m_w, m_h - 38, shop_wnd::SkinColour(2, 2));
    const int barRows = m_isBuyingStore ? 2 : 1;
    const int barRow = DrawButtonBar(2, m_w, barRows);
    const char* title = MsgStr(m_isBuyingStore ? kBuyingTitle : kVendingTitle);
    // The white copy, one pixel to the right and below, gives the black title a light edge. It has
    // to be drawn first or it would cover the black one.
    TextOutWithColor(17, 4, title, 0, 0, kFontHeight, 0xFFFFFF, false);
    TextOutWithColor(16, 3, title, 0, 0, kFontHeight, 0, false);
    TextOutWithColor(2, 25, MsgStr(kTitleLabel), 0, 0, kFontHeight, 0, false);
    // The edits are child windows, so drawing is where they follow the scroll position: with start
    // row 2, row 2 stands at 54 and row 3 at 86. Code that changes m_startRow must therefore
    // invalidate the window, as ScrollTo does.
    for (int i = 0; i < m_numItemCountEdit; ++i) {
        const bool shown = i >= m_startRow && i < m_startRow + m_shownRows;
        const int y = 54 + kCell * (i - m_startRow);
        if (m_priceEdit[i]) {
            m_priceEdit[i]->SetShow(shown);
            if (shown) m_priceEdit[i]->Move(m_w - 89, y);
        }
        // A count edit out of view is not hidden but moved past the right edge: 280 - 191 + 340 =
        // 429 in a window 280 wide.
        if (m_countEdit[i]) m_countEdit[i]->Move(shown ? m_w - 191 : m_w - 191 + 340, y);
    }
    if (m_isBuyingStore) {
        const int rows = std::max(int(m_itemList.size()), m_minRows);
        for (int k = 0; k < rows; ++k) {
            TextOutWithColor(m_w - 125, 57 + kCell * k, MsgStr(kAtWord), 0, 0, kFontHeight, 0, false);
            TextOutWithColor(m_w - 146, 57 + kCell * k, MsgStr(kEachWord), 0, 0, kFontHeight, 0, false);
            DrawItemWinMid(3, kRowTop + kCell * k);
        }
        // Falls back to 21 when DrawButtonBar gives no height. The money and weight line stands
        // one such bar row above the limit line, which is why a buying store asks for two.
        const int h = barRow > 0 ? barRow : 21;
        const int limitX = GetTextWidth(MsgStr(kLimitLabel), 0, 0, kFontHeight, false) + 10;
        if (m_limitEdit) m_limitEdit->Move(limitX, m_h - h + 5);
        TextOutWithColor(5, m_h - h + 5, MsgStr(kLimitLabel), 0, 0, kFontHeight, 0, false);
        TextOutWithColor(limitX + 74 + 5, m_h - h + 5, "Coin", 0, 0, kFontHeight, 0, false);
        TextOutWithColor(5, m_h - 2 * h + 5, MsgStr(kHeldLabel), 0, 0, kFontHeight, 0, false);
        const std::string money = Thousands(g_session.m_money) + " Coin";
        TextOutRightAlign(155, m_h - 2 * h + 5, money.c_str(), 0, 0, kFontHeight, 0);
        char weight[48];
        std::snprintf(weight, sizeof weight, "Weight : %3d / %3d", g_session.m_weight, g_session.m_maxWeight);
        // Worked out in 64 bits so the multiplication cannot overflow, and a maximum of 0 is taken
        // as 1 to avoid dividing by it. 1000 of 2000 gives 50 and is already drawn in red.
        const bool heavy = int64_t(g_session.m_weight) * 100 / std::max(g_session.m_maxWeight, 1) >= 50;
        TextOutRightAlign(m_w - 20, m_h - 2 * h + 5, weight, 0, 0, kFontHeight, heavy ? 0x0000FF : 0);
    } else {
        for (int k = 0; k < m_shownRows; ++k) {
            TextOutWithColor(m_w - 135, 57 + kCell * k, MsgStr(kPriceLabel), 0, 0, kFontHeight, 0, false);
            DrawItemWinMid(3, kRowTop + kCell * k);
        }
    }
    int j = 0, position = 0;
    for (const ITEM_INFO& item : m_itemList) {
        // position rises for hidden entries too, because it stands first in the condition, so they
        // count as scroll steps; j counts the rows really drawn.
        if (position++ < m_startRow * m_cols || item_grid::IsHiddenEntry(item)) continue;
        if (j >= m_shownRows) break;
        DrawItemIconWithCount(7, 48 + kCell * j, item, false, false);
        item_name::DrawItemName(*this, 39, 57 + kCell * j, item, 0);
        ++j;
    }
}

// --- Messages ---

intptr_t UIMerchantShopMakeWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                        intptr_t d) {
    switch (message) {
    case kMsgCommand:
        if (a == kOkButton) Ok();
        else if (a == kCancelButton) Cancel();
        else if (a == kConfirmCheck) g_confirmPrices = !g_confirmPrices;
        return 0;
    // The clamp lets the value fit an int and keeps the sum with m_startRow from overflowing.
    case kMsgScrollRows: return ScrollTo(m_startRow + int(std::clamp<intptr_t>(a, -1000, 1000)));
    // A page is three of the four minimum rows, so one row of the old view stays in sight.
    case kMsgPageUp: return ScrollTo(m_startRow - m_minRows + 1);
    case kMsgPageDown: return ScrollTo(m_startRow + m_minRows - 1);
    case kMsgRefill: Refill(a); return 0;
    case kMsgLayout: {
        m_layoutRecord = reinterpret_cast<LayoutRect*>(a);
        if (!m_layoutRecord) return 0;
        LayoutRect& r = *m_layoutRecord;
        const int sw = g_windowMgr.m_screenWidth, sh = g_windowMgr.m_screenHeight;
        // A saved place is used when it has exactly this size and lies wholly on the screen. At x
        // = 600 on a screen 800 wide the right edge would be 880, so the record is set back to 0,
        // 240.
        if (r.w != 280 || r.h != 220 || r.x < 0 || r.y < 0 || r.x + r.w > sw || r.y + r.h > sh) r.Set(0, 240, 280, 220);
        Move(r.x, r.y);
        return 0;
    }
    case kMsgAccept: Accept(); return 0;
    case kMsgPrintBuyList:
        if (m_isBuyingStore) PrintBuyList();
        return 0;
    case kMsgRestore:
        if (a && b > 0) Restore(reinterpret_cast<const uint8_t*>(a), size_t(b));
        return 0;
    // Other messages end here with 0 and are not passed on to the base class.
    default: (void)sender, (void)c, (void)d; return 0;
    }
}

// --- Replay snapshots ---

std::vector<uint8_t> UIMerchantShopMakeWnd::GetSnapshotData() {
    const uint16_t tag = m_isBuyingStore ? kSnapBuying : kSnapVending;
    // The snapshot holds no goods or prices. It is an outer record around one empty record with
    // the next tag, and finding that one makes Restore open the mirror again.
    return MakeTaggedRecordOfBuffer(tag, MakeTaggedRecord(uint16_t(tag + 1), nullptr, 0));
}

void UIMerchantShopMakeWnd::Restore(const uint8_t* data, size_t size) {
    const uint16_t tag = m_isBuyingStore ? kSnapBuying : kSnapVending;
    CTaggedRecordHeader outer;
    if (!ReadTaggedRecordHeader(data, size, 0, outer) || outer.tag != tag) return;
    // Only the sub-records that lie wholly inside the outer record count.
    const size_t total = std::min<size_t>(size, kTaggedRecordHeader + size_t(outer.length));
    // A record that claims more bytes than were given is refused whole; past this line total is
    // exactly the end of the outer record.
    if (kTaggedRecordHeader + size_t(outer.length) > size) return;
    size_t at = kTaggedRecordHeader;
    CTaggedRecordHeader inner;
    while (ReadTaggedRecordHeader(data, total, at, inner)) {
        if (at + kTaggedRecordHeader + inner.length > total) return;
        if (inner.tag == tag + 1 && inner.length == 0) {
            UIWindow* mirror = g_windowMgr.OpenWindowById(m_isBuyingStore ? window_ids::kBuyingMirrorWnd
                                                                          : window_ids::kVendingMirrorWnd);
            if (mirror) mirror->SendMsg(this, kMsgRefill);
            return;
        }
        // A sub-record with another tag is stepped over by its own length, so it does not stop the
        // search.
        at += kTaggedRecordHeader + inner.length;
    }
}

void RegisterShopMakeWnds() {
    RegisterWindowConstructor(window_ids::kVendingMakeWnd, [](int) -> UIWindow* { return new UIMerchantShopMakeWnd(0); });
    RegisterWindowConstructor(window_ids::kBuyingMakeWnd, [](int) -> UIWindow* { return new UIMerchantShopMakeWnd(1); });
}

void UnregisterShopMakeWnds() {
    UnregisterWindowConstructor(window_ids::kVendingMakeWnd);
    UnregisterWindowConstructor(window_ids::kBuyingMakeWnd);
}
