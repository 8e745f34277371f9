#pragma once
// Scroll bars: children of a scrolled window that turn clicks and thumb drags
// into scroll requests to their parent (messages 7..12) and show where the
// visible part lies. The parent scrolls, sets the position back and answers
// how many steps it really moved. An inactive bar (maximum position 0) is
// invisible and hands its mouse events to the parent.
#include "ui/window/ui_window.h"

class UIScrollBar : public UIWindow {
public:
    static constexpr int kHorizontal = 0, kVertical = 1;
    static constexpr int kMsgLineV = 7, kMsgLineH = 8, kMsgPageUpV = 9, kMsgPageDownV = 10, kMsgPageUpH = 11,
                         kMsgPageDownH = 12;
    enum Part { kNone = -1, kFirstArrow = 0, kTrackBefore = 1, kThumb = 2, kTrackAfter = 3, kSecondArrow = 4 };

    UIScrollBar() = default;
    UIScrollBar(int arrowSize, int thickness) : m_arrowSize(arrowSize), m_thickness(thickness) {}

    void CreateAt(int x, int y, int orientation, int length);
    void SetRange(int maxPos, int page, int total);
    void SetPos(int pos) { m_pos = pos; }
    int GetPos() const { return m_pos; }
    int GetFreeTrackLength();
    int GetThumbOffset();
    int HitTestPart(int x, int y);

    void Resize(int cx, int cy) override;
    bool IsClickThrough() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnSetCursor(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
    void OnWheel(int delta) override;
    virtual int GetThumbSize();

    bool IsActive() const { return m_maxPos != 0; }
    int Length() const { return m_orientation == kVertical ? m_h : m_w; }

    int m_hoverPart = 0;
    int m_maxPos = 0;
    int m_pos = 0;
    int m_orientation = kVertical;
    int m_dragStartX = 0, m_dragStartY = 0;
    int m_stepsSent = 0;
    int m_total = 0;
    int m_page = 0;
    int m_arrowSize = 13;
    int m_thickness = 13;
    int m_minThumb = 1;

protected:
    int Axis(int x, int y) const { return m_orientation == kVertical ? y : x; }
    int LineMsg() const { return m_orientation == kVertical ? kMsgLineV : kMsgLineH; }
    void DrawVertical();
    void DrawHorizontal();
};

// The flat dialogue bar, vertical only.
class UIScrollBar2 : public UIScrollBar {
public:
    UIScrollBar2() : UIScrollBar(10, 13) {}
    void OnDraw() override;
};

// The light dialogue bar, vertical only; its thumb loses its minimum length
// at its first draw.
class UIScrollBar3 : public UIScrollBar {
public:
    UIScrollBar3() : UIScrollBar(9, 13) {}
    void OnDraw() override;
};

// A thin horizontal bar with a thumb of fixed length.
class UIScrollBar4 : public UIScrollBar {
public:
    UIScrollBar4() : UIScrollBar(0, 6) {}
    void OnDraw() override;
    int GetThumbSize() override { return m_thumbLength; }

    int m_thumbLength = 12;
};
