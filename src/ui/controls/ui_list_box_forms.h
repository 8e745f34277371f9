#pragma once
// Three small forms of the list box: the navigation list (a single click
// chooses, lines can be dimmed), the combo list of the drop-down window 26
// (the line under the pointer follows it, a choice is told with message 39)
// and the server list (a line's description shows in a balloon).
#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/ui_list_box.h"
#include "ui/manager/window_id.h"

class UIColorTransBalloonText;

class UIListBoxNavi : public UIListBox {
public:
    // Ignored during replay playback; a click on a line tells the parent
    // message 6 at once.
    void OnLBtnDown(int x, int y) override;
    void AddItem(const char* text) override;
    void ResetContent() override;

    void SetDimColor(uint32_t color);
    void SetFlagBase(int offset) { m_flagBase = offset; }
    int GetFlagBase() const { return m_flagBase; }
    // Flags line index + flag base; nothing outside the lines.
    void SetLineFlag(int index, int value);
    void ClearLineFlags();

    uint32_t m_dimColor = Rgb(210, 210, 210);
    std::vector<int32_t> m_lineFlags;  // 1: the line is dimmed
    int m_flagBase = -1;

protected:
    void DrawLineText(int index, int x, int y, uint32_t* color) override;
};

class UIComboBox : public UIListBox {
public:
    static constexpr int kDropDownWndId = window_ids::kComboBoxWnd, kDefaultTargetId = 287;
    static constexpr int kMsgChoice = 39, kMsgAddLine = 31, kMsgSetTarget = 83;

    void Resize(int cx, int cy) override;
    void OnDraw() override;
    void OnLBtnDown(int, int) override {}
    void OnLBtnDblClk(int, int) override {}
    void OnMouseMove(int x, int y) override;
    // Chooses the line there (-1 below the lines) and closes window 26.
    void OnLBtnUp(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    // Also keeps the selection in view while the bar is in use.
    void UpdateScrollBar() override;

    int m_targetWndId = kDefaultTargetId;

protected:
    // The text colour of a line (0x00BBGGRR): black here.
    virtual uint32_t LineColor(int) const { return 0; }

private:
    void DrawCorners();
};

class UIServerListBox : public UIListBox {
public:
    static constexpr int kBalloonWrapBytes = 50;

    void OnMouseHover(int x, int y) override;

    std::vector<std::string> m_descriptions;  // line i's hover text; empty: none
    UIColorTransBalloonText* m_balloon = nullptr;  // the manager owns it
};
