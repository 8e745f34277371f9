#pragma once
// Small windows of single skills: the cart choice (95) offers the cart
// looks the base level allows and sends the chosen look; the graffiti text
// window (101) takes the text a graffiti ground skill writes. The slot
// machines of the taming item and the collection skill are registered
// with them (windows/quest/slot_machine_wnds.h).
#include <cstdint>
#include <string>

#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UIEditCtrl;

namespace cart_looks {

constexpr int kKinds = 12;
constexpr int kFirstLookId = 9000;
constexpr int kPerRow = 5, kColumnStep = 70, kRowStep = 82, kFirstRowY = 28, kLookSize = 100;
constexpr int kRowHeight = 98;

// The looks a base level offers: one per threshold (0, 40, 65, 80, 90,
// 100, 110, 120, 130) the level is above.
int LookCount(int baseLevel);
// The sprite name (below the effect folder) of a look kind, 0..11.
const char* SpriteName(int kind);
// Where the button of look k stands: its grid cell moved by its kind.
void LookPlace(int k, int* x, int* y);
// The window's height for `count` looks (the first height with none).
int WindowHeight(int count, int firstHeight);

} // namespace cart_looks

class UISelectCartWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kCartChoiceWnd;
    static constexpr int kCmdClose = 164;
    static constexpr int kModeChooseLook = 154;
    static constexpr int kTitleText = 659;
    static constexpr int kDragStrip = 16;

    UISelectCartWnd() { m_id = kWindowId; }
    void OnCreate(int cx, int cy) override;
    void OnProcess() override {}
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    int m_cartCount = 0;
};

class UIGraffiStrboxWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kGraffitiTextWnd;
    static constexpr int kMsgSkill = 68;
    static constexpr int kCmdOk = 147, kCmdCancel = 148;
    static constexpr int kModeWriteText = 131;
    static constexpr int kPromptText = 436;
    static constexpr int kMaxChars = 78;

    UIGraffiStrboxWnd() { m_id = kWindowId; }
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    int32_t m_skill[4] = {};  // skill id, cell x, cell y, level
    UIEditCtrl* m_edit = nullptr;
};

// Registers the cart choice (95), the graffiti text (101) and the two slot
// machines (91, 196) with the window manager, and takes them off again.
void RegisterSkillItemWindows();
void UnregisterSkillItemWindows();
