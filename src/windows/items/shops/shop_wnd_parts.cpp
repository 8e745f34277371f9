/*
 * Shared helpers for the shop windows: they draw the frame and the rows, answer hovering and
 * pressing on an entry, and carry messages to the game mode and to other windows. A record with
 * m_itemIndex 0 counts as empty, so the tool tip and the information window ignore it and a press
 * on it starts no drag. The window services are fetched at the point of use and may be null;
 * messages are then dropped and border pictures left out.
 */
#include "windows/items/shops/shop_wnd_parts.h"

#include "files/formats/bitmap_res.h"
#include "game/mode_messages.h"
#include "session/session.h"
#include "text/msg_str.h"
#include "shell/mode.h"
#include "shell/mode_mgr.h"
#include "shell/neighbour_slot.h"
#include "ui/controls/ui_resizer.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/controls/ui_button.h"
#include "ui/manager/window_id.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"
#include "windows/items/item_base_wnd.h"
#include "windows/items/item_name_drawing.h"

namespace shop_parts {

namespace {

constexpr int kBorderStep = 8, kFillerLeft = 20, kNameFont = 12;
constexpr int kHighlightX = 72, kHighlightWidth = 191, kHighlightHeight = 28;
constexpr int kIconX = 44, kNameX = 76, kTextTop = 27;  // a row's text, centred on its 32 pixels

} // namespace

IShopWndNeighbours& Neighbours() { return shell::Need<IShopWndNeighbours>(); }

UIBitmapButton* AddBasicButton(UIWindow& parent, const char* name, int id, int x, int y) {
    auto* button = new UIBitmapButton;
    const std::string base = std::string(QV_BASIC_INTERFACE) + name;
    button->SetBitmapName((base + ".bmp").c_str(), UIBitmapButton::kNormal);
    button->SetBitmapName((base + "_a.bmp").c_str(), UIBitmapButton::kHover);
    button->SetBitmapName((base + "_a.bmp").c_str(), UIBitmapButton::kPressed);
    // The pictures must be named before this, since the button takes its size from them.
    button->Create(button->m_bitmapWidth, button->m_bitmapHeight);
    button->Move(x, y);
    button->m_id = id;
    parent.AddChild(button);
    return button;
}

void PostMode(int message, intptr_t a, intptr_t b, intptr_t c) {
    // Goes straight to the mode manager, so unlike SendMode it does not need the window services.
    if (CMode* mode = g_modeMgr.m_curMode) mode->SendMsg(message, a, b, c);
}

void RedLine(const std::string& text) { Neighbours().ChatLine(text, kRed); }

void SendMode(int message, intptr_t a) {
    if (IWindowServices* services = GetWindowServices()) services->SendModeMsg(message, a, 0);
}

void EndDrag() { SendMode(mode_msg::kCancelDrag); }

// Null means either no services or no such window. SendTo then drops its message, so its callers
// need not check that the other window is open.
UIWindow* FindWindow(int id) {
    IWindowServices* services = GetWindowServices();
    return services ? services->FindWindowById(id) : nullptr;
}

void SendTo(int id, int message, intptr_t a, intptr_t b) {
    if (UIWindow* window = FindWindow(id)) window->SendMsg(nullptr, message, a, b);
}

void DrawFrame(UIItemBaseWnd& window, int bottom) {
    window.DrawTitleBar(false, "", window.m_w);
    // At title height there is no body, so neither borders nor button bar are drawn.
    if (window.m_h <= item_grid::kTitleHeight) return;
    const int body = window.m_h - bottom;
    IWindowServices* services = GetWindowServices();
    CBitmapRes* left = services ? services->GetUIBitmap(QV_BASIC_INTERFACE "itemwin_left.bmp") : nullptr;
    CBitmapRes* right = services ? services->GetUIBitmap(QV_BASIC_INTERFACE "itemwin_right.bmp") : nullptr;
    // Rounded up so that the border reaches the end of the body: 100 pixels give (100 + 7) / 8 =
    // 13 steps of 8, which run 4 pixels past the end. The button bar is drawn later for that
    // reason among the last things here.
    for (int k = 0; body > 0 && k < (body + kBorderStep - 1) / kBorderStep; ++k) {
        const int y = kRowsTop + kBorderStep * k;
        if (left) window.DrawBitmap(0, y, left, false);
        if (right) window.DrawBitmap(window.m_w - right->m_width, y, right, false);
    }
    if (body > 0) {
        // Two boxes cover what whole 32-pixel cells leave over. At width 280 the first is (280 -
        // 60) % 32 = 28 wide; for a body of 100 the second is 100 % 32 = 4 high and lies under the
        // third row, at y 17 + 96 = 113.
        const uint32_t skin = OpaqueColorChip(2, 2);
        window.FillBox(kFillerLeft, kRowsTop, (window.m_w - 60) % kRowHeight, body, skin);
        window.FillBox(kFillerLeft, kRowsTop + kRowHeight * (body / kRowHeight), window.m_w - 24, body % kRowHeight,
                       skin);
    }
    window.DrawButtonBar(window.m_buttonBarStyle ? 2 : 0, window.m_w, 1);
}

void DrawRow(UIItemBaseWnd& window, const ITEM_INFO& item, int row, bool selected, const std::string& word) {
    const int top = kRowHeight * row;
    if (selected) window.FillBox(kHighlightX, top + 19, kHighlightWidth, kHighlightHeight, OpaqueColorChip(6, 2));
    if (window.m_drawCount) window.DrawItemIconWithCount(kIconX, top + 21, item, false, false);
    else window.DrawItemInfoIcon(kIconX, top + 21, item, false);
    item_name::DrawItemName(window, kNameX, top + kTextTop, item, 0);
    const std::string price = shops::PriceText(item.m_price, item.m_price2, word);
    window.TextOutRightAlign(window.m_w - kPriceRightInset, top + kTextTop, price.c_str(), 0, 0, kNameFont, 0);
}

void ShowToolTip(UIItemBaseWnd& window, int x, int y, bool withCount, const shops::Currency& currency) {
    IWindowServices* services = GetWindowServices();
    if (!services) return;
    const ITEM_INFO item = window.GetItemAtPoint(x, y);
    if (item.m_itemIndex == 0) return;
    const std::string word = shops::CurrencyWord(currency);
    std::string text = item.GetDisplayName();
    if (withCount) text += " " + std::to_string(item.m_num) + " " + MsgStr(588);
    // The first price appears only when it differs from the one to pay: 100 and 90 read "100 ->
    // 90" before the currency word.
    if (item.m_price != item.m_price2) text += " " + std::to_string(item.m_price) + " ->";
    text += " " + shops::FormatThousands64(item.m_price2) + " " + word;
    const int cellX = item_grid::kGridLeft + kRowHeight * ((x - item_grid::kGridLeft) / kRowHeight);
    // Integer division ties the balloon to the row and not to the pointer: y 60 gives 1 + 32 * (43
    // / 32) = 33, which is 16 pixels above that row's top at 49.
    const int cellY = 1 + kRowHeight * ((y - kRowsTop) / kRowHeight);
    services->ShowHelpBalloon(text.c_str(), window.m_x + cellX, window.m_y + cellY, item_name::ShownNameColour(item));
}

void ShowItemInfo(const ITEM_INFO& item, int flag) {
    IWindowServices* services = GetWindowServices();
    if (!services || item.m_itemIndex == 0) return;
    // The entry goes by address, and PressedEntry passes a local, so the receiver must not keep
    // the pointer after the call.
    if (UIWindow* info = services->OpenWindowById(window_ids::kItemInfoWnd))
        info->SendMsg(nullptr, kUiShowItem, reinterpret_cast<intptr_t>(&item), flag);
}

ITEM_INFO PressedEntry(UIItemBaseWnd& window, int& selected, int x, int y) {
    // The qualified call reaches the frame's own handler. A virtual call would come back to the
    // window's OnLBtnDown, which calls this function, and recurse.
    if (y <= item_grid::kTitleHeight - 1) window.UIFrameWnd::OnLBtnDown(x, y);
    const int slot = window.GetSlotAtPoint(x, y);
    if (slot != selected) {
        selected = slot;
        window.Invalidate();
    }
    IWindowServices* services = GetWindowServices();
    // Tested after the selection has moved, so a replay still shows the selection although nothing
    // can be dragged.
    if (services && services->IsReplayPlaying()) return {};
    ITEM_INFO item = window.GetItemAtPoint(x, y);
    if (item.m_itemIndex != 0) return item;
    item = window.GetItemByIndex(selected);
    ShowItemInfo(item, 1);
    return item;
}

bool ResizeShopList(UIItemBaseWnd& window, int width, int height, int listBottom) {
    constexpr int kBarInset = 15, kScrollTop = 14;
    const shops::Size size = shops::SnapShopWindowSize(width, height);
    if (size.width == window.m_w && size.height == window.m_h) return false;
    window.Resize(size.width, size.height);
    window.m_cols = 1;
    // A partly visible row is not counted: height 180 with a listBottom of 46 leaves 134 / 32 = 4
    // rows. The scroll bar is updated at the end, once the row count and its own size are set.
    window.m_rows = (size.height - listBottom) / kRowHeight;
    if (window.m_resizer) window.m_resizer->Move(size.width - kBarInset, size.height - kBarInset);
    if (window.m_scrollBar) {
        window.m_scrollBar->Move(size.width - kBarInset, kScrollTop);
        window.m_scrollBar->Resize(window.m_scrollBar->m_w, size.height - listBottom);
    }
    window.UpdateScrollBar();
    return true;
}

int64_t PurchaseTotal() { return g_session.GetPurchaseTotal(); }

} // namespace shop_parts
