#pragma once
// The boxes that leave the game or bring the user's character back after
// death: the quit box (window 48), the restart box (19) and the rebirth box
// (129). Each is a fixed list of picture buttons on its message-box
// picture; a press asks the game mode (mode messages 25 with 1: back to
// character selection, 25 with 0: restart, 88: quit the game, 251: rebirth
// on the spot) and closes the box. The escape window (exit_esc_option_wnd.h)
// runs its buttons the same way.
#include <cstdint>
#include <span>

#include "game/mode_messages.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

// What one button of these windows does.
struct ExitButton {
    enum class Act {
        SendThenClose,  // mode message `message` with `value`, then the window closes
        CloseThenSend,  // the window closes, then mode message `message`
        Close,          // the window closes
        Toggle,         // window `message` closes, or opens when it was not open
        ConfirmRestart, // the yes/no box; on yes, restart and close
    };
    const char* base;  // picture base under the interface folder ("a/b/c.bmp" appended)
    int id;            // control id
    int x, y;          // place in the box (the escape window lays its buttons out itself)
    Act act;
    int message = 0;
    int value = 0;
};

class UIExitBox : public UIFrameWnd {
public:
    static constexpr int kMsgCharSelectOrRestart = mode_msg::kRestart, kMsgQuitGame = mode_msg::kQuitGame, kMsgRebirth = mode_msg::kRebirth;

    // `buttons` must outlive the window (the tables are static).
    UIExitBox(int windowId, std::span<const ExitButton> buttons, int enterId, const char* picture);

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    // Command 6 with a control id of the table runs its action; any other
    // id does nothing.
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

protected:
    // The buttons of the table, made in table order and added as children,
    // each at its own place.
    void AddButtons();
    virtual void RunAction(const ExitButton& button);
    // The mode message to the game mode (nothing outside the game).
    static void SendGameModeMsg(int message, intptr_t value);

    std::span<const ExitButton> m_buttons;
    const char* m_picture;  // drawn over the whole box; null for none
};

class UIQuitWnd final : public UIExitBox {
public:
    static constexpr int kWindowId = window_ids::kQuitWnd;
    UIQuitWnd();
};

class UIRestartWnd final : public UIExitBox {
public:
    static constexpr int kWindowId = window_ids::kRestartWnd;
    UIRestartWnd();
};

class UIRebirthWnd final : public UIExitBox {
public:
    static constexpr int kWindowId = window_ids::kRebirthWnd;
    UIRebirthWnd();
};

// Registers the quit, restart, rebirth and escape windows with the window
// manager's registry, and takes them off again.
void RegisterExitWindows();
void UnregisterExitWindows();
