#include "ui/gauges/ui_gauges.h"

namespace {

constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | b << 16 | g << 8 | r; }

constexpr int kLowPercent = 25;

// value x 100 / maximum, truncated; 0 for a maximum of 0. Worked out in 64
// bits, so large hit points do not overflow.
int Percent(int64_t value, int64_t maximum) { return maximum == 0 ? 0 : int(value * 100 / maximum); }

// A companion's pair: both set, the maximum raised to 1 when 0 or less and
// to the value when the value is larger. False when a pointer is missing.
bool ReadPair(const int32_t* const pair[2], int& percent)
{
    if (!pair[0] || !pair[1]) return false;
    const int64_t value = *pair[0];
    int64_t maximum = *pair[1];
    if (maximum <= 0) maximum = 1;
    if (value > maximum) maximum = value;
    percent = Percent(value, maximum);
    return true;
}

} // namespace

const GageColors UIGage::kColors = {
    Rgb(20, 25, 155),   // frame
    Rgb(68, 68, 68),    // background
    Rgb(22, 234, 37),   // bar (hit points)
    Rgb(29, 101, 219),  // second bar (spell points)
    Rgb(234, 22, 22),   // low bar (hit points under the threshold)
    Rgb(255, 228, 225), // third bar
    Rgb(234, 22, 22),   // third low bar
};

const GageColors UIMonsterGage::kColors = {
    Rgb(16, 24, 156),   // frame
    Rgb(66, 65, 66),    // background
    Rgb(255, 0, 231),   // bar
    Rgb(29, 101, 219),  // second bar
    Rgb(255, 255, 0),   // low bar
    Rgb(255, 228, 225), // third bar
    Rgb(234, 22, 22),   // third low bar
};

void UIGage::FillPercentBar(int percent, int y, int height, uint32_t color)
{
    FillBox(1, y, int(float(percent) * float(m_w) / 100.0f - 2.0f), height, color);
}

void UIRechargeGage::SetValue(int value, int maximum)
{
    m_value = value;
    m_maximum = maximum;
    Invalidate();
}

void UIRechargeGage::OnDraw()
{
    ClearDC(m_colors.frame);
    FillBox(1, 1, m_w - 2, m_h - 2, m_colors.background);
    const int p = Percent(m_value, m_maximum);
    if (m_maximum != 0 && p != 0) FillPercentBar(p, 1, m_h - 2, m_colors.bar);
}

void UIPcGage::SetHp(int hp, int maximum)
{
    m_hp = hp;
    m_maxHp = maximum;
    Invalidate();
}

void UIPcGage::SetSp(int sp, int maximum)
{
    m_sp = sp;
    m_maxSp = maximum;
    Invalidate();
}

void UIPcGage::OnDraw()
{
    ClearDC(m_colors.frame);
    const int hp = Percent(m_hp, m_maxHp);
    const uint32_t hpColor = hp < kLowPercent ? m_colors.lowBar : m_colors.bar;
    if (!m_showSp) {
        FillBox(1, 1, m_w - 2, m_h - 2, m_colors.background);
        if (m_maxHp != 0 && hp != 0) FillPercentBar(hp, 1, m_h - 2, hpColor);
        return;
    }
    const int rowHeight = (m_h - 3) / 2, secondRow = m_h / 2 + 1;
    FillBox(1, 1, m_w - 2, rowHeight, m_colors.background);
    FillBox(1, secondRow, m_w - 2, rowHeight, m_colors.background);
    if (m_maxHp == 0 || m_maxSp == 0) return;
    if (hp != 0) FillPercentBar(hp, 1, rowHeight, hpColor);
    const int sp = Percent(m_sp, m_maxSp);
    if (sp != 0) FillPercentBar(sp, secondRow, rowHeight, m_colors.secondBar);
}

UIMonsterGage::UIMonsterGage()
{
    m_colors = kColors;
    m_showSp = 1;  // kept for the record; the monster's gauge shows hit points only
}

void UIMonsterGage::OnDraw()
{
    ClearDC(m_colors.frame);
    FillBox(1, 1, m_w - 2, m_h - 2, m_colors.background);
    if (m_maxHp <= 0) return;
    const double p = double(m_hp) * 100.0 / double(m_maxHp);
    if (p <= 0) return;
    const uint32_t color = p < double(m_lowPercent) ? m_colors.lowBar : m_colors.bar;
    FillBox(1, 1, int(p * double(m_w - 2) / 100.0), m_h - 2, color);
}

void UIPlayerGage::OnDraw()
{
    constexpr int kThirdOnly = 7, kThreeRows = 8;
    int hp = 0, sp = 0, third = 0;
    if (m_gaugeKind != kThirdOnly && (!ReadPair(m_hpPtrs, hp) || !ReadPair(m_spPtrs, sp))) return;
    if ((m_gaugeKind == kThirdOnly || m_gaugeKind == kThreeRows) && !ReadPair(m_thirdPtrs, third)) return;

    ClearDC(m_colors.frame);
    const uint32_t hpColor = hp < kLowPercent ? m_colors.lowBar : m_colors.bar;
    const uint32_t thirdColor = third < kLowPercent ? m_colors.thirdLowBar : m_colors.thirdBar;
    if (m_gaugeKind == kThreeRows) {
        const int rowHeight = (m_h - 3) / 3;
        const int rows[3] = {1, m_h / 3 + 1, m_h / 3 + 5};
        for (int y : rows) FillBox(1, y, m_w - 2, rowHeight, m_colors.background);
        if (hp != 0) FillPercentBar(hp, rows[0], rowHeight, hpColor);
        if (sp != 0) FillPercentBar(sp, rows[1], rowHeight, m_colors.secondBar);
        if (third != 0) FillPercentBar(third, rows[2], rowHeight, thirdColor);
        return;
    }
    const int rowHeight = (m_h - 3) / 2, secondRow = m_h / 2 + 1;
    FillBox(1, 1, m_w - 2, rowHeight, m_colors.background);
    FillBox(1, secondRow, m_w - 2, rowHeight, m_colors.background);
    if (m_gaugeKind == kThirdOnly) {
        if (third != 0) FillPercentBar(third, 1, m_h - 2, thirdColor);
        return;
    }
    if (hp != 0) FillPercentBar(hp, 1, rowHeight, hpColor);
    if (sp != 0) FillPercentBar(sp, secondRow, rowHeight, m_colors.secondBar);
}
