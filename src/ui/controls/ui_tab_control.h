#pragma once
// The text tab strip: a row of tabs above or below a window's content, or a
// stack of tabs left or right of it. Tabs overlap their neighbours by one
// pixel; the selected one is filled and outlined in its own colours and
// stands open towards the content. A row strip may let a double click rename
// a tab in place.
//
// To its parent: 22 when a tab is selected (a = the tab), 116 at every draw
// (a = 0) and after a rename (a = the new label, b = the tab, c = the former
// width when the strip became narrower), 117 while a tab is dragged (a = the
// tab) and 0 for an Enter that is not the rename field's.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/window/ui_window.h"

class UIEditCtrl2;

class UITabControl : public UIWindow {
public:
    enum Side { kLeft = 0, kTop = 1, kRight = 2, kBottom = 3 };
    static constexpr int kMsgTabSelected = 22, kMsgTabsChanged = 116, kMsgTabDragged = 117;
    static constexpr int kTooLongMsg = 1577;
    static constexpr int kFontKind = 0, kFontHeight = 12;
    static constexpr uint32_t kDefaultFill = 0xFFFFFFFF, kDefaultBorder = 0xFFC3C3C3;

    struct Style {
        int side = kTop;
        int thickness = 20;
        int tabPadding = 10;
        bool uniform = false;
        bool noFill = false;
        bool renamable = false;
        uint32_t selFill = 0, fill = 0;      // 0: white
        uint32_t selBorder = 0, border = 0;  // 0: light grey
        uint32_t selTextColor = 0xFF000000, textColor = 0xFF000000;
    };

    // Stores the style, empties the strip and makes the rename field.
    void Setup(const Style& style);
    void AddTab(const char* label);
    void RemoveTab(int index);
    void Clear();
    int GetTabCount() const { return int(m_labels.size()); }
    // The tab under the point (along the strip), or -1; on the overlap
    // between two tabs the first of them.
    int HitTestTab(int x, int y) const;
    // The offset of the tab along the strip; 0 for an index of 0 or less.
    int GetTabOffset(int index) const;
    // Makes the tab current (when it exists) and always tells the parent 22.
    void SelectTab(int index);
    // Per-tab fill colour; -1 uses the strip's own.
    void SetTabColor(int index, int32_t color);

    void DragAndDrop(int x, int y, const DRAG_INFO* drag) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    // Handles Enter (0) only, from the rename field or passed on; answers 0.
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    bool IsRow() const { return m_side == kTop || m_side == kBottom; }
    bool IsRenaming() const;

    int32_t m_curTab = -1;
    int32_t m_side = kLeft;
    int32_t m_thickness = 0;
    int32_t m_tabPadding = 0;
    bool m_uniform = false;
    uint32_t m_selFill = kDefaultFill, m_fill = kDefaultFill;
    uint32_t m_selBorder = kDefaultBorder, m_border = kDefaultBorder;
    uint32_t m_selTextColor = 0, m_textColor = 0;
    bool m_renamable = false;
    bool m_noFill = false;
    int32_t m_dragX = 0, m_dragY = 0;
    std::vector<std::string> m_labels;
    std::vector<int32_t> m_tabColors;
    std::vector<int32_t> m_tabSizes;
    UIEditCtrl2* m_editCtrl = nullptr;  // a child

private:
    int LabelSize(const std::string& label);
    void Relayout();
    void FitSize();
    void HideRenameField();
    void CommitRename();
    void DrawTab(int index, int offset, int size);
    void DrawOutline(int x, int y, int w, int h, uint32_t color);
    void FillTab(int x, int y, int w, int h, uint32_t color);
    void TellParent(int message, intptr_t a, intptr_t b = 0, intptr_t c = 0);
};
