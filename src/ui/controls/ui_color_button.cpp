/*
 * The button is painted in layers: a frame colour over the whole face, a fill one pixel smaller on
 * each side, then the caption. The constructor copies both fill colours from the skin, while the
 * frame colour is read at each draw, so a later skin change reaches the frame but not the fills.
 */
#include "ui/controls/ui_color_button.h"

#include "ui/skin/skin_mgr.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF, kBlack = 0xFF000000;
constexpr int kFontHeight = 12;

// A fill colour (0xAABBGGRR, opaque) from three channels.
uint32_t Fill(int red, int green, int blue) {
    // Red sits in the lowest byte: channels 1, 2 and 3 give 0xFF030201.
    return 0xFF000000u | static_cast<uint32_t>(red & 255) | static_cast<uint32_t>(green & 255) << 8 |
           static_cast<uint32_t>(blue & 255) << 16;
}

uint32_t ChipFill(int column, int row) {
    uint8_t r = 0, g = 0, b = 0;
    GetSkinMgr().GetColorChip(column, row, r, g, b);
    return Fill(r, g, b);
}

} // namespace

UIColorButton::UIColorButton() {
    uint8_t r = 0, g = 0, b = 0;
    GetSkinMgr().GetColorChip(6, 2, r, g, b);
    m_highlightRed = r, m_highlightGreen = g, m_highlightBlue = b;
    GetSkinMgr().GetColorChip(18, 2, r, g, b);
    m_normalRed = r, m_normalGreen = g, m_normalBlue = b;
}

void UIColorButton::OnDraw() {
    const int tw = GetTextWidth(m_caption.c_str(), 0, 0, kFontHeight, false);
    ClearDC(ChipFill(22, 2));
    if (m_state == kStateUp)
        FillBox(1, 1, m_w - 2, m_h - 2, Fill(m_normalRed, m_normalGreen, m_normalBlue));
    else if (m_state == kStateHover || m_state == kStatePressed)
        FillBox(1, 1, m_w - 2, m_h - 2, Fill(m_highlightRed, m_highlightGreen, m_highlightBlue));
    else
        return;
    // A white copy one pixel down-right under the black one; pressed, both
    // move one pixel further.
    const int shift = m_state == kStatePressed ? 1 : 0;
    // In a button of 80 by 20, a caption 40 wide starts at (20, 4), or at (21, 5) while pressed.
    const int x = (m_w - tw) / 2 + shift, y = (m_h - kFontHeight) / 2 + shift;
    TextOutWithColor(x + 1, y + 1, m_caption.c_str(), 0, 0, kFontHeight, kWhite, false);
    TextOutWithColor(x, y, m_caption.c_str(), 0, 0, kFontHeight, kBlack, false);
}
