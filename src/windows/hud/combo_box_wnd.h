#pragma once
// The drop-down of the combo box controls (window 26): a frameless window
// holding one combo list. The control that opens it fills the list, sizes
// and places it, and names itself its owner; the choice (message 39) goes
// back to the owner, every other message to the list.
#include "ui/controls/ui_combo_box_ctrls.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UIComboBox;

class UIComboBoxWnd final : public UIFrameWnd, public IDropDownOwnerSlot {
public:
    static constexpr int kWindowId = window_ids::kComboBoxWnd;
    static constexpr int kMsgChoice = 39;

    UIComboBoxWnd() { m_id = kWindowId; }

    void Resize(int cx, int cy) override;
    void OnCreate(int cx, int cy) override;
    // Clears to the colour key: only the list shows.
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    // Keeps the control when it is not null.
    void SetOwner(UIWindow* control) override;
    void ForgetOwner(const UIWindow* control) override;

    UIComboBox* m_list = nullptr;
    UIWindow* m_owner = nullptr;
};

// Registers window 26's class with the window manager's registry.
void RegisterComboBoxWnd();
void UnregisterComboBoxWnd();
