#include "ui/controls/ui_bar_graph.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ui/controls/ui_pictures.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/ui_folder.h"

namespace {

constexpr const char* kBackground = QV_BASIC_INTERFACE "gze_bg.bmp";
constexpr const char* kValueBackground = QV_BASIC_INTERFACE "gze_bg1.bmp";
// The pieces by colour: under a quarter red, else blue.
struct Pieces {
    const char *left, *middle, *right;
};
constexpr Pieces kRedPieces = {QV_BASIC_INTERFACE "gzered_left.bmp", QV_BASIC_INTERFACE "gzered_mid.bmp",
                               QV_BASIC_INTERFACE "gzered_right.bmp"};
constexpr Pieces kBluePieces = {QV_BASIC_INTERFACE "gzeblue_left.bmp", QV_BASIC_INTERFACE "gzeblue_mid.bmp",
                                QV_BASIC_INTERFACE "gzeblue_right.bmp"};
constexpr int kLowPercent = 25;
constexpr int kPieceEdge = 4;  // the left piece's width; the middle starts there

// Fill colours as 0xAABBGGRR; text colours without the alpha.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | b << 16 | g << 8 | r; }
constexpr uint32_t kFrame2 = Rgb(0, 255, 255);
constexpr uint32_t kCaption2 = 0x00FFFF;  // yellow
constexpr uint32_t kCaptionValue = 0x000000;
constexpr uint32_t kWarning = Rgb(255, 0, 0);
constexpr int kCaptionFont = 1;

uint32_t FromInts(int r, int g, int b) { return Rgb(uint32_t(r & 255), uint32_t(g & 255), uint32_t(b & 255)); }

uint32_t Chip(int column, int row)
{
    uint8_t r = 0, g = 0, b = 0;
    GetSkinMgr().GetColorChip(column, row, r, g, b);
    return Rgb(r, g, b);
}

// The coloured pieces over a background of (width - 8) pixels at `percent`
// (a whole number): left piece, one middle piece a pixel, right piece.
void DrawPieces(UIWindow& bar, int percent, bool low)
{
    const Pieces& pieces = low ? kRedPieces : kBluePieces;
    const int n = (bar.m_w - 2 * kPieceEdge) * percent / 100;
    bar.DrawBitmap(0, 0, FindUIPicture(pieces.left), true);
    CBitmapRes* middle = FindUIPicture(pieces.middle);
    for (int i = 0; i < n; ++i) bar.DrawBitmap(kPieceEdge + i, 0, middle, true);
    bar.DrawBitmap(n + kPieceEdge, 0, FindUIPicture(pieces.right), true);
}

} // namespace

void UIBarGraph::SetPercent(float percent)
{
    // Held within the field's range (a value outside it, or not a number,
    // would not convert to a whole percentage).
    m_percent = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 100.0f);
    Invalidate();
}

void UIBarGraph::OnDraw()
{
    DrawBitmap(0, 0, FindUIPicture(kBackground), false);
    if (m_percent == 0) return;
    DrawPieces(*this, int(m_percent), m_percent < kLowPercent);
}

void UIBarGraph2::OnDraw()
{
    const uint32_t back = FromInts(m_backRed, m_backGreen, m_backBlue);
    const uint32_t bar = FromInts(m_red, m_green, m_blue);
    if (m_vertical) {
        ClearDC(back);
        if (m_percent == 0) return;
        const int b = int(float(m_h) * m_percent / 100.0f);
        FillBox(0, m_h - b, m_w, b, bar);
        return;
    }
    FillBox(0, 0, m_w, m_h, kFrame2);
    FillBox(1, 1, m_w - 2, m_h - 2, back);
    if (m_percent != 0) FillBox(1, 1, int(float(m_w - 2) * m_percent / 100.0f), m_h - 2, bar);
    char caption[16];
    std::snprintf(caption, sizeof caption, "%3ld%%", long(m_percent));
    TextOutWithColor((m_w >> 1) - 20, (m_h >> 1) - 7, caption, 0, kCaptionFont, 16, kCaption2, false);
}

void UIBarGraph4::OnDraw()
{
    if (!m_value || !m_maximum || *m_maximum < *m_value) return;
    ClearDC(Chip(26, 2));
    FillBox(1, 1, m_w - 2, m_h - 2, Chip(30, 2));
    if (*m_maximum == 0) return;
    const float r = float(*m_value) / float(*m_maximum);
    if (r == 0) return;
    const uint32_t color = !m_noLowWarning && r * 100.0f < float(kLowPercent) ? kWarning : Chip(2, 6);
    FillBox(1, 1, int(r * float(m_w - 2)), m_h - 2, color);
}

void UIBarGraph4::OnMouseHover(int, int)
{
    if (!m_value || !m_maximum || *m_maximum < *m_value || *m_maximum == 0) return;
    const int tenths = int(double(*m_value) / double(*m_maximum) * 1000.0);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", double(tenths) * 0.1);
    ShowBalloonAt(*this, 0, -16, text);
}

// The hit- and spell-point bars: nothing at all while a pointer is missing or
// the value passes its maximum; the caption only over a filled bar.
void UIPlayerBarGraph::OnDraw()
{
    if (!m_value || !m_maximum || *m_maximum < *m_value) return;
    const int value = *m_value, maximum = *m_maximum;
    DrawBitmap(0, 0, FindUIPicture(kValueBackground), false);
    if (maximum == 0) return;
    const double p = double(value) * 100.0 / double(maximum);
    if (p == 0) return;
    DrawPieces(*this, int(p), p < kLowPercent);
    char caption[32];
    std::snprintf(caption, sizeof caption, "%3d  /  %3d", value, maximum);
    constexpr int kHeight = 13;
    const int width = GetTextWidth(caption, 0, kCaptionFont, kHeight, false);
    TextOutWithColor((m_w - width) / 2, -2, caption, 0, kCaptionFont, kHeight, kCaptionValue, false);
}
