#pragma once
// STAND-INS for the gauges drawn over actors on the map until the toolkit's
// gauges are built: the timed progress bar and the hit-point gauges keep the
// values they are given and draw nothing (the first value given to a kind
// says once that it is not built). Gauges never take the mouse.
#include <cstdint>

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

    // --- companion gauges ---
    // A companion's gauge binds its bars to values it reads itself when it
    // draws, each a value and its maximum; gauge kind 8 lays out three bars,
    // kind 7 the third alone.
    void SetHpPtrs(const int32_t* value, const int32_t* maximum) { m_hpPtrs[0] = value, m_hpPtrs[1] = maximum; }
    void SetSpPtrs(const int32_t* value, const int32_t* maximum) { m_spPtrs[0] = value, m_spPtrs[1] = maximum; }
    void SetThirdPtrs(const int32_t* value, const int32_t* maximum)
    {
        m_thirdPtrs[0] = value, m_thirdPtrs[1] = maximum;
    }
    void SetGaugeKind(int kind) { m_gaugeKind = kind; }

    const int32_t* m_hpPtrs[2] = {};
    const int32_t* m_spPtrs[2] = {};
    const int32_t* m_thirdPtrs[2] = {};
    int m_gaugeKind = 0;
    // --- end of companion gauges ---
};
