/*
 * Runs the cash shop window: it shows one category of the session's shop lists a page at a time,
 * gathers drops into the session's purchase list and sends that list as one request. Nearly all
 * control passes through SendMsg, where opening or choosing a category leads to
 * kMsgCategoryFilled, which sets the page count and then reloads m_itemList. A drag begins in
 * OnLBtnDown, is sorted by DragAndDrop and is settled by Dropped. The purchase list, its drawing
 * copy m_cartList and the running m_cartTotal describe the same entries, so a change to the first
 * must be followed in the other two.
 */
#include "windows/items/cash/cash_shop_wnd.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "session/session.h"
#include "shell/util.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/controls/ui_static_text.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_layout.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"
#include "windows/items/cash/cash_rules.h"
#include "windows/items/shops/shop_wnd_parts.h"

namespace {

using namespace cash;

// Modes handed to AskAmount, telling a drop from the grid onto the list from a drop off the list.
constexpr int kAmountFromGrid = 19, kAmountFromCart = 20;
constexpr int kNoSearchResult = 1069, kSoldOut = 2523, kStockLeft = 2524, kTooMany = 1704, kSearchLabel = 2071;
constexpr int kPriceLabel = 1854, kStockLabel = 1855, kPiecesLabel = 1856, kFreeLine = 1857, kCashLine = 1858,
              kFreeLabel = 1306, kOnSaleLabel = 2522;
constexpr int kCategoryTips[kCategories] = {1846, 1847, 1848, 1849, 1850, 1851, 1852, 1853, 2520, 1095};
constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kStockColour = 0x0096FF, kStockBack = 0xFFA0A0A0;
constexpr int kFont = 12;
// Four rows of 106 from y 56 reach down to 480. In x the left column ends at 251, the right one at
// 443, and the shopping list takes the rest.
constexpr int kRowHeight = 106, kRowTop = 56, kLeftColumnEnd = 251, kRightColumnEnd = 443, kCartLeft = 444;
// Bounds of the area ItemAt answers for. They do not match the rows exactly: y 50 to 55 lies above
// row 0 and finds nothing, and the last row is cut at 472 instead of 480.
constexpr int kHitLeft = 64, kHitRight = 620, kHitTop = 50, kHitBottom = 472;
constexpr int kCartRows = 4, kCartX = 453;
// A coordinate outside the window; the refresh button is moved there instead of being hidden.
constexpr int kParked = -100;
// The categories' pictures, in the client code page: normal ends in "b",
// the other states in "a".
constexpr const char* kCategoryNames[kCategories] = {
    "\xbd\xc5\xb1\xd4", "\xc0\xce\xb1\xe2", "\xc7\xd1\xc1\xa4", "\xc0\xd3\xb4\xeb\xc0\xe5\xba\xf1",
    "\xbf\xb5\xb1\xb8\xc0\xe5\xba\xf1", "\xb9\xf6\xc7\xc1", "\xc8\xb8\xba\xb9", "\xb1\xe2\xc5\xb8",
    "\xc6\xaf\xb0\xa1", "\xb0\xcb\xbb\xf6"};
constexpr char kBackground[] = QV_BASIC_INTERFACE "NC_BackGround3.bmp";
constexpr char kCollection[] = QV_UI_FOLDER "collection\\";
// Said when the purchase request would not fit its buffer.
constexpr char kTooLongLine[] = "The list is too long to send.";
// The layout the shop falls back on.
constexpr int kDefaultX = 0, kDefaultY = 30, kDefaultW = 640, kDefaultH = 508;

ICashShopNeighbours& Cash() { return shell::Need<ICashShopNeighbours>(); }
IShopWndNeighbours& Shop() { return shop_parts::Neighbours(); }

// The pictures are set before Create because the button takes its size from the bitmap. Hover,
// pressed and disabled share one picture, so the chosen category, whose button is disabled, keeps
// its highlighted look.
UIBitmapButton* AddButton(UIWindow& parent, int id, const std::string& normal, const std::string& other,
                          int x, int y, const char* tip) {
    auto* button = new UIBitmapButton;
    button->SetBitmapName(normal.c_str(), UIBitmapButton::kNormal);
    button->SetBitmapName(other.c_str(), UIBitmapButton::kHover);
    button->SetBitmapName(other.c_str(), UIBitmapButton::kPressed);
    button->SetBitmapName(other.c_str(), UIBitmapButton::kDisabled);
    button->Create(button->m_bitmapWidth, button->m_bitmapHeight);
    button->Move(x, y);
    button->m_id = id;
    button->SetToolTip(tip);
    parent.AddChild(button);
    return button;
}

// Adds a button with a third picture: AddButton gives the "_a" picture to three states, then the
// pressed one is replaced by "_b".
UIBitmapButton* AddFramedButton(UIWindow& parent, int id, const char* name, int x, int y, const char* tip) {
    const std::string base = std::string(QV_UI_FOLDER) + name;
    UIBitmapButton* button = AddButton(parent, id, base + ".bmp", base + "_a.bmp", x, y, tip);
    button->SetBitmapName((base + "_b.bmp").c_str(), UIBitmapButton::kPressed);
    return button;
}

// Reads the leading number of the text: "12x" gives 12, and null, empty or non-numeric text gives
// 0. errno is cleared first because strtoll leaves it alone on success, and a number outside 64
// bits becomes -1 instead of strtoll's capped value.
int64_t TypedNumber(const char* text) {
    errno = 0;
    const long long value = std::strtoll(text ? text : "", nullptr, 10);
    return errno == ERANGE ? -1 : value;
}

// The formatter is given an int, so the value is capped first: 3000000000 prints as 2147483647.
// This affects the display only.
std::string Thousands(int64_t n) {
    char text[kFormatThousandsSize];
    return FormatThousands(int(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX)), text);
}

// The end of an offer kept in the item's two values.
int64_t OfferEnd(const ITEM_INFO& item) {
    // m_extraValue is the low half and m_extraValue2 the high half. Each goes through uint32_t
    // first, since a negative low half would otherwise be sign-extended over the high one: -1 and
    // 1 give 0x1FFFFFFFF.
    return int64_t(uint64_t(uint32_t(item.m_extraValue)) | uint64_t(uint32_t(item.m_extraValue2)) << 32);
}

uint32_t NowMs() {
    IWindowServices* services = GetWindowServices();
    return services ? services->NowMs() : 0;
}

} // namespace

// Slots run down the left column and then down the right one: slot 5 is the right column's second
// row, at x 257 and y 56 + 106 = 162. ItemAt counts slots in the same order.
void UInCashWnd::SlotCorner(int k, int* x, int* y) {
    *x = k <= 3 ? 71 : 257;
    *y = kRowTop + kRowHeight * (k <= 3 ? k : k - 4);
}

// Starts with an empty shopping list and drops the results of an earlier search. The child
// controls are built here once, and the later messages rely on their pointers being set.
void UInCashWnd::OnCreate(int cx, int cy) {
    g_session.ClearShopLists();
    m_cartList.clear();
    m_pageCount = m_page = 1;
    g_session.ClearCashShopList(kSearchCategory);
    SendMsg(this, kMsgReload);
    AddCloseButton("Alt+X");
    auto* label = new UIStaticText;
    label->Create(GetTextWidth(MsgStr(kSearchLabel), 0, 0, kFont, true), 12);
    label->m_outline = 1;
    label->SetText(MsgStr(kSearchLabel), true);
    label->Move(20, 26);
    AddChild(label);
    m_searchEdit = new UIEditCtrl2;
    m_searchEdit->Create(64, 18);
    m_searchEdit->SetMaxLength(20);
    m_searchEdit->SetBackColor(215, 215, 215);
    // The label's width depends on the message text, so the search box, and the find button after
    // it, are placed relative to what comes before them.
    m_searchEdit->Move(20 + label->m_w, 22);
    AddChild(m_searchEdit);
    const std::string folder = QV_BASIC_INTERFACE;
    for (int i = 0; i < kCategories; ++i) {
        const std::string name = folder + kCategoryNames[i];
        // The id carries the category, 352 for category 0 up to 361 for category 9; SendMsg
        // subtracts kFirstCategory to get it back.
        m_categoryButtons[i] = AddButton(*this, kFirstCategory + i, name + "b.bmp", name + "a.bmp", 4, 74 + 45 * i,
                                         MsgStr(kCategoryTips[i]));
    }
    const struct {
        int id;
        const char* name;
        int x;
        const char* tip;
    } pages[] = {{kFirstPage, "NC_FirstPage", 203, MsgStr(1844)}, {kPrevPage, "NC_PrevPage", 216, "<="},
                 {kNextPage, "NC_NextPage", 276, "=>"},             {kLastPage, "NC_LastPage", 290, MsgStr(1845)}};
    for (const auto& p : pages) {
        const std::string picture = folder + p.name + ".bmp";
        AddButton(*this, p.id, picture, picture, p.x, cy - 55, p.tip);
    }
    AddFramedButton(*this, kBuy, "btn_buy", cx - 150, cy - 40, MsgStr(1842));
    AddFramedButton(*this, kClear, "btn_cancel", cx - 100, cy - 40, MsgStr(1843));
    AddFramedButton(*this, kClose, "btn_close", cx - 50, cy - 40, MsgStr(1299));
    AddFramedButton(*this, kFind, "btn_find", m_searchEdit->m_x + m_searchEdit->m_w + 10, 22, MsgStr(1095));
    // Created out of sight; PlaceRefreshButton brings it in for the special offers.
    m_refreshButton = AddFramedButton(*this, kRefresh, "btn_refresh", kParked, kParked, MsgStr(2521));
    m_pointsEdit = new UIEditCtrl2;
    m_pointsEdit->Create(64, 14);
    m_pointsEdit->SetMaxLength(64);
    m_pointsEdit->SetBackColor(215, 215, 215);
    m_pointsEdit->Move(358, cy - 38);
    AddChild(m_pointsEdit);
    m_cartScrollBar = new UIScrollBar;
    m_cartScrollBar->CreateAt(cx - 15, 17, UIScrollBar::kVertical, 463);
    m_cartScrollBar->SetRange(4, 4, 8);
    m_cartScrollBar->SetPos(0);
    m_cartScrollBar->SetShow(false);
    AddChild(m_cartScrollBar);
}

// Keeps the pointer, not a copy, so the caller's record must outlive its use by this window; null
// selects a static fallback, which leaves m_layout always set from here on. A record with no size,
// or with its corner off the screen, is overwritten with the default, as with x 700 on a screen
// 640 wide.
void UInCashWnd::TakeLayout(LayoutRect* record) {
    static LayoutRect s_unsaved;
    m_layout = record ? record : &s_unsaved;
    IWindowServices* services = GetWindowServices();
    const int sw = services ? services->GetScreenWidth() : 640, sh = services ? services->GetScreenHeight() : 480;
    if (m_layout->w <= 0 || m_layout->h <= 0 || m_layout->x < 0 || m_layout->y < 0 || m_layout->x >= sw ||
        m_layout->y >= sh)
        m_layout->Set(kDefaultX, kDefaultY, kDefaultW, kDefaultH);
    Move(m_layout->x, m_layout->y);
}

// Copies the category into m_itemList, leaving out records whose index is 0 and, among the special
// offers, those whose wear state is 0xFFFF. Grid drawing and ItemAt both count positions in this
// filtered list.
void UInCashWnd::Reload() {
    m_itemList.clear();
    if (m_category < 0 || m_category >= kCategories) return;
    for (const ITEM_INFO& item : g_session.m_cashShopLists[size_t(m_category)])
        if (item.m_itemIndex != 0 && (m_category != kSaleCategory || item.m_wearState != 0xFFFF))
            m_itemList.push_back(item);
    Invalidate();
}

void UInCashWnd::PlaceRefreshButton() {
    if (!m_refreshButton) return;
    if (m_category == kSaleCategory) m_refreshButton->Move(m_w - m_refreshButton->m_w - 10, 22);
    else m_refreshButton->Move(kParked, 156);
}

// Frees the old category's button before m_category changes, as the index is needed to find it.
// The choice is written out so that the next kMsgOpened can start on it.
void UInCashWnd::ChooseCategory(int category) {
    if (m_category >= 0 && m_category < kCategories) {
        m_categoryButtons[m_category]->SetDisabled(false);
        m_categoryButtons[m_category]->SetState(0);
    }
    m_category = std::clamp(category, 0, kCategories - 1);
    m_categoryButtons[m_category]->SetDisabled(true);
    PlaceRefreshButton();
    Cash().WriteCategory(uint32_t(m_category));
    SendMsg(this, kMsgCategoryFilled);
}

// Looks for the text in m_slotText, case included, and fills the search category with the matches.
// Empty text leaves the previous results untouched. When nothing matches, a box says so and the
// empty category is still opened.
void UInCashWnd::Search() {
    const std::string wanted = m_searchEdit->GetText() ? m_searchEdit->GetText() : "";
    if (wanted.empty()) return;
    ITEM_LIST& found = g_session.m_cashShopLists[kSearchCategory];
    found.clear();
    // The loop stops before the special offers and the search category, so the list being filled
    // is never the one being walked.
    for (int category = 0; category < kSaleCategory; ++category)
        for (const ITEM_INFO& item : g_session.m_cashShopLists[size_t(category)]) {
            if (item.m_slotText.find(wanted) == std::string::npos) continue;
            // An item may be sold in several categories; the first one found is kept, compared by
            // m_itemName.
            const bool known = std::any_of(found.begin(), found.end(), [&](const ITEM_INFO& f) {
                return f.m_itemName == item.m_itemName;
            });
            if (!known) found.push_back(item);
        }
    if (found.empty()) Shop().OkBox(MsgStr(kNoSearchResult));
    m_searchEdit->SetText("");
    // Goes through the same command as a click on the category's button, so the buttons, page and
    // saved category follow.
    SendMsg(this, kMsgCommand, kFirstCategory + kSearchCategory);
}

// Empties the session's list as well as this window's copy, and resets the total with them so that
// Buy has nothing to send.
void UInCashWnd::ClearCart() {
    m_cartTotal = 0;
    g_session.m_purchaseList.clear();
    m_cartList.clear();
    m_cartTop = 0;
    m_cartScrollBar->SetPos(0);
    m_cartScrollBar->SetShow(false);
    Invalidate();
}

// OnDraw shows this copy while ItemAt reads the session's list by position, so call it after each
// change to that list or a click may hit another entry than the one drawn.
void UInCashWnd::RebuildCart() {
    m_cartList.clear();
    for (const ITEM_INFO& item : g_session.m_purchaseList)
        if (item.m_itemIndex != 0) m_cartList.push_back(item);
}

// Guards the lower end only; callers limit the upper end by the number of entries.
void UInCashWnd::SetCartTop(int top) {
    m_cartTop = std::max(0, top);
    m_cartScrollBar->SetPos(m_cartTop);
    m_cartScrollBar->Invalidate();
    Invalidate();
}

// Nothing is sent until PlanBuy has accepted the points and the player has confirmed. The list is
// not emptied here; that happens when kMsgBalances arrives.
void UInCashWnd::Buy() {
    if (m_cartTotal <= 0) return;
    const int64_t points = TypedNumber(m_pointsEdit->GetText());
    const BuyPlan plan = PlanBuy(points, m_freePoints, m_cashPoints, m_cartTotal);
    if (plan.refusal) {
        Shop().ChatLine(MsgStr(plan.refusal), shop_parts::kRed);
        return;
    }
    if (!Shop().ConfirmBox(plan.question)) return;
    const std::vector<ITEM_INFO> list(g_session.m_purchaseList.begin(), g_session.m_purchaseList.end());
    // The narrowing to 32 bits comes after PlanBuy has judged the full 64-bit number.
    const std::vector<uint8_t> request = PurchaseRequest(uint32_t(points), list);
    if (request.empty()) {
        Shop().ChatLine(kTooLongLine, shop_parts::kRed);
        return;
    }
    Cash().SendPacket(request.data(), int(request.size()));
}

// Carries out a drag once its amount is known, in either direction. Every path out ends the drag,
// including the refusals, or it would stay open.
void UInCashWnd::Dropped() {
    ShopDrag drag;
    if (!Shop().CurrentDrag(&drag)) {
        shop_parts::EndDrag();
        return;
    }
    if (drag.sourceKind == kFromCart) {
        ITEM_INFO taken = drag.item;
        // The copy's m_num is set to the dragged amount so that the removal is told how many
        // pieces to take, not how many the record held.
        taken.m_num = drag.amount;
        g_session.RemovePurchaseItem(taken);
        // Widened before multiplying so that a large amount times price does not overflow an int.
        // Adding uses the same m_price2, which lets the two cancel out.
        m_cartTotal -= int64_t(drag.amount) * drag.item.m_price2;
        const int entries = int(g_session.m_purchaseList.size());
        if (entries <= 3) {
            m_cartScrollBar->SetRange(4, 4, 4);
            m_cartScrollBar->SetShow(false);
            SetCartTop(0);
        } else {
            m_cartScrollBar->SetRange(4, 4, entries + 1);
            // The furthest top is entries - 3, which leaves one of the four rows free below the
            // last entry. Going from 6 entries to 5 while at top 3 pulls the top back to 2.
            SetCartTop(std::min(m_cartTop, entries - 3));
        }
    } else if (drag.sourceKind == kFromGrid) {
        // A full list refuses the drop without a message, even for an item that is already on it.
        if (int(g_session.m_purchaseList.size()) >= kMostListEntries) {
            shop_parts::EndDrag();
            return;
        }
        int32_t count = drag.amount;
        if (m_category == kSaleCategory) {
            const auto offer = std::find_if(m_itemList.begin(), m_itemList.end(), [&](const ITEM_INFO& item) {
                return item.m_itemName == drag.item.m_itemName;
            });
            // An offer no longer in the category counts as -1, so it is reported as sold out just
            // like a stock of 0.
            const int32_t stock = offer == m_itemList.end() ? -1 : offer->m_num;
            const int32_t listed = g_session.GetPurchaseAmountById(drag.item.m_itemName);
            if (stock < 1) {
                Shop().OkBox(MsgStr(kSoldOut));
                shop_parts::EndDrag();
                return;
            }
            // What is already listed counts against the stock. If the allowed amount differs from
            // the one asked for, the player is told the stock and the allowed amount is used; 0
            // adds nothing.
            const int32_t allowed = OfferAmount(stock, listed, count);
            if (allowed != count) Shop().OkBox(text::CheckedFormat(MsgStr(kStockLeft), {stock}));
            count = allowed;
        }
        if (count > 0) {
            ITEM_INFO item = drag.item;
            item.m_num = count;
            // Any index other than 0 marks a real entry; with 0, RebuildCart would skip it and
            // clicks on it would be ignored. m_wearState passes on the value noted when the item
            // was picked up.
            item.m_itemIndex = -1;
            item.m_wearState = uint16_t(m_pickedTab);
            g_session.AddPurchaseItem(item);
            m_cartTotal += int64_t(count) * item.m_price2;
        }
        const int entries = int(g_session.m_purchaseList.size());
        // Scrolls to the end so that the newest entry is in view: with 5 entries the top becomes
        // 2, and entries 2, 3 and 4 fill the first three rows.
        if (entries == 4) {
            m_cartScrollBar->SetShow(true);
            m_cartScrollBar->SetRange(4, 4, 5);
            SetCartTop(1);
        } else if (entries >= 5) {
            m_cartScrollBar->SetRange(4, 4, entries + 1);
            SetCartTop(entries - 3);
        }
    }
    RebuildCart();
    shop_parts::EndDrag();
}

// Returns a copy and notes in m_hitIndex where it came from: 0 to 7 for a grid slot, the
// complement of the position for a list entry. The complement makes entry 0 negative too (-1), so
// the sign alone tells the two apart. A miss leaves m_hitIndex as it was, so check the item's
// index first.
ITEM_INFO UInCashWnd::ItemAt(int x, int y) {
    if (x < kHitLeft || x > kHitRight || y < kHitTop || y > kHitBottom) return {};
    int row = -1;
    // Both edges count and the upper row wins, so y 162 belongs to row 0.
    for (int r = 0; r < kCartRows && row < 0; ++r)
        if (y >= kRowTop + kRowHeight * r && y <= kRowTop + kRowHeight * (r + 1)) row = r;
    if (row < 0) return {};
    if (x <= kRightColumnEnd) {
        const int k = x <= kLeftColumnEnd ? row : 4 + row;
        // Slot 3 on page 2 is item 8 + 3 = 11.
        const size_t at = size_t(m_page - 1) * kItemsPerPage + size_t(k);
        if (at >= m_itemList.size()) return {};
        m_hitIndex = k;
        return *std::next(m_itemList.begin(), long(at));
    }
    const size_t at = size_t(m_cartTop + row);
    if (at >= g_session.m_purchaseList.size()) return {};
    m_hitIndex = ~int(at);
    return *std::next(g_session.m_purchaseList.begin(), long(at));
}

// The top 16 pixels belong to the frame. Elsewhere the press starts a drag of one piece, and for a
// grid item keeps its wear state for Dropped to store.
void UInCashWnd::OnLBtnDown(int x, int y) {
    if (y < 16) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    const ITEM_INFO item = ItemAt(x, y);
    if (item.m_itemIndex == 0) return;
    if (m_hitIndex < 0) {
        Shop().StartItemDrag(kFromCart, item, 1);
    } else {
        m_pickedTab = item.m_wearState;
        Shop().StartItemDrag(kFromGrid, item, 1);
    }
}

// Takes a list entry off with its whole amount, without asking; grid items are left alone.
void UInCashWnd::OnLBtnDblClk(int x, int y) {
    const ITEM_INFO item = ItemAt(x, y);
    if (item.m_itemIndex == 0 || m_hitIndex >= 0) return;
    g_session.RemovePurchaseItem(item);
    m_cartTotal -= int64_t(item.m_num) * item.m_price2;
    RebuildCart();
    const int entries = int(g_session.m_purchaseList.size());
    if (entries <= 3) {
        m_cartScrollBar->SetShow(false);
        SetCartTop(0);
    } else {
        m_cartScrollBar->SetRange(4, 4, entries + 1);
        SetCartTop(std::min(m_cartTop, entries - 3));
    }
}

void UInCashWnd::OnRBtnDown(int x, int y) {
    const ITEM_INFO item = ItemAt(x, y);
    if (item.m_itemIndex != 0 && m_hitIndex >= 0) shop_parts::ShowItemInfo(item, 0);
}

// With three entries or fewer there is nothing to scroll, and the message is not sent.
void UInCashWnd::OnWheel(int delta) {
    if (g_session.m_purchaseList.size() > 3) SendMsg(this, delta < 0 ? kMsgCartDown : kMsgCartUp);
}

// Only a drop that crosses between grid and list has an effect, and none does while the trade
// window is open. When the amount box is shown the drag is left running, because Dropped reads it
// afterwards; a single listed piece needs no question and is settled at once.
void UInCashWnd::DragAndDrop(int x, int y, const DRAG_INFO* record) {
    ShopDrag drag;
    if (shop_parts::FindWindow(window_ids::kTradeWnd) || !Shop().ReadDrag(record, &drag)) {
        shop_parts::EndDrag();
        return;
    }
    if (drag.sourceKind == kFromCart && x <= kCartLeft) {
        const int32_t listed = g_session.GetPurchaseAmountById(drag.item.m_itemName);
        if (listed <= 1) SendMsg(this, kMsgDropped);
        else Cash().AskAmount(kAmountFromCart, listed);
    } else if (drag.sourceKind == kFromGrid && x > kCartLeft) {
        Cash().AskAmount(kAmountFromGrid, 1);
    } else {
        shop_parts::EndDrag();
    }
}

// Paints from the window's current state and changes none of it. The background goes first, as it
// would cover anything drawn before it.
void UInCashWnd::OnDraw() {
    if (CBitmapRes* back = UIPicture(kBackground)) DrawBitmap(0, 0, back, false);
    const std::string pages = std::to_string(m_page) + " / " + std::to_string(m_pageCount);
    TextOutRightAlign(270, m_h - 55, pages.c_str(), 0, 0, kFont, kBlack);
    const std::string freeLine = text::CheckedFormat(MsgStr(kFreeLine), {Thousands(m_freePoints)});
    const std::string cashLine = text::CheckedFormat(MsgStr(kCashLine), {Thousands(m_cashPoints)});
    TextOutWithShadow(74, m_h - 36, freeLine.c_str(), 0, kBlack, kWhite, 0, kFont);
    TextOutWithShadow(74, m_h - 17, cashLine.c_str(), 0, kBlack, kWhite, 0, kFont);
    TextOutWithColor(260, m_h - 36, MsgStr(kFreeLabel), 0, 0, kFont, kBlack, false);
    TextOutWithColor(427, m_h - 36, "C", 0, 0, kFont, kBlack, false);
    const std::string total = "Total              :      " + Thousands(m_cartTotal);
    TextOutWithShadow(260, m_h - 17, total.c_str(), 0, kBlack, kWhite, 0, kFont);
    TextOutWithColor(427, m_h - 17, "C", 0, 0, kFont, kBlack, false);
    const auto picture = [&](const ITEM_INFO& item, int x, int y) {
        // An item without a resource name or picture still gets its text.
        if (const char* name = item.GetResourceName(); name && *name)
            if (CBitmapRes* art = UIPicture((std::string(kCollection) + name + ".bmp").c_str())) DrawBitmap(x, y, art, true);
    };
    const auto centred = [&](const std::string& text, int centre, int y) {
        const int width = GetTextWidth(text.c_str(), 0, 0, kFont, false);
        TextOutWithColor(centre - width / 2, y, text.c_str(), 0, 0, kFont, kBlack, false);
    };
    // Read once, so all offers on the page are measured against the same moment.
    const int64_t now = NowMs();
    for (int k = 0; k < kItemsPerPage; ++k) {
        const size_t at = size_t(m_page - 1) * kItemsPerPage + size_t(k);
        if (at >= m_itemList.size()) break;
        const ITEM_INFO& item = *std::next(m_itemList.begin(), long(at));
        int x0 = 0, y0 = 0;
        SlotCorner(k, &x0, &y0);
        picture(item, x0, y0);
        centred(item.GetDisplayName(), x0 + 90, y0 + 4);
        TextOutWithColor(x0 + 112, y0 + 64, MsgStr(kPriceLabel), 0, 0, kFont, kBlack, false);
        TextOutRightAlign(x0 + 152, y0 + 84, (" " + Thousands(item.m_price) + " C").c_str(), 0, 0, kFont, kBlack);
        if (m_category != kSaleCategory) continue;
        const std::string stock = std::string(MsgStr(kStockLabel)) + " : " +
                                  (item.m_num < 0 ? std::string("??") : std::to_string(item.m_num));
        const int width = GetTextWidth(stock.c_str(), 0, 0, kFont, false);
        // The box is as wide as the measured text and must be painted before it.
        FillBox(x0 + 10, y0 + 85, width, 14, kStockBack);
        TextOutWithColor(x0 + 10, y0 + 85, stock.c_str(), 0, 0, kFont, kStockColour, false);
        TextOutWithColor(x0 + 110, y0 + 20, MsgStr(kOnSaleLabel), 0, 0, kFont, kBlack, false);
        TextOutRightAlign(x0 + 160, y0 + 40, TimeLeft(OfferEnd(item), now).c_str(), 0, 0, kFont, kBlack);
    }
    int row = 0;
    // The start is capped at the list's size, since stepping an iterator beyond the end is
    // undefined; a top past the end simply draws no rows.
    for (auto it = std::next(m_cartList.begin(), std::min<long>(m_cartTop, long(m_cartList.size())));
         it != m_cartList.end() && row < kCartRows; ++it, ++row) {
        const int y = kRowTop + kRowHeight * row;
        picture(*it, kCartX, y);
        centred(it->GetDisplayName(), 535, y + 4);
        TextOutWithColor(565, y + 24, MsgStr(kPriceLabel), 0, 0, kFont, kBlack, false);
        TextOutWithColor(550, y + 42, (" " + Thousands(it->m_price) + " C").c_str(), 0, 0, kFont, kBlack, false);
        TextOutWithColor(565, y + 66, MsgStr(kStockLabel), 0, 0, kFont, kBlack, false);
        const std::string count = " " + std::to_string(it->m_num) + " " + MsgStr(kPiecesLabel);
        TextOutRightAlign(590, y + 84, count.c_str(), 0, 0, kFont, kBlack);
    }
}

// Handles button commands, scrolling, the drop and the shop's data messages; anything else goes to
// the base class. The entry count is taken before the message is handled, so it describes the list
// as it was on arrival.
intptr_t UInCashWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    IWindowServices* services = GetWindowServices();
    const int entries = int(g_session.m_purchaseList.size());
    switch (message) {
    case kMsgCommand:
        if (a >= kFirstCategory && a < kFirstCategory + kCategories) {
            ChooseCategory(int(a - kFirstCategory));
            return 0;
        }
        switch (a) {
        case kClose: {
            // The packet is just its id, low byte first: 0x4A, 0x08. It is sent before the window
            // is closed, and no member is used after the close.
            const uint8_t closed[2] = {uint8_t(kClosedNotice & 0xFF), uint8_t(kClosedNotice >> 8)};
            Cash().SendPacket(closed, 2);
            if (services) services->CloseWindowById(kWindowId);
            return 0;
        }
        case kBuy: Buy(); return 0;
        case kPrevPage: m_page = std::max(1, m_page - 1); Invalidate(); return 0;
        case kNextPage: m_page = std::min(m_pageCount, m_page + 1); Invalidate(); return 0;
        case kFirstPage: m_page = 1; Invalidate(); return 0;
        case kLastPage: m_page = m_pageCount; Invalidate(); return 0;
        case kFind: Search(); return 0;
        case kClear: ClearCart(); return 0;
        case kRefresh:
            // Sends one request per item of the whole category, not just of the page in view.
            for (const ITEM_INFO& item : m_itemList) {
                const std::vector<uint8_t> request = StockRequest(g_session.m_aid, uint16_t(item.GetItemId()));
                Cash().SendPacket(request.data(), int(request.size()));
            }
            return 0;
        default: return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
        }
    case kMsgWheelDelta:
        // The check for four entries also keeps the clamp valid, as its upper limit would drop
        // below 0 with fewer than three.
        if (entries >= 4) SetCartTop(std::clamp(m_cartTop + (a < 0 ? -1 : 1), 0, entries - 3));
        return 0;
    case kMsgCartUp: SetCartTop(m_cartTop - 1); return 0;
    // Stops at 4 as well, where a full list of eight shows its last four entries. A negative
    // result from a short list is raised to 0 by SetCartTop.
    case kMsgCartDown: SetCartTop(std::min({m_cartTop + 1, entries - 3, 4})); return 0;
    case kMsgLayout: TakeLayout(reinterpret_cast<LayoutRect*>(a)); return 0;
    case kMsgDropped: Dropped(); return 0;
    case kMsgReload: Reload(); return 0;
    case kMsgOpened:
        // Sets the category directly instead of through ChooseCategory, so the saved value is not
        // written back on opening.
        m_category = ClampCategory(Cash().ReadCategory());
        m_categoryButtons[m_category]->SetDisabled(true);
        PlaceRefreshButton();
        m_cashPoints = int(a);
        m_freePoints = int(b);
        SendMsg(this, kMsgCategoryFilled);
        return 0;
    case kMsgCategoryFilled:
        // Paging restarts at page 1, as the old page number may not exist in the new category.
        m_pageCount = PageCount(g_session.m_cashShopLists[size_t(std::clamp(m_category, 0, kCategories - 1))].size());
        m_page = 1;
        SendMsg(this, kMsgReload);
        return 0;
    // New balances make the typed points and the gathered list out of date, so both are reset,
    // whatever caused the update.
    case kMsgBalances:
        m_cashPoints = int(a);
        m_freePoints = int(b);
        m_pointsEdit->SetText("0");
        ClearCart();
        return 0;
    default: return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void RegisterCashShopWnd() {
    // The window is created on the heap on request by id; the int argument is not used.
    RegisterWindowConstructor(UInCashWnd::kWindowId, [](int) -> UIWindow* { return new UInCashWnd; });
}

void UnregisterCashShopWnd() { UnregisterWindowConstructor(UInCashWnd::kWindowId); }
