#pragma once
// What the shop window and the purchase window share: their neighbours,
// the frame around the rows, a row's price, the tool tip over an entry, and
// the layout record's check.
#include <cstdint>
#include <string>

#include "data/items/item_info.h"
#include "game/mode_messages.h"
#include "windows/items/shops/shop_rules.h"
#include "windows/items/shops/shop_wnd_neighbours.h"
#include "ui/manager/window_id.h"
#include "ui/window/window_services.h"

class UIBitmapButton;
class UIItemBaseWnd;
class UIWindow;

namespace shop_parts {

constexpr int kUiRefresh = 23, kUiShowItem = 24;
constexpr int kSourceShop = 3, kSourcePurchase = 4, kSourceSell = 5;
constexpr uint32_t kRed = 0x0000FF;
constexpr int kRowHeight = 32, kRowsTop = 17, kPriceRightInset = 18;

IShopWndNeighbours& Neighbours();
// A button of "basic_interface" pictures: `name` + ".bmp" normal and
// `name` + "_a.bmp" hovered and pressed, sized by its picture.
UIBitmapButton* AddBasicButton(UIWindow& parent, const char* name, int id, int x, int y);
// A mode message with up to three arguments to the current mode; nothing
// outside one.
void PostMode(int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0);
// A chat line in red.
void RedLine(const std::string& text);
// Mode message to the current mode (none without the window services).
void SendMode(int message, intptr_t a = 0);
void EndDrag();
// The window of that id, or null.
UIWindow* FindWindow(int id);
void SendTo(int id, int message, intptr_t a = 0, intptr_t b = 0);

// The frame around the rows: title bar, side borders and filler boxes down
// to `height - bottom`, and the button bar.
void DrawFrame(UIItemBaseWnd& window, int bottom);
// One row's icon, name and price at row r; `word` ends the price.
void DrawRow(UIItemBaseWnd& window, const ITEM_INFO& item, int row, bool selected, const std::string& word);
// The help balloon over the entry under (x, y): name and price, with the
// count for `withCount`.
void ShowToolTip(UIItemBaseWnd& window, int x, int y, bool withCount, const shops::Currency& currency);
// Sends the entry under the point to the item information window.
void ShowItemInfo(const ITEM_INFO& item, int flag);

// A layout record reset to its default when it does not lie on the screen.
template <class Record>
void FitLayout(Record& record) {
    IWindowServices* services = GetWindowServices();
    const int sw = services ? services->GetScreenWidth() : 640, sh = services ? services->GetScreenHeight() : 480;
    if (!record.IsValid(sw, sh)) record.SetDefault(sw, sh);
}

// A left press on a row: the selection follows it (redrawn when it moves),
// and the entry to drag is the one under the point or, past the item area,
// the selected one, which then also goes to the item information window.
// An empty record (m_itemIndex 0) when nothing is to be dragged, and during
// a replay.
ITEM_INFO PressedEntry(UIItemBaseWnd& window, int& selected, int x, int y);

// The shop-sized window snapped to the shop windows' sizes, its rows those
// above `listBottom` (the pixels under the list), its grip and scroll bar
// placed; false when the size stayed.
bool ResizeShopList(UIItemBaseWnd& window, int width, int height, int listBottom);

// The purchase list's total, in 64 bits.
int64_t PurchaseTotal();

} // namespace shop_parts
