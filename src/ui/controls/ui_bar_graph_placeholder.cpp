/*
 * Holds a gauge's percentage between 0 and 100 and paints it as a flat bar with the number on top.
 * Setting the percentage only invalidates the control; the bar is painted in the draw that
 * follows.
 */
#include "ui/controls/ui_bar_graph_placeholder.h"

#include <algorithm>
#include <string>

namespace {
// Colours as the fill and text routines take them: 0xAABBGGRR.
constexpr uint32_t kOpaque = 0xFF000000, kTrack = 0xFF202020;
constexpr uint32_t kCaption = 0xFFFFFF;  // text colours are 0x00BBGGRR
constexpr int kFontHeight = 12;
} // namespace

void UIBarGraph::SetPercent(float percent) {
    m_percent = std::clamp(percent, 0.0f, 100.0f);
    Invalidate();
}

void UIBarGraph2::OnDraw() {
    ClearDC(kTrack);
    // The fraction is cut off: a width of 50 at 33 percent gives 16.5, so 16 pixels, and a result
    // of 0 skips the fill.
    const int filled = static_cast<int>(m_w * m_percent / 100.0f);
    if (filled > 0)
        FillBox(0, 0, filled, m_h,
                kOpaque | static_cast<uint32_t>(m_red & 255) | static_cast<uint32_t>(m_green & 255) << 8 |
                    static_cast<uint32_t>(m_blue & 255) << 16);
    const std::string caption = std::to_string(static_cast<int>(m_percent)) + "%";
    TextOutWithColor(m_w / 2 - 8, (m_h - kFontHeight) / 2, caption.c_str(), 0, 0, kFontHeight, kCaption, false);
}
