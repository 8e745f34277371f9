#pragma once
// The gauges drawn in flat colours over actors on the map: the timed
// progress bar, a character's hit (and spell) points, a monster's hit points
// and the bars the player's own gauge and its companions' gauges read through
// pointers at every draw. Gauges never take the mouse, so clicks reach the
// windows under them.
//
// Every percentage is a whole number, truncated; a maximum of 0 is never
// divided by: the player's gauge shows the value's bar full, the others only
// their background.
#include <cstdint>

#include "ui/window/ui_window.h"

// The seven colours of a gauge, as the fill routines take them (0xAABBGGRR).
struct GageColors {
    uint32_t frame, background, bar, secondBar, lowBar, thirdBar, thirdLowBar;
};

class UIGage : public UIWindow {
public:
    // Every gauge's colours unless its class has its own table.
    static const GageColors kColors;

    UIGage() : m_colors(kColors) {}
    bool CanHitTest() override { return false; }

    GageColors m_colors;

protected:
    // A bar of `percent` at (1, y) in `color`: (percent x width / 100 - 2)
    // wide, worked out in floating point and truncated.
    void FillPercentBar(int percent, int y, int height, uint32_t color);
};

// A timed progress bar over an actor.
class UIRechargeGage : public UIGage {
public:
    // Stores the value and its maximum and redraws.
    void SetValue(int value, int maximum);
    void OnDraw() override;

    int m_value = 0;
    int m_maximum = 100;
};

// A character's hit points, and below them its spell points when shown.
class UIPcGage : public UIGage {
public:
    // Stores the hit points and their maximum and redraws.
    void SetHp(int hp, int maximum);
    // Stores the spell points and their maximum and redraws.
    void SetSp(int sp, int maximum);
    void SetShowSp(int flag) { m_showSp = flag; }
    // 0 while a status hides the gauge's value, else 1.
    void SetDisplayFlag(int flag) { m_displayFlag = flag; }
    void OnDraw() override;

    int m_showSp = 0;
    int m_hp = 0;
    int m_maxHp = 0;
    int m_sp = 0;
    int m_maxSp = 0;
    int m_displayFlag = 1;
};

// A monster's hit points: a finer fill, yellow under its threshold.
class UIMonsterGage : public UIPcGage {
public:
    static const GageColors kColors;

    UIMonsterGage();
    void OnDraw() override;

    int m_lowPercent = 25;
};

// Bars read through pointers at every draw: the player's own hit and spell
// points (kind 0), and a companion's: kind 8 lays out three rows (hit points,
// spell points, the third value), kind 7 the third value alone. The owner
// keeps the values alive; the gauge is redrawn with the information windows.
class UIPlayerGage : public UIGage {
public:
    bool WantsInfoRedraw() override { return true; }
    void OnDraw() override;

    // Each binds a value and its maximum; nothing is redrawn.
    void SetHpPtrs(const int32_t* value, const int32_t* maximum) { m_hpPtrs[0] = value, m_hpPtrs[1] = maximum; }
    void SetSpPtrs(const int32_t* value, const int32_t* maximum) { m_spPtrs[0] = value, m_spPtrs[1] = maximum; }
    void SetThirdPtrs(const int32_t* value, const int32_t* maximum)
    {
        m_thirdPtrs[0] = value, m_thirdPtrs[1] = maximum;
    }
    void SetGaugeKind(int kind) { m_gaugeKind = kind; }

    int m_gaugeKind = 0;
    const int32_t* m_hpPtrs[2] = {};
    const int32_t* m_spPtrs[2] = {};
    const int32_t* m_thirdPtrs[2] = {};
};
