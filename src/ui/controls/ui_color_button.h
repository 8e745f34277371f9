#pragma once
// A push button drawn as a filled box with a raised caption: the normal
// colour while up, the highlight colour while hovered or pressed. Both come
// from the skin's colour chip when the button is made.
#include "ui/controls/ui_button.h"

class UIColorButton : public UIButton {
public:
    UIColorButton();

    void OnDraw() override;

    int m_highlightRed = 0, m_highlightGreen = 0, m_highlightBlue = 0;
    int m_normalRed = 0, m_normalGreen = 0, m_normalBlue = 0;
};
