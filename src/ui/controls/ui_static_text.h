#pragma once
// The text label. It is transparent to the mouse: clicks, releases and the
// cursor question go to the parent at the translated point. A text too wide
// for the label can be shown shortened with "...", the full text then
// appearing in the help balloon on hover.
#include <cstdint>
#include <string>

#include "ui/window/ui_window.h"

class UIStaticText : public UIWindow {
public:
    static constexpr uint32_t kOutlineColor = 0x969696;

    UIStaticText();

    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnSetCursor(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
    void OnWheel(int delta) override;

    void SetText(const char* text, bool outline = false);
    void SetTextNumber(int number);
    // Sets the text and widens or narrows the label to it (2 pixels more).
    void SetTextFitWidth(const char* text);
    // Shows the text, cut by whole characters and ended by "..." when it is
    // wider than the label.
    void SetTextEllipsis(const char* text);
    // Narrows the label to the text, or shortens a text wider than it.
    void SetTextAutoFit(const char* text, bool outline = false);
    void SetTextColor(int r, int g, int b);
    void SetFont(int fontKind, int fontHeight);
    const std::string& GetText() const { return m_fullText; }

    int m_textColor[3] = {0, 0, 0};
    int m_shadow = 0;
    int m_outline = 0;
    int m_fontHeight = 12;
    int m_fontKind = 0;
    int m_shortened = 0;
    uint32_t m_backColor = kColorKey;
    std::string m_shownText;
    std::string m_fullText;

private:
    int TextWidth(const std::string& text);
    void DrawShown(int x, int y, uint32_t color);
    // The mouse call on the parent at the point translated by the position.
    void PassToParent(void (UIWindow::*handler)(int, int), int x, int y);
};
