#pragma once
// The tip of the day (window 38): a heading and one tip in a text viewer,
// buttons for the previous and the next tip and for closing, and a check
// box for showing tips at start-up, whose state is written to the settings
// at once. Each opening starts at a random tip.
#include <cstdint>
#include <functional>

#include "text/tip_list.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UITextViewer;
class UICheckBox;
class UIWindowMgr;

namespace tip_of_the_day {

// The tip after (step 1) or before (step -1) `index` among `count` tips,
// wrapping at both ends; 0 when there are none.
int Step(int index, int step, int count);
// Stores the show-tips setting for this run and writes it to the settings
// file; false when it could not be written (the run keeps it all the same).
bool SaveShowTips(int on);

} // namespace tip_of_the_day

class UITipOfTheDayWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kTipOfTheDayWnd;
    static constexpr int kCmdBack = 209, kCmdNext = 181, kCmdClose = 164, kCmdShowTips = 176;
    static constexpr int kMsgShowTip = 29;
    // The viewer's width code for the tip lines.
    static constexpr int kLineWidth = 38;

    // `random` picks the first tip's index from a number (rand() in the client).
    UITipOfTheDayWnd(UIWindowMgr& manager, CTipList& tips, std::function<int()> random);

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    UITextViewer* m_viewer = nullptr;
    UICheckBox* m_showTipsBox = nullptr;
    int m_tipIndex = 0;
    int m_showAtStartup = 1;

private:
    void ShowTip(const Tip& tip, bool emptyFirst);
    void StepTip(int step);
    int TipCount();

    UIWindowMgr& m_mgr;
    CTipList& m_tips;
    std::function<int()> m_random;
};

// Registers window 38's class: its tips come from the list `tips` answers
// when a window is made (an empty list while it answers null).
void RegisterTipOfTheDayWnd(UIWindowMgr& manager, std::function<CTipList*()> tips);
void UnregisterTipOfTheDayWnd();
