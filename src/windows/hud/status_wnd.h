#pragma once
// The status window (window 11): the six basic statistics with their
// bonuses and the points a raise costs, the derived values, the free status
// points and the guild name, and six small buttons that spend status
// points. It keeps no copy of the numbers: every draw reads the session.
#include <cstdint>

#include "game/mode_messages.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UIBitmapButton;
class UIWindowMgr;
struct STATUSWNDINFO;

namespace status_wnd {

// Whether the raise button of a statistic shows: a cost above 0 that the
// free points cover.
bool CanRaise(int32_t freePoints, int32_t cost);
// The attack speed shown for parameter 53: (2000 - value) / 10, truncated
// toward zero.
int32_t AttackSpeed(int32_t attackDelay);

// Where a statistic's bonus goes: beside a value above 99 it moves right
// and one pixel down in smaller fonts.
struct BonusPlace {
    int plusX, plusY, plusHeight;
    int bonusX, bonusY, bonusHeight;
};
BonusPlace PlaceBonus(int32_t value, int row);

} // namespace status_wnd

class UIStatusWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kStatusWnd;
    static constexpr int kFirstRaiseId = 168, kStatCount = 6, kFirstStatParam = 13;
    static constexpr int kMsgLayout = 34, kMsgRefreshRaise = 35;
    static constexpr int kModeRaiseStat = mode_msg::kRaiseStat;
    static constexpr int kRowY[kStatCount] = {6, 22, 38, 54, 70, 86};

    explicit UIStatusWnd(UIWindowMgr& manager);

    bool WantsInfoRedraw() override { return true; }
    void SaveLayout() override;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // A raise button is in sight (not moved out to the left).
    bool IsRaiseShown(int stat) const;

    UIBitmapButton* m_statUpButtons[kStatCount] = {};
    int m_orgHeight = 0;
    STATUSWNDINFO* m_layoutInfo = nullptr;
    int m_bodyTop = 17;
    int m_buttonShiftX = 11;
    int m_textShiftX = 16;

private:
    void OnCommand(int id);
    void Raise(int stat);
    void RefreshRaiseButtons();
    void ToggleMinimise();
    void TakeLayout(STATUSWNDINFO* record);
    void DrawStatRows();
    void DrawDerivedValues();

    UIWindowMgr& m_mgr;
};

// Registers window 11's class with the window manager's registry.
void RegisterStatusWnd();
void UnregisterStatusWnd();
