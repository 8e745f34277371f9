#pragma once
// The one-line input windows: a non-player character asks for a number (56)
// or a word (100), and the skill windows let the player rename a skill (55).
// Each holds an edit field and an OK button, sends one mode message and
// closes itself; none has a cancel button, and Esc does nothing in them.
#include <cstdint>
#include <string>

#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UIEditCtrl;

class UINpcEditDialogWnd : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kNpcNumberInputWnd;
    static constexpr int kMsgNpcId = 28;
    static constexpr int kReplyNumber = 99;
    static constexpr int kMaxChars = 12;

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    UIEditCtrl* m_edit = nullptr;
    int m_npcId = -1;

protected:
    // The edit field and OK button of every input window.
    void CreateInput(int cx, int cy, int maxChars, const char* text);
};

class UINpcTextEditDialogWnd final : public UINpcEditDialogWnd {
public:
    static constexpr int kWindowId = window_ids::kNpcTextInputWnd;
    static constexpr int kReplyText = 165;
    static constexpr int kMaxChars = 70;
    static constexpr int kBadWordMsg = 14;

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
};

class UISkillNameChangeWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kSkillNameChangeWnd;
    static constexpr int kMsgSkillId = 68;
    static constexpr int kReplyRename = 98;
    static constexpr int kMaxChars = 29;

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    UIEditCtrl* m_edit = nullptr;
    int m_skillId = -1;
    std::string m_skillName;
};

// A typed number: leading blanks and one sign, then digits up to the first
// other character (none gives 0); held to the 32-bit range.
int32_t ParseNpcNumber(const char* text);

// Registers windows 55, 56 and 100 with the window manager, and takes them
// off again.
void RegisterNpcInputWindows();
void UnregisterNpcInputWindows();
