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

void UIPlayerGage::SetSp(int sp, int maximum)
{
    m_sp = sp;
    m_maxSp = maximum;
    Invalidate();
}
