#include "ui/window/ui_window.h"

void UIWindow::Create(int width, int height) {
    m_w = width;
    m_h = height;
}

void UIWindow::Move(int x, int y) {
    m_x = x;
    m_y = y;
}
