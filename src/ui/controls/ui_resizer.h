#pragma once
// The resize grip a window puts on an edge or in a corner. While it is
// dragged the parent gets message 14 with (kind, new width, new height) and
// applies the request itself; on release the parent snaps to the edges.
#include <cstdint>
#include <string>

#include "ui/window/ui_window.h"

class UIResizer : public UIWindow {
public:
    enum Kind { kLeft, kRight, kTop, kBottom, kTopLeft, kTopRight, kBottomLeft, kBottomRight };
    static constexpr int kMsgResize = 14;
    static constexpr int kCursorResize = 2;

    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseHover(int, int) override {}
    void OnSetCursor(int x, int y) override;
    void OnLBtnUp(int x, int y) override;

    void SetType(int kind) { m_kind = kind; }
    void SetColors(uint32_t line, uint32_t fill);
    // Stores the name and takes the picture's size.
    void SetBitmap(const char* name);

    std::string m_bitmapName;
    int m_startX = 0, m_startY = 0;  // screen point of the press
    int m_kind = kLeft;
    int m_startWidth = 0, m_startHeight = 0;
    uint32_t m_lineColor = kColorKey;
    uint32_t m_fillColor = kColorKey;

private:
    bool HoldsCapture() const;
};
