#pragma once
// PLACEHOLDER for the gauges (their pictures and styles come with the
// gauge windows): a bar filled to a percentage in one colour, with the
// percentage written over it.
#include "ui/window/ui_window.h"

class UIBarGraph : public UIWindow {
public:
    // 0..100; values outside are held at the ends.
    void SetPercent(float percent);
    float GetPercent() const { return m_percent; }

    int m_red = 0, m_green = 0, m_blue = 0;

protected:
    float m_percent = 0;
};

class UIBarGraph2 : public UIBarGraph {
public:
    void OnDraw() override;
};
