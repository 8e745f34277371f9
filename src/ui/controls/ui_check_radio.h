#pragma once
// The radio button, whose state its parent sets (message 13), and the check
// box, which flips itself and tells its parent (message 6, and message 2 when
// the owner asks for the extra notification).
#include <cstdint>
#include <string>

#include "ui/window/ui_window.h"

class UIRadioBtn : public UIWindow {
public:
    static constexpr int kDefaultId = 178, kMsgSetState = 13;

    UIRadioBtn() {
        m_state = 0;
        m_id = kDefaultId;
    }

    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    // Message 13 sets the state to a; every message answers 0.
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    void SetText(const char* label);

    std::string m_label;
    int m_enabled = 1;
    int m_alternateOnPicture = 0;
};

class UICheckBox : public UIWindow {
public:
    static constexpr int kDefaultId = 176, kMsgExtra = 2;

    UICheckBox() {
        m_state = 0;
        m_id = kDefaultId;
    }

    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnSetCursor(int x, int y) override;

    // Nothing while disabled; otherwise stores the state, redraws and tells
    // the parent message 6 with (id, state).
    void SetCheck(int state);
    void SetHide(bool hidden);
    void SetToolTip(const char* text);
    // Stores both names and takes the checked picture's size.
    void SetBitmaps(const char* checked, const char* unchecked);
    void SetBitmapsAndLabel(const char* checked, const char* unchecked, const char* label);

    int m_disabled = 0;
    std::string m_checkedBitmap;
    std::string m_uncheckedBitmap;
    std::string m_label;
    std::string m_tooltip;
    bool m_hidden = false;
    int m_extraParam = 0;  // set by the owner with the next field
    int m_extraNotify = 0;
};
