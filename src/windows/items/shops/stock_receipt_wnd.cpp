/*
 * Shows the entries of a finished purchase, adds up their prices and closes the deal on OK.
 * Entries arrive one by one through kMsgAddResult and collect in m_itemList; kMsgRefill then
 * writes the total, which adding an entry does not do. kMsgHeight passes a new height on to
 * kMsgResize, which snaps the size, places the controls and centres the window. Drawing, pressing
 * and hovering rely on the helpers in shop_parts.
 */
#include "windows/items/shops/stock_receipt_wnd.h"

#include <algorithm>
#include <cstdlib>

#include "game/mode_messages.h"
#include "session/session.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_resizer.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/controls/ui_static_text.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/window_services.h"
#include "windows/items/shops/shop_rules.h"
#include "windows/items/shops/shop_wnd_parts.h"

using namespace shop_parts;

namespace {

constexpr int kTitleText = 2530;
constexpr int kBarInset = 15, kScrollTop = 14;
constexpr int kTotalX = 12, kOkFromRight = 61, kButtonsFromBottom = 24;
constexpr int kDragOne = 1;

} // namespace

// A zero m_drawCount makes DrawRow use the icon without a count, and a nonzero m_buttonBarStyle
// makes DrawFrame ask for bar style 2.
UIParaResultWnd::UIParaResultWnd() {
    m_drawCount = 0;
    m_buttonBarStyle = 1;
}

void UIParaResultWnd::OnCreate(int cx, int cy) {
    m_totalText = new UIStaticText;
    m_totalText->Create(160, 15);
    m_totalText->Move(kTotalX, cy - 21);
    AddChild(m_totalText);
    m_titleText = new UIStaticText;
    m_titleText->Create(70, 15);
    m_titleText->Move(16, 2);
    m_titleText->m_shadow = 1;
    m_titleText->SetText(MsgStr(kTitleText));
    AddChild(m_titleText);
    // Must come before the next lines, which use m_resizer and m_scrollBar without a null test.
    CreateGridControls(cx, cy);
    m_resizer->SetType(kResizeMode);
    m_scrollBar->Move(cx - kBarInset, kScrollTop);
    m_scrollBar->Resize(m_scrollBar->m_w, cy - m_footerHeight - 17);
    m_buttons[0] = AddPictureButton(*this, "btn_ok", kOk, cx - kOkFromRight, cy - kButtonsFromBottom);
    // With a footer of 29 and no balance line, a height of 174 gives (174 - 29 - 17) / 32 = 4
    // rows.
    m_rows = ListRows(cy);
    m_cols = 1;
    ShowTotal();
}

void UIParaResultWnd::AddResultItem(const ITEM_SUMMARY& summary, int32_t count) {
    ITEM_INFO entry;
    entry.SetFromSummary(summary);
    // Index 0 would mark the entry as empty, and the tool tip, the information window and the drag
    // would pass it over; -1 makes it count as present.
    entry.m_itemIndex = -1;
    entry.m_isIdentified = 1;
    entry.m_num = count;
    // The id's number is read from its text; atoi gives 0 for text that does not begin with a
    // number.
    entry.SetItemId(std::atoi(entry.m_itemName.c_str()));
    m_itemList.push_back(std::move(entry));
    UpdateScrollBar();
    Invalidate();
}

void UIParaResultWnd::ShowTotal() {
    int64_t total = 0;
    // Price times count is taken in 64 bits, since a single entry can already exceed 32.
    for (const ITEM_INFO& item : m_itemList) total += int64_t(item.m_price2) * item.m_num;
    if (m_totalText) m_totalText->SetText(shops::TotalLine(total, {}).c_str());
}

// Sized as the shop window is, then placed in the middle of the screen.
void UIParaResultWnd::ResizeAndCentre(int width, int height) {
    // The result is ignored on purpose of order: the controls are placed and the window centred
    // even when the size stayed the same.
    ResizeShopList(*this, width, height, m_footerHeight + m_balanceHeight + 17);
    if (m_totalText) m_totalText->Move(kTotalX, m_h - 20);
    if (m_buttons[0]) m_buttons[0]->Move(m_w - kOkFromRight, m_h - kButtonsFromBottom);
    IWindowServices* services = GetWindowServices();
    if (!services) return;
    // Uses the snapped size, so it must follow the resize: a window 280 wide on a screen of 640
    // goes to x 320 - 140 = 180.
    Move(services->GetScreenWidth() / 2 - m_w / 2, services->GetScreenHeight() / 2 - m_h / 2);
    services->UpdateSnapRect(this);
}

void UIParaResultWnd::OnDraw() {
    DrawFrame(*this, m_footerHeight + 17);
    if (m_h <= item_grid::kTitleHeight) return;
    for (int r = 0; r < m_rows; ++r) DrawItemWinMid(40, 17 + 32 * r);
    // Painted over the row backgrounds and before the entries, which would otherwise be covered.
    // At width 280 it is 32 * (240 / 32) - 32 = 192 pixels wide.
    FillBox(72, 17, 32 * ((m_w - 40) / 32) - 32, 32 * m_rows, OpaqueColorChip(2, 2));
    const std::string letter = shops::CurrencyLetter({});
    ForEachVisible([&](const ITEM_INFO& item, int slot, int position) {
        // The slot decides where the row is drawn, while the selection is matched against the
        // position.
        DrawRow(*this, item, slot, position == m_selected, letter);
    });
}

void UIParaResultWnd::OnLBtnDown(int x, int y) {
    const ITEM_INFO item = PressedEntry(*this, m_selected, x, y);
    // PressedEntry gives an empty record during a replay too, so no drag starts then.
    if (item.m_itemIndex == 0) return;
    Neighbours().StartItemDrag(kSourceShop, item, kDragOne);
}

void UIParaResultWnd::OnMouseHover(int x, int y) { ShowToolTip(*this, x, y, false, {}); }

void UIParaResultWnd::OnRBtnDown(int x, int y) { ShowItemInfo(GetItemAtPoint(x, y), 0); }

intptr_t UIParaResultWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgChildCommand:
        if (a != kOk) return 0;
        RecordReplayMsg(a, b, c, d);
        // Ends the deal with the same two messages, in the same order, as Cancel in the stock
        // purchase window, and then clears the lists.
        SendMode(mode_msg::kPointPurchaseClosed);
        SendMode(mode_msg::kEndDialogue);
        g_session.ClearShopLists();
        return 0;
    case kMsgResize:
        if (a == kResizeMode)
            ResizeAndCentre(int(std::clamp<intptr_t>(b, 0, 1000)), int(std::clamp<intptr_t>(c, 0, 1000)));
        return 0;
    case kMsgRefill: ShowTotal(); return 0;
    case kMsgLayout:
        // Writes a zero total whatever the list holds; a later kMsgRefill puts the real sum back.
        if (m_totalText) m_totalText->SetText(shops::ZeroTotalLine({}).c_str());
        return 0;
    case kMsgHeight:
        m_drawCount = 0;
        if (m_titleText) m_titleText->SetText(MsgStr(kTitleText));
        // The height arrives in a and the current width is kept, so the change takes the same path
        // as dragging the grip.
        SendMsg(this, kMsgResize, kResizeMode, m_w, a);
        return 0;
    case kMsgAddResult:
        if (a) AddResultItem(*reinterpret_cast<const ITEM_SUMMARY*>(a), int32_t(b));
        return 0;
    default: return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void RegisterParaResultWnd() {
    RegisterWindowConstructor(UIParaResultWnd::kWindowId, [](int) -> UIWindow* { return new UIParaResultWnd; });
}

void UnregisterParaResultWnd() { UnregisterWindowConstructor(UIParaResultWnd::kWindowId); }
