#include "ui/gauges/ui_gauges_placeholder.h"

#include "shell/stand_in_kind.h"

void UIRechargeGage::SetProgress(int value, int maximum)
{
    // Static, so one object serves every progress bar.
    static const StandInKind kind("the timed progress bar (nothing is drawn)");
    kind.Reach();
    m_value = value;
    m_maximum = maximum;
    Invalidate();
}

void UIPcGage::SetHp(int hp, int maximum)
{
    static const StandInKind kind("the gauges over actors (nothing is drawn)");
    kind.Reach();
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
