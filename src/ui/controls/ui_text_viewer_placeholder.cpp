/*
 * Takes a whole text by message, breaks it to the pane's width and appends the lines to the list,
 * and keeps a background colour both packed and split into channels.
 */
#include "ui/controls/ui_text_viewer_placeholder.h"

#include <string>
#include <vector>


intptr_t UITextViewer::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    if (message != kMsgAddText) return UIListBox::SendMsg(sender, message, a, b, c, d);
    const char* text = reinterpret_cast<const char*>(a);
    if (!text) return 0;
    std::vector<std::string> lines;
    UIWindow::WrapText(text, lines, m_w - kTextMargin);
    for (const std::string& line : lines) AddItem(line.c_str());
    Invalidate();
    return 0;
}

void UITextViewer::SetBackgroundColor(uint32_t color) {
    m_bgColor = color;
    // Red is the lowest byte: 0xFF112233 gives red 0x33, green 0x22 and blue 0x11.
    m_bgRed = static_cast<int>(color & 0xFF);
    m_bgGreen = static_cast<int>(color >> 8 & 0xFF);
    m_bgBlue = static_cast<int>(color >> 16 & 0xFF);
    Invalidate();
}
