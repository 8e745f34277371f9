#pragma once
// The multi-line editor (the mail text): the text is wrapped to the box at
// every draw, Enter inserts a hard line break ("\r\n"), Up and Down move the
// caret between lines, and a vertical scroll bar appears once the lines do
// not fit. The caret steps over a line break as over one character.
#include <string>
#include <vector>

#include "ui/controls/ui_edit_ctrl.h"

class UIScrollBar;

class UIEditCtrl3 : public UIEditCtrl2 {
public:
    static constexpr int kLineHeight = 14;
    static constexpr int kMsgKeyDown = 256, kKeyTaken = 3;

    void Resize(int cx, int cy) override;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    void DrawEditText() override;
    // Cuts as the single-line field does, and cuts the input line the same.
    void TrimToMaxLength() override;
    virtual void UpdateScrollBar();

    int VisibleLines() const { return m_h / kLineHeight; }

    UIScrollBar* m_scrollBar = nullptr;  // a child: the control owns it
    int m_scrollActive = 0;
    int m_lineHeight = kLineHeight;
    int m_lineCount = 0;
    int m_prevLineLength = 0;
    int m_caretColumn = 0;     // bytes from the caret line's start to the caret
    int m_bytesAfterCaret = 0;  // rest of the caret line, its line break included
    int m_caretX = 0;
    int m_verticalMove = 0;       // bytes moved by the last Up or Down
    int m_verticalMoveCaret = 0;  // where that move ended
    int m_firstVisibleLine = 0;
    bool m_userScrolled = false;
    bool m_movedUp = false, m_movedDown = false;
    std::string m_lineAbove, m_lineBelow;
    std::vector<std::string> m_lines;  // wrapped; a hard line keeps its "\r\n"
    std::vector<bool> m_hardBreaks;
    bool m_caretAtLineEnd = false;
    // m_textTop (of the base) is the caret's row: the index of its line, or
    // one past the last line when the text ends with a line break and the
    // caret is at the end.

private:
    // Wraps the text and, when focused, finds the caret's row and column.
    void LayOut();
    void MoveVertically(bool up);
    void OnKey(int key);
    int Scroll(int lines);
    int TextAreaWidth() const;
    int LineWidth(const std::string& line, int bytes);
    // Bytes of `line` left of pixel x (rounded to the nearer boundary); a
    // line break ends the walk.
    int BytesToX(const std::string& line, int x);
    int BreakBytes(int row) const;
};
