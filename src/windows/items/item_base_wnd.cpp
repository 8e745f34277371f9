/*
 * Shows an item list as a grid of cells that can be resized in whole cells and scrolled by rows.
 * m_cols and m_rows follow from the window size, and m_startRow is the first row shown. Any change
 * of size or row ends in UpdateScrollBar, which brings m_startRow back within the list. Drawing
 * and hit tests both use ForEachVisible, which pairs a slot, the cell's number on screen, with a
 * position in m_itemList.
 */
#include "windows/items/item_base_wnd.h"

#include <algorithm>

#include "files/formats/bitmap_res.h"
#include "session/session.h"
#include "ui/controls/ui_resizer.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/ui_folder.h"

namespace item_grid {

// Clamps first, then drops the part of a cell left over beyond 280, so the grid gets whole
// columns.
int SnapWidth(int proposed) {
    const int width = std::clamp(proposed, kMinWidth, kMaxWidth);
    return 280 + kCell * ((width - 280) / kCell);
}

int SnapHeight(int proposed) {
    const int height = std::clamp(proposed, kMinHeight, kMaxHeight);
    return kFrameRows + kCell * ((height - kFrameRows) / kCell);
}

bool IsHiddenEntry(const ITEM_INFO& item) {
    return item.m_hideFlag != 0 && CSession::IsPetEggItem(item.GetItemId());
}

} // namespace item_grid

namespace {

using namespace item_grid;

constexpr char kLeftBorder[] = QV_BASIC_INTERFACE "itemwin_left.bmp";
constexpr char kRightBorder[] = QV_BASIC_INTERFACE "itemwin_right.bmp";
constexpr char kResizerPicture[] = QV_UI_FOLDER "btn_resize.bmp";
constexpr int kBorderStep = 8;

// The skin's colour chip (column, row) as 0xAABBGGRR, opaque.
uint32_t SkinColour(int column, int row) {
    uint8_t r = 0, g = 0, b = 0;
    GetSkinMgr().GetColorChip(column, row, r, g, b);
    // Red goes into the lowest byte: r = 0x11, g = 0x22, b = 0x33 give 0xFF332211.
    return 0xFF000000u | r | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16;
}

// Keeps a row delta from the scroll bar or a subclass within what any list
// can move, so adding it to the first row cannot overflow.
int BoundedRows(intptr_t rows) {
    constexpr intptr_t kLimit = 1 << 24;
    // Clamped while still an intptr_t: narrowing first could turn a huge value into a small,
    // valid-looking one.
    return static_cast<int>(std::clamp<intptr_t>(rows, -kLimit, kLimit));
}

} // namespace

UIItemBaseWnd::~UIItemBaseWnd() = default;

// --- Children and geometry ---

void UIItemBaseWnd::CreateGridControls(int cx, int cy) {
    m_resizer = new UIResizer;
    m_resizer->Create(kResizerSize, kResizerSize);
    m_resizer->SetType(kResizeKind);
    m_resizer->SetBitmap(kResizerPicture);
    m_resizer->SetColors(kColorKey, kColorKey);
    m_resizer->Move(cx - kBarInset, cy - kBarInset);
    AddChild(m_resizer);

    m_scrollBar = new UIScrollBar;
    m_scrollBar->CreateAt(cx - kBarInset, kGridTop, UIScrollBar::kVertical, cy - kFrameRows);
    AddChild(m_scrollBar);

    m_cols = ColumnsFor(cx);
    m_rows = RowsFor(cy);
}

void UIItemBaseWnd::UpdateScrollBar() {
    if (!m_scrollBar) return;
    // Keeps the division below valid when no column fits.
    const int columns = std::max(m_cols, 1);
    const int count = static_cast<int>(m_itemList.size());
    // Rounds up so that a part row counts: 13 items in 5 columns make 3 rows. With 2 rows on
    // screen the excess is 1, and m_startRow may be 0 or 1.
    const int total = (count + columns - 1) / columns;
    const int excess = total - m_rows;
    if (excess > 0) {
        m_canScroll = 1;
        m_scrollBar->SetRange(excess, m_rows, total);
        // Needed when the list has shrunk or the window has grown, which can leave the old first
        // row past the end.
        m_startRow = std::clamp(m_startRow, 0, excess);
        m_scrollBar->SetPos(m_startRow);
    } else {
        m_canScroll = 0;
        m_startRow = 0;
        m_scrollBar->SetRange(0, m_rows, total);
    }
    m_scrollBar->Invalidate();
}

// Returns the rows really moved, not those asked for: from row 3 with a last start row of 4, a
// request for 5 returns 1. Without a scroll bar nothing moves, since UpdateScrollBar would not
// clamp the row.
int UIItemBaseWnd::ScrollRows(int rows) {
    if (!m_scrollBar) return 0;
    const int old = m_startRow;
    m_startRow = old + BoundedRows(rows);
    if (m_startRow == old) return 0;
    UpdateScrollBar();  // clamps the new row into the list
    // A request past either end leaves the rows where they were: no redraw.
    if (m_startRow != old) Invalidate();
    return m_startRow - old;
}

void UIItemBaseWnd::ResizeToCells(int proposedWidth, int proposedHeight) {
    ApplyGridSize(SnapWidth(proposedWidth), SnapHeight(proposedHeight));
    g_windowMgr.UpdateSnapRect(this);
}

void UIItemBaseWnd::ApplyGridSize(int width, int height) {
    if (width == m_w && height == m_h) return;
    Resize(width, height);
    // Columns and rows must be renewed before UpdateScrollBar, which works out the scroll range
    // from them.
    m_cols = ColumnsFor(width);
    m_rows = RowsFor(height);
    if (m_resizer) m_resizer->Move(width - kBarInset, height - kBarInset);
    if (m_scrollBar) {
        m_scrollBar->Move(width - kBarInset, kGridTop);
        m_scrollBar->Resize(m_scrollBar->m_w, height - kFrameRows);
    }
    UpdateScrollBar();
}

// --- Look-ups ---

int UIItemBaseWnd::PositionOfSlot(int slot) {
    int found = -1;
    ForEachVisible([&](const ITEM_INFO&, int s, int position) {
        if (s == slot) found = position;
    });
    return found;
}

ITEM_INFO UIItemBaseWnd::GetItemAtPoint(int x, int y) {
    // A point outside the grid gives a blank item, as does one right of the last column;
    // GetSlotAtPoint counts the latter as the last column.
    if (m_cols <= 0 || x < kGridLeft || x >= m_w - 20 || y <= kGridTop - 1 || y >= kCell * m_rows + kGridTop)
        return ITEM_INFO{};
    const int column = (x - kGridLeft) / kCell;
    if (column > m_cols - 1) return ITEM_INFO{};
    // The row number is worked out before it is multiplied: with 5 columns, column 2 of row 1 is
    // slot 7. An empty cell gives -1, which GetItemByIndex answers with a blank item.
    return GetItemByIndex(PositionOfSlot(column + (y - kGridTop) / kCell * m_cols));
}

int UIItemBaseWnd::GetSlotAtPoint(int x, int y) {
    if (m_cols <= 0 || x < kGridLeft || y <= kGridTop - 1 || y >= kCell * m_rows + kGridTop) return -1;
    const int column = std::min((x - kGridLeft) / kCell, m_cols - 1);
    return PositionOfSlot(column + (y - kGridTop) / kCell * m_cols);
}

// Returns a copy, so changing the result does not change the list.
ITEM_INFO UIItemBaseWnd::GetItemByIndex(int position) {
    if (position < 0 || position >= static_cast<int>(m_itemList.size())) return ITEM_INFO{};
    return *std::next(m_itemList.begin(), position);
}

// --- Input and messages ---

void UIItemBaseWnd::DragAndDrop(int x, int y, const DRAG_INFO* drag) { UIFrameWnd::DragAndDrop(x, y, drag); }

void UIItemBaseWnd::OnWheel(int delta) {
    if (!m_canScroll) return;
    // Moves at most one row less than a screenful, so a row stays in view for orientation; a
    // nonnegative delta scrolls up.
    const int step = std::min(m_rows - 1, kMaxWheelStep);
    SendMsg(m_scrollBar, kMsgScrollRows, delta >= 0 ? -step : step);
}

intptr_t UIItemBaseWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgChildCommand:
    case kMsgRefill: return 0;
    case kMsgScrollRows: return ScrollRows(BoundedRows(a));
    // With 4 rows showing, a page moves 3, so one row of the old page stays visible.
    case kMsgPageUp: return ScrollRows(1 - m_rows);
    case kMsgPageDown: return ScrollRows(m_rows - 1);
    case kMsgResize:
        // Only a resizer of the kind set in CreateGridControls is obeyed. The wide clamp just
        // makes the narrowing to int harmless; SnapWidth and SnapHeight apply the real limits.
        if (a == kResizeKind) ResizeToCells(static_cast<int>(std::clamp<intptr_t>(b, 0, kMaxWidth * 2)),
                                            static_cast<int>(std::clamp<intptr_t>(c, 0, kMaxHeight * 2)));
        return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// --- Drawing ---

void UIItemBaseWnd::OnDraw() {
    DrawTitleBar(false, "", m_w);
    // A window no taller than its title bar has no body to draw.
    if (m_h <= kTitleHeight) return;
    DrawBorders(true);
    DrawGridBody();
    DrawCells();
    DrawIcons();
}

void UIItemBaseWnd::DrawBorders(bool withLeft) {
    const int body = m_h - kFrameRows;
    // Rounds up so the border leaves no gap: a body of 100 takes 13 pieces of 8, covering 104.
    // OnDraw has the button bar drawn after the borders.
    const int borderRows = body > 0 ? (body + kBorderStep - 1) / kBorderStep : 0;
    CBitmapRes* left = withLeft ? UIPicture(kLeftBorder) : nullptr;
    CBitmapRes* right = UIPicture(kRightBorder);
    for (int k = 0; k < borderRows; ++k) {
        const int y = kTitleHeight + kBorderStep * k;
        if (left) DrawBitmap(0, y, left, false);
        if (right) DrawBitmap(m_w - right->m_width, y, right, false);
    }
}

void UIItemBaseWnd::DrawGridBody() {
    const int body = m_h - kFrameRows;
    if (body > 0) {
        const uint32_t skin = SkinColour(2, 2);
        // The two fills cover what whole cells leave over: a strip at the left and one below the
        // last full row.
        FillBox(20, kGridTop, (m_w - 60) % kCell, body, skin);
        FillBox(20, kGridTop + kCell * (body / kCell), m_w - 24, body % kCell, skin);
    }
    DrawButtonBar(m_buttonBarStyle ? 2 : 0, m_w, 1);
}

void UIItemBaseWnd::DrawCells() {
    // Draws every cell, filled or not; DrawIcons then puts the items on top.
    for (int row = 0; row < m_rows; ++row)
        for (int column = 0; column < m_cols; ++column)
            DrawItemWinMid(kGridLeft + kCell * column, kGridTop + kCell * row);
}

void UIItemBaseWnd::DrawIcons() {
    ForEachVisible([this](const ITEM_INFO& item, int slot, int) {
        // The reverse of the sum in GetItemAtPoint: with 5 columns, slot 7 lands in column 2 of
        // row 1.
        const int x = kGridLeft + kIconInset + kCell * (slot % m_cols);
        const int y = kGridTop + kIconInset + kCell * (slot / m_cols);
        if (m_drawCount) DrawItemIconWithCount(x, y, item, false, false);
        else DrawItemInfoIcon(x, y, item, false);
    });
}
