#pragma once
// Bar graphs placed inside windows: a percentage drawn with the gauge
// pictures (UIBarGraph) or as a flat bar with a caption (UIBarGraph2), a
// value over its maximum read through pointers at every draw (UIBarGraph4,
// the experience bars) and the hit- and spell-point bars with their
// "value / maximum" caption. None of them takes input; a pointer-bound bar is
// redrawn when its owner invalidates it. Percentages shown as whole numbers
// are truncated.
#include "ui/window/ui_window.h"

class UIBarGraph : public UIWindow {
public:
    // Stores the percentage (held within 0..100) and redraws.
    void SetPercent(float percent);
    float GetPercent() const { return m_percent; }
    void OnDraw() override;

protected:
    float m_percent = 0;
};

// A flat bar in the owner's colours with its percentage written over it, or,
// in the vertical style, a bar growing upwards with no caption.
class UIBarGraph2 : public UIBarGraph {
public:
    void OnDraw() override;

    int m_vertical = 0;
    int m_backRed = 142, m_backGreen = 142, m_backBlue = 142;
    int m_red = 42, m_green = 75, m_blue = 143;  // the bar
};

// A bar over a value and its maximum, both read through pointers.
class UIBarGraph3 : public UIWindow {
public:
    // Stores both pointers; nothing is redrawn.
    void SetValuePtrs(const int* value, const int* maximum) { m_value = value, m_maximum = maximum; }
    void OnDraw() override = 0;

    const int* m_value = nullptr;
    const int* m_maximum = nullptr;
};

// The drawn bar over a value and its maximum in the skin's colours: red under
// a quarter unless its owner turns the warning off; resting the mouse on it
// shows the percentage with one decimal.
class UIBarGraph4 : public UIBarGraph3 {
public:
    void OnMouseHover(int x, int y) override;
    void OnDraw() override;

    bool m_noLowWarning = false;
};

// The hit- and spell-point bars of the information windows: the pictures and
// the caption "value / maximum".
class UIPlayerBarGraph : public UIWindow {
public:
    // Stores both pointers; nothing is redrawn.
    void SetValuePtrs(const int* value, const int* maximum) { m_value = value, m_maximum = maximum; }
    void OnDraw() override;

    const int* m_value = nullptr;
    const int* m_maximum = nullptr;
};

class UIBarGraphPlayerHp : public UIPlayerBarGraph {};
class UIBarGraphPlayerSp : public UIPlayerBarGraph {};
