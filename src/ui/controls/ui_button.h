#pragma once
// The push button and its drawing variants. A button goes up (0), hover (1)
// and pressed (2); a release over the pressed button tells the parent
// message 6 with the id and the command parameter, or, without a parent, the
// current mode its message 0.
#include <cstdint>
#include <string>

#include "ui/manager/window_id.h"
#include "ui/window/ui_window.h"

class UIButton : public UIWindow {
public:
    static constexpr int kStateUp = 0, kStateHover = 1, kStatePressed = 2;
    // Windows that hear every move over their buttons (message 6, a = 234).
    static constexpr int kBasicInfoWndId = window_ids::kBasicInfoWnd, kMenuButtonBarId = window_ids::kMenuBarWnd, kMsgHover = 234;
    static constexpr int kCloseButtonId = 164, kMinimizeButtonId = 165, kBehaviorTextlessParentId = 203;
    // Buttons whose click first records the parent's edit texts.
    static constexpr int kRecordEditTextIds[] = {147, 284};

    UIButton() { m_state = kStateUp; }

    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnGlobalMouseMove(int x, int y) override;
    void OnSetCursor(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    // Inactive: disabled and hidden; active: enabled and shown.
    virtual void SetActive(bool active);

    void SetState(int state);
    void SetToolTip(const char* text);
    void SetDisabled(bool disabled);
    void SetCaption(const char* text);

    std::string m_caption;
    std::string m_tooltip;
    bool m_disabled = false;
    int m_commandParam = 0;

private:
    bool Holds(int x, int y) const { return x >= 0 && x < m_w && y >= 0 && y < m_h; }
    void RefreshFrameButtonTooltip();
};

// An invisible hot area that behaves like a button.
class UINoneVisibleButton : public UIButton {
public:
    void OnDraw() override;
};

// A button drawn with one picture per state, and another while disabled.
class UIBitmapButton : public UIButton {
public:
    static constexpr int kNormal = 0, kHover = 1, kPressed = 2, kDisabled = 3;

    void OnDraw() override;
    // Stores the name for that kind when the picture can be read, and raises
    // the stored picture size to it; the button's own size is the caller's.
    void SetBitmapName(const char* name, int kind);

    int m_bitmapWidth = 0;
    int m_bitmapHeight = 0;
    std::string m_normalBitmap;
    std::string m_hoverBitmap;
    std::string m_pressedBitmap;
    std::string m_disabledBitmap;
};
