#include "ui/gauges/ui_gauges_placeholder.h"

void UIRechargeGage::SetProgress(int value, int maximum)
{
    m_value = value;
    m_maximum = maximum;
    Invalidate();
}

void UIPcGage::SetHp(int hp, int maximum)
{
    m_hp = hp;
    m_maxHp = maximum;
    Invalidate();
}
