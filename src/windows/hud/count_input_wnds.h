#pragma once
// Two small input windows: the number window, which asks for one number and
// hands it to the game mode as the mode message its opener chose, and the
// talk-box window (window 84), which asks for the text a talk-box trap shows
// and sends the placement request with it.
#include <cstdint>

#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UIEditCtrl;
class UIStaticText;

namespace count_input {

// The number a counter field holds: its leading digits (an optional '-'
// first), 0 when it starts with none, held within 32 bits.
int32_t ParseCount(const char* text);

} // namespace count_input

class UICntWnd final : public UIFrameWnd {
public:
    static constexpr int kWidth = 182, kHeight = 46, kPlaceX = 200, kPlaceY = 200;
    static constexpr int kMsgSetModeMsg = 80, kMsgSetNumber = 81, kMsgPrompt = 29;
    static constexpr int kOk = 147, kMaxDigits = 6;

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    int m_modeMsg = 0;
    UIEditCtrl* m_countEdit = nullptr;
    UIStaticText* m_promptText = nullptr;
};

// Makes a number window on top of the others, placed as every opener places
// it, posting `modeMsg` on OK with the prompt of message `promptMsg` and the
// number 1 selected. Null without window services.
UICntWnd* OpenCountWindow(int modeMsg, int promptMsg);

class UITalkboxTrapInputWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kTalkboxInputWnd;
    static constexpr int kMsgGroundSkill = 68;
    static constexpr int kOk = 147, kCancel = 148, kMaxBytes = 78;
    static constexpr int kModeMsgSkillWithText = 131;

    UITalkboxTrapInputWnd() { m_id = kWindowId; }
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    int m_skillId = 0, m_x = 0, m_y = 0, m_skillLevel = 0;
    UIEditCtrl* m_textEdit = nullptr;

private:
    void Close();
};

// Registers window 84 with the window manager, and takes it off again.
void RegisterTalkboxTrapInputWnd();
void UnregisterTalkboxTrapInputWnd();
