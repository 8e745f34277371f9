#pragma once
// The base of the framed windows that show items as a grid of 32-pixel
// icons (inventory, shops, storage and their kin). It owns the list of the
// items the window shows, the grid's geometry, whole-row scrolling through a
// vertical scroll bar and the wheel, the snapping of a user resize to whole
// cells, the standard drawing of frame, cells and icons, and the look-ups
// from a mouse point to an item. What fills the list and what clicks and
// drops do is the subclass's.
//
// Grid (window coordinates): the title bar is the top 17 pixels (a window
// 17 high is minimised); cells of 32 x 32 start at (40, 17); 21 pixels
// below the grid hold the button bar. The scroll bar lies at (w - 15, 17),
// h - 38 long; the resize handle is 16 x 16 at (w - 15, h - 15).
#include <cstdint>
#include <list>

#include "data/items/item_info.h"
#include "ui/manager/window_messages.h"
#include "ui/window/ui_frame_wnd.h"

class UIBitmapButton;
class UIResizer;
class UIScrollBar;

namespace item_grid {

constexpr int kTitleHeight = 17;
constexpr int kGridLeft = 40, kGridTop = 17, kCell = 32, kIconInset = 4;
constexpr int kFrameRows = 38;  // title bar and button bar together
constexpr int kBarInset = 15;   // scroll bar and resize handle from the right (and bottom) edge
constexpr int kResizerSize = 16;
constexpr int kMinWidth = 232, kMaxWidth = 320, kMinHeight = 102, kMaxHeight = 240;
constexpr int kPetEggFirst = 9001, kPetEggLast = 9099;

// Columns and visible rows of a window of that size.
constexpr int ColumnsFor(int width) { return (width - kGridLeft) / kCell; }
constexpr int RowsFor(int height) { return (height - kFrameRows) / kCell; }
// A proposed size snapped to whole cells within the limits: widths 248,
// 280 or 312, heights 102 to 230 in steps of 32.
int SnapWidth(int proposed);
int SnapHeight(int proposed);
// True when the entry takes no slot of a grid: a pet egg with its state
// flag set.
bool IsHiddenEntry(const ITEM_INFO& item);

} // namespace item_grid

class UIItemBaseWnd : public UIFrameWnd {
public:
    // UI messages the base answers.
    static constexpr int kMsgChildCommand = 6, kMsgScrollRows = 7, kMsgPageUp = 9, kMsgPageDown = 10,
                         kMsgResize = 14, kMsgRefill = window_msg::kReread;
    static constexpr int kResizeKind = 7;  // the bottom-right corner handle
    static constexpr int kButtonCount = 5;
    static constexpr int kMaxWheelStep = 3;

    UIItemBaseWnd() = default;
    ~UIItemBaseWnd() override;

    // Accepts nothing: ends the drag (mode message 18).
    void DragAndDrop(int x, int y, const DRAG_INFO* drag) override;
    void SaveLayout() override {}
    void OnCreate(int, int) override {}
    void OnDraw() override;
    // While the list scrolls: up to three rows (one less than the visible
    // rows) towards the top for a delta of 0 or more, else towards the end.
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // --- For the subclasses ---
    // The resize handle and the vertical scroll bar placed for a window of
    // cx x cy, added as children, and the grid's columns and rows for that
    // size. Subclasses call it first in their OnCreate.
    void CreateGridControls(int cx, int cy);
    // Recomputes the scroll range from the list and clamps m_startRow.
    // Subclasses call it after refilling m_itemList.
    void UpdateScrollBar();
    // Moves the first visible row by `rows` (clamped to the list); answers
    // the rows really moved. Nothing without a scroll bar.
    int ScrollRows(int rows);
    // Snaps the proposed size to whole cells and applies it (children
    // placed, scroll range updated) when it differs; the window's rectangle
    // is always recorded for snapping.
    void ResizeToCells(int proposedWidth, int proposedHeight);
    // Applies a size already fitted to the grid when it differs from the
    // current one: resizes, sets the columns and rows, places the handle
    // and the scroll bar and updates the scroll range. No snapping.
    void ApplyGridSize(int width, int height);
    // The item in the grid slot under the point, or an empty record
    // (m_itemIndex 0): outside the grid, right of the last column or on an
    // empty slot. The point is inside for 40 <= x < w - 20.
    ITEM_INFO GetItemAtPoint(int x, int y);
    // The list position (every entry counted, hidden ones too) of the entry
    // in the slot under the point, or -1. No right bound: x beyond the grid
    // counts as the last column.
    int GetSlotAtPoint(int x, int y);
    // A copy of the entry at that list position, or an empty record.
    ITEM_INFO GetItemByIndex(int position);
    // The list position of the entry that takes grid slot `slot` (counted
    // from the first visible row), or -1 when that slot is empty.
    int PositionOfSlot(int slot);
    // Calls `visit(item, slot, position)` for every entry shown in the
    // grid, in slot order (`position` counts every entry of the list).
    template <class Visit> void ForEachVisible(Visit visit);

    // The pieces OnDraw draws, in its order, for subclasses that draw their
    // own between them. Each assumes a window that is not minimised.
    // The border pictures down both sides (the left one only when asked).
    void DrawBorders(bool withLeft);
    // The two skin-coloured boxes around the grid and the bottom button bar.
    void DrawGridBody();
    // The empty cell picture in every cell of the grid.
    void DrawCells();
    // The visible entries' icons, with their counts while m_drawCount is set.
    void DrawIcons();

    // --- Fields ---
    int m_drawCount = 1;        // icons with their stack counts
    int m_buttonBarStyle = 0;   // 1: the bottom bar in style 2
    UIResizer* m_resizer = nullptr;
    UIScrollBar* m_scrollBar = nullptr;
    UIBitmapButton* m_buttons[kButtonCount] = {};
    int m_startRow = 0;  // the first visible row
    int m_rows = 0;      // visible rows; set by the subclass's OnCreate
    int m_cols = 0;      // columns; set by the subclass's OnCreate
    int m_canScroll = 0;
    std::list<ITEM_INFO> m_itemList;  // in display order; the window's own
};

template <class Visit> void UIItemBaseWnd::ForEachVisible(Visit visit) {
    if (m_cols <= 0 || m_rows <= 0 || m_startRow < 0) return;
    const long long skip = static_cast<long long>(m_startRow) * m_cols;
    const int slots = m_rows * m_cols;
    int position = -1;
    int slot = 0;
    for (const ITEM_INFO& item : m_itemList) {
        ++position;
        if (slot >= slots) break;
        if (position < skip || item_grid::IsHiddenEntry(item)) continue;
        visit(item, slot, position);
        ++slot;
    }
}
