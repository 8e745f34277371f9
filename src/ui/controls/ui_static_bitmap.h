#pragma once
// A picture, shown in state 0 and hidden in state 1, with an optional
// tooltip; and the selectable picture of the character slots.
#include <string>

#include "ui/window/ui_window.h"

class UIStaticBitmap : public UIWindow {
public:
    void OnDraw() override;
    void OnLBtnDown(int, int) override {}
    void OnMouseMove(int, int) override {}
    void OnMouseHover(int x, int y) override;
    void OnLBtnUp(int, int) override {}

    // Stores the name and takes the picture's size (unchanged when it cannot
    // be read); the surface is made by Create afterwards.
    void SetBitmap(const char* name);
    void SetToolTip(const char* text);

    std::string m_bitmapName;
    std::string m_tooltip;
};

// A character slot: clicks tell the parent the slot number (message 13)
// and then the command (message 6); message 13 sets the state.
class UISlotBitmap : public UIStaticBitmap {
public:
    static constexpr int kMsgSetState = 13;
    static constexpr int kDoubleClickCommand = 147, kRightClickCommand = 189;

    explicit UISlotBitmap(int slot) : m_slot(slot) {}

    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    int m_slot;
};
