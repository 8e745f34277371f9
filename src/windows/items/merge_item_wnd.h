#pragma once
// The item merge window (227): the zone server offers a list of inventory
// items that can be merged into one stack; they stand in a resizable grid of
// icons, each with a check box under it. OK sends the ticked items (at least
// two), Cancel or the close button tells the server nothing is merged. The
// server's answer closes the window and rewrites the surviving stack.
#include <cstdint>
#include <vector>

#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UIBitmapButton;
class UICheckBox;
class UIResizer;
class UIScrollBar;

namespace item_merge {

constexpr int kCell = 35, kLeft = 10, kTop = 20;
constexpr int kMinColumns = 5, kMaxColumns = 10, kMinRows = 3, kMaxRows = 6;

// The window size the size rule makes of a requested one: 5 to 10 whole
// columns and 3 to 6 whole rows of cells.
struct Size {
    int width, height;
    bool operator==(const Size&) const = default;
};
Size SnapSize(int width, int height);
// Grid rows a list of `items` takes in `columns` columns as the scroll range
// counts them: the whole rows, plus one once there is a whole row.
int TotalRows(int items, int columns);
// The list position under (x, y) with `firstRow` scrolled away, when the
// point lies within 10 pixels of that cell's icon centre; -1 otherwise.
int HitPosition(int x, int y, int firstRow, int columns, int items);
// The merge request (0x096E) for these item indexes.
std::vector<uint8_t> MergeRequest(const std::vector<int16_t>& indexes);

} // namespace item_merge

class CMergeItemWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kItemMergeWnd;
    static constexpr int kCmdOk = 147, kCmdCancel = 148, kCmdClose = 164;
    static constexpr int kMsgGroupSelect = 2, kMsgScroll = 7, kMsgResize = 14, kMsgFillList = 34, kMsgMerged = 60;
    static constexpr int kTextTitle = 2169, kTextTooFew = 2170, kTextCountedName = 183;
    static constexpr uint16_t kMergeRequestId = 0x096E, kCancelId = 0x0974;

    CMergeItemWnd();

    void Resize(int cx, int cy) override;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // The item indexes of the ticked boxes, in list order.
    std::vector<int16_t> TickedIndexes() const;

    UIBitmapButton* m_okButton = nullptr;
    UIBitmapButton* m_cancelButton = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    std::vector<UICheckBox*> m_checkBoxes;
    UIResizer* m_resizer = nullptr;
    UIScrollBar* m_scrollBar = nullptr;
    int m_itemCount = 0;
    int m_columns = 0;
    int m_rows = 0;
    int m_visibleCells = 0;
    int m_firstRow = 0;
    int m_maxScroll = 0;

private:
    void ApplySizeRule(int width, int height);
    void UpdateScrollRange();
    void FillList(const int16_t* indexes, int count);
    void GroupSelect(int itemIndex);
    void RequestMerge();
    void Cancel();
    void ApplyMerge(int itemIndex, int count);
    // The item index under (x, y), -1 when no icon is hit.
    int HitItem(int x, int y) const;
};

void RegisterMergeItemWnd();
void UnregisterMergeItemWnd();
