#pragma once
// STAND-INS for the gauges drawn over actors on the map until the toolkit's
// gauges are built: the timed progress bar and the hit-point gauges keep the
// values they are given and draw nothing. Gauges never take the mouse.
#include "ui/window/ui_window.h"

class UIRechargeGage : public UIWindow {
public:
    bool CanHitTest() override { return false; }
    // Stores the value and its maximum and redraws.
    void SetProgress(int value, int maximum);

    int m_value = 0;
    int m_maximum = 100;
};

class UIPcGage : public UIWindow {
public:
    bool CanHitTest() override { return false; }
    // Stores the hit points and their maximum and redraws.
    void SetHp(int hp, int maximum);
    // 0 while a status hides the gauge's value, else 1.
    void SetDisplayFlag(int flag) { m_displayFlag = flag; }

    int m_hp = 0;
    int m_maxHp = 0;
    int m_displayFlag = 1;
};

class UIMonsterGage : public UIPcGage {};

// The player's own gauge under the character: hit and spell points.
class UIPlayerGage : public UIPcGage {
public:
    // Stores the spell points and their maximum and redraws.
    void SetSp(int sp, int maximum);

    int m_sp = 0;
    int m_maxSp = 0;
};
