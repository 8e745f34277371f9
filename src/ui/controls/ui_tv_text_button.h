#pragma once
// The text of a tree-view row. It takes no capture: a press tells the
// parent 107, the release after it 98 with the point (109 for a release
// without a press on the row), a double click 97, right presses and
// releases 99, and coming over the row 108, all with the row's key. The
// tree view sets its flags, colours and font directly.
#include <cstdint>
#include <string>

#include "ui/controls/ui_button.h"

class UITVTextButton : public UIButton {
public:
    static constexpr int kMsgDoubleClick = 97, kMsgRelease = 98, kMsgRightClick = 99, kMsgPress = 107,
                         kMsgEnter = 108, kMsgStrayRelease = 109;

    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnSetCursor(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnRBtnUp(int x, int y) override;

    void SetText(const char* text);
    void SetSelected(bool selected, uint32_t color);
    // The measured caption plus 4 each way with a frame, plus 2 without.
    void FitToText();
    // The caption within `maxWidth` (shortened with "..." when narrower than
    // now), `height` high.
    void LimitWidth(int maxWidth, int height);

    bool m_box = false;
    bool m_selected = false;
    bool m_pressed = false;
    bool m_frame = false;
    bool m_fill = false;
    uint32_t m_frameColor = 0;
    uint32_t m_fillColor = 0xFFFFFF;
    uint32_t m_textColor = 0;
    uint32_t m_outlineColor = 0xFFFFFF;
    uint32_t m_selectedTextColor = 0;
    bool m_outlined = false;
    int m_fontHeight = 12;
    int m_fontKind = 0;
    std::string m_shownText;
    intptr_t m_rowKey = 0;

private:
    int CaptionWidth();
};
