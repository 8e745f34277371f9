#pragma once
// The list of text lines: a selection, a first visible line, a horizontal
// pixel offset and two scroll bar children. Lines may carry colour codes;
// a code stays in force on the lines after it within one draw. A double
// click on the selection tells the parent message 6 (a = id, b = line).
#include <cstdint>
#include <string>
#include <vector>

#include "ui/window/ui_window.h"

class UIScrollBar;

class UIListBox : public UIWindow {
public:
    static constexpr int kMsgScrollV = 7, kMsgScrollH = 8, kMsgPageUp = 9, kMsgPageDown = 10, kMsgLeft = 11,
                         kMsgRight = 12, kMsgUp = 18, kMsgDown = 19, kMsgSelect = 40;
    static constexpr int kFontHeight = 12;
    static constexpr int kBarOffset = 13;   // a bar sits this far from the far edge
    static constexpr int kBarWidth = 12;    // the size the list gives its bars across
    static constexpr int kHorzStep = 15;

    // 0x00BBGGRR, as the fill and text routines take colours.
    static constexpr uint32_t Rgb(int r, int g, int b) {
        return static_cast<uint32_t>(r & 255) | static_cast<uint32_t>(g & 255) << 8 |
               static_cast<uint32_t>(b & 255) << 16;
    }

    // --- Window slots ---
    void Resize(int cx, int cy) override;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // --- The list's own slots ---
    // Sizes and places the list, makes its bars; `transparent` draws it on
    // the colour key and redraws the parent with it.
    virtual void CreateAt(int x, int y, int cx, int cy, int transparent);
    virtual void AddItem(const char* text);
    virtual void ResetContent();
    virtual void UpdateScrollBar();

    // The line at a point of the list, -1 for none.
    int HitTestLine(int x, int y) const;
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    int GetTotalTextLength() const;
    // The lines joined without separators into `buffer`: the first `length`
    // bytes (all of them for 0), never more than the joined text; no zero
    // is written. False for a null buffer.
    bool GetAllText(char* buffer, int length) const;
    void SetVertBarPos(int position);

    int Visible() const { return m_lineHeight > 0 ? m_h / m_lineHeight : 0; }

    // --- Fields ---
    int m_bgRed = 255, m_bgGreen = 255, m_bgBlue = 255;
    std::vector<std::string> m_items;
    int m_curSel = 0;
    int m_firstLine = 0;
    int m_scrollX = 0;
    int m_maxTextWidth = 0;
    int m_vertBarOn = 0;
    int m_horzBarOn = 0;
    UIScrollBar* m_vertBar = nullptr;
    UIScrollBar* m_horzBar = nullptr;
    int m_transparent = 0;
    int m_lineHeight = 16;
    uint8_t m_viewerFlag = 0;
    uint32_t m_selColor = Rgb(202, 223, 251);

protected:
    int ScrollVertically(int message, int a);
    int ScrollHorizontally(int message, int a);
    // Selection moves of messages 18, 19 and 40.
    void MoveSelection(int message, int a);
    // The bars' ranges for the current count; the first line stays.
    void SetBarRange();
    // The first line past the last one drawn.
    int LastDrawnLine() const;
    void InvalidateParentIfTransparent();
    // The bar shows the new position; the list (and a see-through list's
    // parent) is redrawn.
    void ShowScrolled(UIScrollBar* bar, int position);
    // The bars follow a new size.
    void PlaceBars(int cx, int cy);
    // One line's text at (x, y) through the draw's shared colour.
    virtual void DrawLineText(int index, int x, int y, uint32_t* color);
};
