#pragma once
// Placeholder for the toolkit's static text control until the controls are
// built: one line of text in a font, shortened with "..." to its width when
// asked, drawn in black on a transparent surface.
#include <string>

#include "ui/window/ui_window.h"

class UIStaticTextPlaceholder : public UIWindow {
public:
    void SetText(const std::string& text);
    void SetFont(int fontKind, int fontHeight);
    void SetTextEllipsis(bool on);
    void OnDraw() override;
    bool CanHitTest() override { return false; }

    const std::string& Text() const { return m_text; }
    int FontKind() const { return m_fontKind; }

private:
    std::string m_text;
    int m_fontKind = 0, m_fontHeight = 12;
    bool m_ellipsis = false;
};
