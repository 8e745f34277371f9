#pragma once
// Placeholder for the window base class until the UI toolkit is built: a
// rectangle on the screen that the window manager lists. Only what the
// shell's tooltip needs.
class UIWindow {
public:
    UIWindow() = default;
    virtual ~UIWindow() = default;
    UIWindow(const UIWindow&) = delete;
    UIWindow& operator=(const UIWindow&) = delete;

    virtual void Create(int width, int height);
    virtual void Move(int x, int y);

    int m_x = 0, m_y = 0;
    int m_w = 0, m_h = 0;
};
