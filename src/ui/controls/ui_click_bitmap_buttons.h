#pragma once
// Picture buttons that report a left click as message 100 and a right click
// as message 101: the plain one with its id (and item and skill drops handed
// to its parent), the tree-view row's with the row's key.
#include <cstdint>

#include "ui/controls/ui_button.h"
#include "ui/manager/window_id.h"

class UIBitmapButton2 : public UIBitmapButton {
public:
    static constexpr int kMsgLeftClick = 100, kMsgRightClick = 101;
    static constexpr int kTradeWndId = window_ids::kTradeWnd;

    // Refused while the trade window is open; else the parent's drop.
    void DragAndDrop(int x, int y, const DRAG_INFO* drag) override;
    void OnLBtnUp(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
};

class UITVBitmapButton : public UIBitmapButton {
public:
    void OnLBtnUp(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnRBtnUp(int x, int y) override;

    intptr_t m_rowKey = 0;  // the tree-view row it stands for
};
