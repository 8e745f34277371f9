#pragma once
// Chat history boxes: list boxes that keep a bounded history of coloured
// chat lines, wrap them to their width, re-wrap the whole history when the
// width changes, follow new lines while the view is at the bottom and write
// their lines to a text file.
//
// UIChatHisBox: the see-through history pane of the chat windows; every
// line has a one-pixel black shadow and clicks pass through to the world.
// UIChatHisBox2: the same on an opaque background, without shadow.
// UIChatHisBox3: thin bars, an adjustable font height and an auto-scroll
// switch, fed with (text, colour) pairs.
// UIMemberListBox: a chat room's member list: a selectable line, the whole
// name in a balloon when it is cut off, a menu message on a right click.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/ui_list_box.h"

class UIChatHisBox : public UIListBox {
public:
    static constexpr int kMaxLines = 240;
    static constexpr int kHisLineHeight = 14;
    // Told to the parent: a double click on a line with an extra text
    // (message 6, a = kLineRawCommand, b = the text) and every draw.
    static constexpr int kLineRawCommand = 310, kMsgDrawn = 116;

    UIChatHisBox();

    void Resize(int cx, int cy) override;
    bool IsClickThrough() override { return true; }
    void SetShow(bool show) override;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnLBtnUp(int, int) override {}
    // The box is see-through whatever `transparent` says.
    void CreateAt(int x, int y, int cx, int cy, int transparent) override;
    // Empties the shown lines; the history stays.
    void ResetContent() override;

    // One shown line with its colour (0x00BBGGRR) and extra text (may be
    // null). At the limit the older half of the shown lines goes first; a
    // view at the bottom follows the new line, a scrolled-up view stays.
    virtual void AddDisplayLine(const char* text, uint32_t colour, const char* extra);

    // The text wrapped to the box's width (less the bar's room), each piece
    // shown with AddDisplayLine.
    void AddText(const char* text, uint32_t colour, const char* extra);
    // Keeps a text in the history without showing it; at the limit the
    // newer half of the history is kept and shown again first.
    void AddLine(const char* text, uint32_t colour, const char* extra);
    // Shows the whole history again, wrapped to the current width.
    void Rewrap();
    // A new size; with `rewrap`, a new width wraps the history again.
    void ResizeAndRewrap(int cx, int cy, bool rewrap);
    void CopyHistory(const UIChatHisBox& other);
    // The extra text of a shown line, null when it has none.
    const char* GetLineRaw(int index) const;
    // Every shown line followed by a line feed, written through a temporary
    // file renamed over `path`. 0, and nothing written, when the folder
    // does not exist or the file cannot be written; 1 otherwise.
    int SaveToFile(const std::string& path) const;

    // --- Fields ---
    std::vector<int32_t> m_lineColors;    // per shown line
    int32_t m_maxLines = kMaxLines;
    std::vector<std::string> m_lineRaw;   // per shown line, its extra text
    std::vector<std::string> m_srcTexts;  // the history, oldest first, unwrapped
    std::vector<int32_t> m_srcColors;
    std::vector<std::string> m_srcRaw;

protected:
    // The first line of a view showing the last line.
    int BottomLine() const;
    // Drops the older half of the shown lines.
    void TrimHalf();
    // AddDisplayLine's steps; `follow` lets a view at the bottom follow.
    void AddShownLine(const char* text, uint32_t colour, const char* extra, bool keepExtra, bool follow);
    // The shown lines in view in their colours, each with a black shadow
    // one pixel down and right when asked; the selected line on a fill.
    void DrawLines(int fontHeight, bool shadow, bool markSelection);
    // Places the two new bars `offset` from the far edges and adds them.
    void AttachBars(UIScrollBar* vertical, UIScrollBar* horizontal, int offset, int cx, int cy);
};

class UIChatHisBox2 : public UIChatHisBox {
public:
    bool IsClickThrough() override { return false; }
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    // Handed on to the parent at the parent's point.
    void OnRBtnUp(int x, int y) override;
    void CreateAt(int x, int y, int cx, int cy, int transparent) override;

    int32_t m_boxRed = 255, m_boxGreen = 255, m_boxBlue = 255;
};

class UIChatHisBox3 : public UIChatHisBox2 {
public:
    static constexpr int kThinBar = 9, kThinBarOffset = 10;

    void Resize(int cx, int cy) override;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    // A shown line without extra text; the view follows only while
    // m_autoScroll is set.
    virtual void AddColorLine(const char* text, uint32_t colour);
    // The text broken to the width less room for the prefix, each piece
    // shown after the prefix.
    void AddPrefixedText(const char* text, uint32_t colour, const char* prefix);

    int32_t m_autoScroll = 1;
    int32_t m_fontHeight = 12;
};

class UIMemberListBox : public UIChatHisBox2 {
public:
    static constexpr int kMsgMemberMenu = 49;

    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
    // A member name wider than the list shows whole in the help balloon.
    void OnMouseHover(int x, int y) override;
};
