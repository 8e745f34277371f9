#pragma once
// A button drawn as one line of text on a transparent ground, sized to its
// text: links of the text viewer and clickable names. A left click tells
// the parent message 98, a right click message 99, each with the id and the
// command parameter; the text takes the hover colour under the mouse.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/ui_button.h"

class UITextButton : public UIButton {
public:
    static constexpr int kMsgLeftClick = 98, kMsgRightClick = 99;

    void OnDraw() override;
    void OnMouseMove(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnRBtnUp(int x, int y) override;

    // Caption and shown text; the three colours; the font; then the size
    // from the byte count: font height x bytes / 2 + 16 (4 less without the
    // outline) by font height + 2.
    void SetText(const char* text, uint32_t color, int fontKind, int fontHeight, bool outlined, bool underlined);
    // The size of the caption as measured, plus 2 each way.
    void FitToText();
    // Fitted; when then wider than `maxWidth`, the caption shortened with
    // "..." and the size (maxWidth, height).
    void LimitWidth(int maxWidth, int height);

    void AddParam(const char* text);
    // A copy of that parameter; empty past the end.
    std::string GetParam(int index) const;

    uint32_t m_currentColor = 0;
    uint32_t m_normalColor = 0;
    uint32_t m_hoverColor = 0;
    uint32_t m_outlineColor = 0xFFFFFF;
    bool m_outlined = false;
    bool m_underlined = false;
    int m_fontHeight = 0;
    int m_fontKind = 0;
    // The command parameter sent with messages 98 and 99 is UIButton's.
    std::string m_shownText;
    std::vector<std::string> m_params;
};
