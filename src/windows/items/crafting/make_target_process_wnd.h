#pragma once
// The material window (window 80): the target chosen in the list, the lines
// the data say it needs, and three cells the player drags materials into
// from the inventory. OK asks the server to make the target from them;
// Cancel gives them back.
#include "data/items/item_info.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UIMakeTargetProcessWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kMakeTargetProcessWnd;
    static constexpr int kOk = 147, kCancel = 148;
    static constexpr int kMsgSetTarget = 40, kMsgGiveBack = 75, kMsgRestore = 123;
    static constexpr uint16_t kTagOpen = 22000, kTagTarget = 22002;
    static constexpr int kCells = 3;

    UIMakeTargetProcessWnd();
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void DragAndDrop(int x, int y, const DRAG_INFO* drag) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    std::vector<uint8_t> GetSnapshotData() override;

    // The cell whose box holds the point, -1 for none.
    int CellAt(int x, int y) const;
    // A target of 994 to 1000 takes no materials.
    bool TakesMaterials() const;

    int m_targetItemId = 0;
    ITEM_INFO m_materials[kCells];

private:
    void Command(int button);
    void GiveBack(ITEM_INFO& cell);
};
